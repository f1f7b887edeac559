// SheetAreas.cpp: one setup area on the sheet: its number, title, values and verdicts on the
// left, and its jumper block, as the popup shows it, beside or below them.
#include "setupctrls/sheet/SheetParts.h"

#include <algorithm>

#include "platform/widgets/StdCtrls.h"
#include "setupctrls/controls/RadioPanel.h"
#include "setupctrls/sheet/SetupSheet.h"
#include "setupctrls/controls/TwoJumper.h"

namespace {

constexpr int Gap = 16;
constexpr int BlockPadding = 6;
// Words narrower than this beside a block would break almost at every word.
constexpr int MinTextWidth = 200;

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
    const unsigned Down =
        Label->Layout() == tlCenter ? tfVerticalCenter : Label->Layout() == tlBottom ? tfBottom : tfTop;
    return Across | Down | (Label->WordWrap() ? unsigned(tfWordWrap) : 0u);
}

// Draws the block on the panel's colour with its top left at At; records where each jumper went.
void DrawBlock(TCanvas& Canvas, const TBlock& Block, const TRadioPanel* Panel, TPoint At,
               std::vector<TSheetJumperPlace>& Places)
{
    const int DX = At.X - Block.Bounds.Left, DY = At.Y - Block.Bounds.Top;
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(SheetRuleColor);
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

}  // namespace

const TTwoJumper* FirstSheetJumper(const TSetupSheet& Sheet)
{
    for (const TSheetArea& Area : Sheet.Areas)
        if (const TBlock Block = BlockOf(Area.Panel); !Block.Jumpers.empty())
            return Block.Jumpers.front();
    return nullptr;
}

int AreaCellWidth(const TSheetArea& Area)
{
    const TBlock Block = BlockOf(Area.Panel);
    return Block.Jumpers.empty() ? 0 : Block.Bounds.Width() + Gap + MinTextWidth;
}

int DrawSheetArea(TSheetPen& Pen, TPoint At, int Width, int Number, const TSheetArea& Area, bool Beside,
                  std::vector<TSheetJumperPlace>& Places)
{
    const TSheetStyle& Style = Pen.Style();
    const TBlock Block = BlockOf(Area.Panel);
    const bool HasBlock = !Block.Jumpers.empty();
    // Beside its block, the words take what the block leaves, though no more than about half a
    // page's width, so that a block stands at the same place in every full-width row.
    const int TextWidth = HasBlock && Beside
                              ? std::min(Width - Gap - Block.Bounds.Width(), std::max(Width * 9 / 20, MinTextWidth))
                              : Width;
    int TextY = At.Y;
    Pen.UseFont(Style.Heading, fsBold);
    const std::string Heading = Number > 0 ? std::to_string(Number) + "   " + Area.Title : Area.Title;
    TextY += Pen.Write(At.X, TextY, TextWidth, Heading) + 2;
    Pen.UseFont(Style.Text);
    for (const std::string& Value : Area.Values)
        TextY += Pen.Write(At.X, TextY, TextWidth, Value) + 2;
    for (const TSheetVerdict& Verdict : Area.Verdicts)
        TextY += DrawSheetVerdict(Pen, {At.X, TextY}, TextWidth, Verdict) + 2;
    int Bottom = TextY;
    if (HasBlock) {
        const TPoint BlockAt = Beside ? TPoint{At.X + TextWidth + Gap, At.Y} : TPoint{At.X, TextY + 4};
        if (Pen.Ink())
            DrawBlock(Pen.Canvas(), Block, Area.Panel, BlockAt, Places);
        Bottom = std::max(Bottom, BlockAt.Y + Block.Bounds.Height());
    }
    return Bottom - At.Y;
}

int DrawSheetVerdict(TSheetPen& Pen, TPoint At, int Width, const TSheetVerdict& Verdict)
{
    const TSheetStyle& Style = Pen.Style();
    if (!Verdict.Collides) {
        Pen.UseFont(Style.Note, 0, SheetNoteColor);
        return Pen.Write(At.X, At.Y, Width, Verdict.Text);
    }
    // A black square with a white "!" before words in bold black: what a black-and-white
    // printer or a copier keeps of it still stands out from the grey of the other verdicts.
    const int Mark = Style.Text + 5;
    const int Indent = Mark + 6;
    Pen.UseFont(Style.Text, fsBold);
    const int TextHeight = Pen.Write(At.X + Indent, At.Y, Width - Indent, Verdict.Text);
    if (Pen.Ink()) {
        TCanvas& Canvas = Pen.Canvas();
        const TRect Box = Bounds(At.X, At.Y, Mark, Mark);
        Canvas.Pen()->SetStyle(psSolid);
        Canvas.Pen()->SetColor(clBlack);
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(clBlack);
        Canvas.Rectangle(Box);
        Pen.UseFont(Style.Text, fsBold, clWhite);
        Canvas.TextRect(Box, "!", tfCenter | tfVerticalCenter);
    }
    return std::max(Mark, TextHeight);
}
