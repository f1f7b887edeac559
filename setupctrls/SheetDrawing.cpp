// SheetDrawing.cpp: the setup sheet's page. A heading, the photograph with the areas numbered
// beside the information about this record, then a row for each area: its number, title,
// values and verdicts on the left, its jumper block on the right (or below, where the block is
// wider than the room beside the words), then the further records.
#include "setupctrls/SheetDrawing.h"

#include <algorithm>

#include "platform/graphics/Graphics.h"
#include "platform/widgets/StdCtrls.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/SetupSheet.h"
#include "setupctrls/TwoJumper.h"

namespace {

constexpr int Margin = 48;
constexpr int PhotoSide = 256;
constexpr int Gap = 16;
constexpr int BlockPadding = 6;
constexpr int BadgeSize = 18;
constexpr TColor RuleColor = 0xC0C0C0;
constexpr TColor VerdictColor = 0x404040;

void UseFont(TCanvas& Canvas, int Height, TFontStyles Style = 0, TColor Color = clBlack)
{
    Canvas.Font()->SetName("Arial");
    Canvas.Font()->SetHeight(-Height);
    Canvas.Font()->SetStyle(Style);
    Canvas.Font()->SetColor(Color);
    Canvas.Brush()->SetStyle(bsClear);
}

// Writes Text wrapped to Width with its top left at (X, Y); the height it took.
int WriteWrapped(TCanvas& Canvas, int X, int Y, int Width, const std::string& Text)
{
    const TPoint Extent = Canvas.TextExtent(Text, Width);
    Canvas.TextRect({X, Y, X + Width, Y + Extent.Y}, Text, tfLeft | tfTop | tfWordWrap);
    return Extent.Y;
}

// The jumpers of a panel and the labels that stand among them: the block as the popup shows it.
struct TBlock {
    std::vector<TTwoJumper*> Jumpers;
    std::vector<TLabel*> Labels;
    TRect Bounds;
};

TBlock BlockOf(const TRadioPanel* Panel)
{
    TBlock Block;
    if (Panel == nullptr)
        return Block;
    for (int Index = 0; Index < Panel->ControlCount(); ++Index)
        if (auto* Jumper = ExactlyAs<TTwoJumper>(Panel->Controls(Index)); Jumper != nullptr && Jumper->Visible()) {
            Block.Bounds = Block.Jumpers.empty() ? Jumper->BoundsRect() : Block.Bounds.Union(Jumper->BoundsRect());
            Block.Jumpers.push_back(Jumper);
        }
    if (Block.Jumpers.empty())
        return Block;
    // A jumper's number or name stands beside it, within a few characters; the block's heading
    // above it, within a label's height. An autosized label may end short of the jumper's side.
    const TRect Near = Block.Bounds.Inflate(48, 24);
    TRect Bounds = Block.Bounds;
    for (int Index = 0; Index < Panel->ControlCount(); ++Index)
        if (auto* Label = ExactlyAs<TLabel>(Panel->Controls(Index));
            Label != nullptr && Label->Visible() && !Label->BoundsRect().Intersect(Near).IsEmpty()) {
            Bounds = Bounds.Union(Label->BoundsRect());
            Block.Labels.push_back(Label);
        }
    Block.Bounds = Bounds.Inflate(BlockPadding, BlockPadding);
    return Block;
}

unsigned LabelFlags(const TLabel* Label)
{
    const unsigned Across =
        Label->Alignment() == taCenter ? tfCenter : Label->Alignment() == taRightJustify ? tfRight : tfLeft;
    const unsigned Down = Label->Layout() == tlCenter ? tfVerticalCenter : Label->Layout() == tlBottom ? tfBottom : tfTop;
    return Across | Down | (Label->WordWrap() ? unsigned(tfWordWrap) : 0u);
}

// Draws the block on the panel's colour with its top left at At; records where each jumper went.
void DrawBlock(TCanvas& Canvas, const TBlock& Block, const TRadioPanel* Panel, TPoint At,
               std::vector<TSheetJumperPlace>& Places)
{
    const int DX = At.X - Block.Bounds.Left, DY = At.Y - Block.Bounds.Top;
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(RuleColor);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Panel->Color());
    Canvas.Rectangle(Block.Bounds.Offset(DX, DY));
    for (TLabel* Label : Block.Labels) {
        Canvas.Font()->Assign(Label->Font());
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.TextRect(Label->BoundsRect().Offset(DX, DY), Label->Caption(), LabelFlags(Label));
    }
    for (TTwoJumper* Jumper : Block.Jumpers) {
        const TRect Bounds = Jumper->BoundsRect().Offset(DX, DY);
        Jumper->DrawOn(Canvas, {Bounds.Left, Bounds.Top});
        Places.push_back({Jumper, Bounds});
    }
}

void DrawBadge(TCanvas& Canvas, TPoint Centre, int Number)
{
    const TRect Box = Bounds(Centre.X - BadgeSize / 2, Centre.Y - BadgeSize / 2, BadgeSize, BadgeSize);
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(clWhite);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clBlack);
    Canvas.Ellipse(Box);
    UseFont(Canvas, 12, fsBold, clWhite);
    Canvas.TextRect(Box, std::to_string(Number), tfCenter | tfVerticalCenter);
}

// The photograph scaled into Box, each area's circles drawn as rings with its number beside them.
void DrawPhotograph(TCanvas& Canvas, const TSetupSheet& Sheet, const TRect& Box)
{
    TBoardImage* Board = Sheet.Board;
    const TRect Client = Board->ClientRect();
    const TRect Picture = Board->PictureRect();
    auto Map = [&](const TRect& R) {
        return TRect{Box.Left + R.Left * Box.Width() / Client.Width(), Box.Top + R.Top * Box.Height() / Client.Height(),
                     Box.Left + R.Right * Box.Width() / Client.Width(), Box.Top + R.Bottom * Box.Height() / Client.Height()};
    };
    Canvas.StretchDraw(Map(Picture), Board->Picture()->Graphic());
    for (std::size_t Index = 0; Index < Sheet.Areas.size(); ++Index) {
        for (TBoardHighlight* Circle : Sheet.Areas[Index].Circles) {
            const TRect Ring = Map(Circle->BoundsRect());
            Canvas.Pen()->SetStyle(psSolid);
            Canvas.Pen()->SetColor(Circle->RingColor());
            Canvas.Brush()->SetStyle(bsClear);
            Canvas.Ellipse(Ring);
            Canvas.Ellipse(Ring.Inflate(-1, -1));
            // Beside the ring's upper right, kept on the photograph.
            const TPoint Centre{std::clamp(Ring.Right + BadgeSize / 2, Box.Left + BadgeSize / 2, Box.Right - BadgeSize / 2),
                                std::clamp(Ring.Top, Box.Top + BadgeSize / 2, Box.Bottom - BadgeSize / 2)};
            DrawBadge(Canvas, Centre, int(Index) + 1);
        }
    }
    Canvas.Pen()->SetColor(RuleColor);
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Rectangle(Box);
}

void DrawRule(TCanvas& Canvas, int Left, int Right, int Y)
{
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(RuleColor);
    Canvas.MoveTo(Left, Y);
    Canvas.LineTo(Right, Y);
}

}  // namespace

std::vector<TSheetJumperPlace> DrawSetupSheet(TCanvas& Canvas, TPageSize Page, const TSetupSheet& Sheet)
{
    std::vector<TSheetJumperPlace> Places;
    const int Left = Margin, Right = Page.Width - Margin, Width = Right - Left;
    int Y = Margin;

    UseFont(Canvas, 24, fsBold);
    Y += WriteWrapped(Canvas, Left, Y, Width, SheetTitle(Sheet)) + 4;
    DrawRule(Canvas, Left, Right, Y);
    Y += 12;

    const TRect Photo = Bounds(Left, Y, PhotoSide, PhotoSide);
    DrawPhotograph(Canvas, Sheet, Photo);
    const int InfoLeft = Photo.Right + 2 * Gap, InfoWidth = Right - InfoLeft;
    int InfoY = Y;
    const std::string Facts[] = {
        "Date and time: " + Sheet.DateTime,
        "Computer: " + Sheet.ComputerName,
        "Program: " + Sheet.ProgramName + " " + Sheet.Version,
    };
    UseFont(Canvas, 13);
    for (const std::string& Fact : Facts)
        InfoY += WriteWrapped(Canvas, InfoLeft, InfoY, InfoWidth, Fact) + 4;
    UseFont(Canvas, 12, fsItalic, VerdictColor);
    InfoY += 8;
    WriteWrapped(Canvas, InfoLeft, InfoY, InfoWidth,
                 "The numbers on the photograph mark the setup areas below; each area shows its jumpers as they "
                 "are to be set.");
    Y = Photo.Bottom + Gap;

    const int TextWidth = Width * 9 / 20;
    for (std::size_t Index = 0; Index < Sheet.Areas.size(); ++Index) {
        const TSheetArea& Area = Sheet.Areas[Index];
        DrawRule(Canvas, Left, Right, Y);
        const int Top = Y + 8;
        int TextY = Top;
        UseFont(Canvas, 15, fsBold);
        TextY += WriteWrapped(Canvas, Left, TextY, TextWidth, std::to_string(Index + 1) + "   " + Area.Title) + 2;
        UseFont(Canvas, 13);
        for (const std::string& Value : Area.Values)
            TextY += WriteWrapped(Canvas, Left, TextY, TextWidth, Value) + 2;
        UseFont(Canvas, 12, 0, VerdictColor);
        for (const TSheetVerdict& Verdict : Area.Verdicts)
            TextY += WriteWrapped(Canvas, Left, TextY, TextWidth, Verdict.Text) + 2;
        const TBlock Block = BlockOf(Area.Panel);
        int Bottom = TextY;
        if (!Block.Jumpers.empty()) {
            const int Beside = Left + TextWidth + Gap;
            const bool Fits = Block.Bounds.Width() <= Right - Beside;
            const TPoint At = Fits ? TPoint{Beside, Top} : TPoint{Left, TextY + 4};
            DrawBlock(Canvas, Block, Area.Panel, At, Places);
            Bottom = std::max(Bottom, At.Y + Block.Bounds.Height());
        }
        Y = Bottom + 8;
    }
    for (const TSheetSection& Section : Sheet.Sections) {
        DrawRule(Canvas, Left, Right, Y);
        Y += 8;
        UseFont(Canvas, 15, fsBold);
        Y += WriteWrapped(Canvas, Left, Y, Width, Section.Title) + 2;
        UseFont(Canvas, 12);
        for (const std::string& Line : Section.Lines)
            Y += WriteWrapped(Canvas, Left, Y, Width, Line) + 1;
        Y += 8;
    }
    return Places;
}
