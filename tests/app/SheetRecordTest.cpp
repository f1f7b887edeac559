// SheetRecordTest.cpp: the setup sheet as a record: its jumpers' legend, a conflict that stands
// out, the stack plan's boards, the lines filled in by hand, and everything on one page of A4 and
// of Letter however much the sheet holds. Drawn through a canvas that remembers what it wrote.
#include <filesystem>

#include "setupctrls/sheet/SetupSheet.h"
#include "setupctrls/sheet/SheetDrawing.h"
#include "setupctrls/controls/TwoJumper.h"
#include "tests/PdfReading.h"
#include "tests/ScratchFolder.h"
#include "tests/SheetRecording.h"
#include "tests/app/RunningProgram.h"

namespace fs = std::filesystem;

namespace {

constexpr TPageSize A4{794, 1123};
constexpr TPageSize Letter{816, 1056};
// Half an inch: what the sheet keeps clear at every edge of the paper.
constexpr int PageMargin = 48;

const char* const HandFields[] = {"Serial number", "Revision", "Date", "Technician", "Signature"};

bool IsHandField(const std::string& Text)
{
    return std::find(std::begin(HandFields), std::end(HandFields), Text) != std::end(HandFields);
}

TStackBoard Board(const char* Program, const std::string& Label, std::uint32_t First, std::uint32_t Last, int Irq)
{
    return {Program, Label, First, Last, Irq, "2026-03-02 09:41"};
}

}  // namespace

class SheetRecordTest : public RunningProgram {
protected:
    // The sheet drawn as a PNG page draws it, remembered.
    std::unique_ptr<TRecordingCanvas> Draw(const TSetupSheet& Sheet, TPageSize Page = A4)
    {
        Surface = std::make_unique<TBitmap>(Page.Width, Page.Height, clWhite);
        auto Canvas = std::make_unique<TRecordingCanvas>(Surface.get());
        DrawSetupSheet(*Canvas, Page, Sheet);
        return Canvas;
    }

    std::unique_ptr<TBitmap> Surface;
};

// The legend shows each state with the sheet's own jumpers' looks, so that a reader compares like
// with like: here the blocks' jumpers are given colours of their own, which the legend must take.
TEST_F(SheetRecordTest, TheLegendShowsAnInstalledAndAnOpenJumperAsTheBlocksDrawThem)
{
    const TSetupSheet Sheet = Form->SetupSheet();
    for (const TSheetArea& Area : Sheet.Areas)
        for (int Index = 0; Area.Panel != nullptr && Index < Area.Panel->ControlCount(); ++Index)
            if (auto* Jumper = ExactlyAs<TTwoJumper>(Area.Panel->Controls(Index))) {
                Jumper->SetJumperColor(clPurple);
                Jumper->SetBaseColor(clTeal);
            }
    const auto Canvas = Draw(Sheet);
    struct TItem {
        const char* Meaning;
        TColor Shown;
        TColor NotShown;
    };
    const TItem Items[] = {{"Installed (closed)", clPurple, clTeal}, {"Open", clTeal, clPurple}};
    for (const TItem& Item : Items) {
        SCOPED_TRACE(Item.Meaning);
        const TWrittenText* Label = Canvas->Written(Item.Meaning);
        ASSERT_NE(Label, nullptr);
        // Along the label's middle, the sample jumper stands just left of it.
        const int Y = (Label->Box.Top + Label->Box.Bottom) / 2;
        int Shown = 0, NotShown = 0;
        for (int X = Label->Box.Left - 1; X >= Label->Box.Left - 48; --X) {
            Shown += Surface->Pixel(X, Y) == Item.Shown;
            NotShown += Surface->Pixel(X, Y) == Item.NotShown;
        }
        EXPECT_GT(Shown, 4);

        EXPECT_EQ(NotShown, 0);
    }
}

// A collision stands out when printed in black and white: bold black words at the size of the
// values, behind a filled black mark with a white "!", while the other verdicts are small grey.
TEST_F(SheetRecordTest, AConflictIsBoldAndMarkedWhileOtherVerdictsStaySmallAndGrey)
{
    struct TVerdictCase {
        const char* Name;
        const char* Text;
        bool Collides;
    };
    const TVerdictCase Cases[] = {
        {"free", "304 to 307: no driver on this computer uses these ports.", false},
        {"colliding", "304 to 307 collides with card 0 of the maker's driver (300-31F).", true},
    };
    TSetupSheet Sheet = Form->SetupSheet();
    TSheetArea* Area = Sheet.AreaOf(Form->BasePanel);
    Area->Verdicts.clear();
    for (const TVerdictCase& Case : Cases)
        Area->Verdicts.push_back({Case.Text, Case.Collides});
    const auto Canvas = Draw(Sheet);
    const TWrittenText* Value = Canvas->Written(Area->Values.at(0));
    ASSERT_NE(Value, nullptr);
    for (const TVerdictCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TWrittenText* Verdict = Canvas->Written(Case.Text);
        ASSERT_NE(Verdict, nullptr);
        EXPECT_EQ((Verdict->Style & fsBold) != 0, Case.Collides);
        EXPECT_EQ(Verdict->Color == clBlack, Case.Collides);
        EXPECT_EQ(Verdict->Height >= Value->Height, Case.Collides);
        // A filled black square that ends before the words begin, beside their first line.
        const auto Mark = std::find_if(Canvas->Boxes.begin(), Canvas->Boxes.end(), [Verdict](const TDrawnBox& Box) {
            return Box.Filled && Box.BrushColor == clBlack && Box.Box.Right <= Verdict->Box.Left &&
                   Box.Box.Right > Verdict->Box.Left - 16 && Box.Box.Top < Verdict->Box.Top + Verdict->Height &&
                   Box.Box.Bottom > Verdict->Box.Top && Box.Box.Width() >= 12;
        });
        EXPECT_EQ(Mark != Canvas->Boxes.end(), Case.Collides);
        if (Mark != Canvas->Boxes.end()) {
            const TWrittenText* Sign = Canvas->Written("!");
            ASSERT_NE(Sign, nullptr);
            EXPECT_EQ(Sign->Box, Mark->Box);
            EXPECT_EQ(Sign->Color, clWhite);
            EXPECT_EQ(Surface->Pixel(Mark->Box.Left + 1, Mark->Box.Top + 1), clBlack);
        }
    }
}

// The plan's boards in the plan's order, each with its addresses in hex and its interrupt or
// "none"; this board's row in bold and named so, and its label in the heading.
TEST_F(SheetRecordTest, ThePlansBoardsAreATableWithThisBoardMarked)
{
    TSetupSheet Sheet = Form->SetupSheet();
    Sheet.PlanEntry = Board("KT-VARNE Settings", "Bench stack B", 0x304, 0x307, 5);
    Sheet.StackBoards = {
        Board("KT-SOLAN Settings", "KT-SOLAN 1", 0x300, 0x31F, 0),
        Sheet.PlanEntry,
        Board("KT-VARNE Settings", "Relays left", 0x2A0, 0x2A3, 7),
    };
    const auto Canvas = Draw(Sheet);
    ASSERT_NE(Canvas->Written("KT-VARNE setup sheet: Bench stack B"), nullptr);
    struct TRow {
        const char* Label;
        const char* Addresses;
        const char* Interrupt;
        bool ThisBoard;
    };
    const TRow Rows[] = {
        {"KT-SOLAN 1", "300-31F hex", "none", false},
        {"Bench stack B (this board)", "304-307 hex", "5", true},
        {"Relays left", "2A0-2A3 hex", "7", false},
    };
    int Above = 0;
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Label);
        const TWrittenText* Label = Canvas->Written(Row.Label);
        ASSERT_NE(Label, nullptr);
        EXPECT_GT(Label->Box.Top, Above) << "in the plan's order";
        Above = Label->Box.Top;
        EXPECT_EQ((Label->Style & fsBold) != 0, Row.ThisBoard);
        for (const char* Cell : {Row.Addresses, Row.Interrupt}) {
            const auto Found = std::find_if(Canvas->Texts.begin(), Canvas->Texts.end(), [&](const TWrittenText& Text) {
                return Text.Text == Cell && Text.Box.Top == Label->Box.Top;
            });
            ASSERT_NE(Found, Canvas->Texts.end()) << Cell << " in the row";
            EXPECT_EQ((Found->Style & fsBold) != 0, Row.ThisBoard);
        }
    }

    const TScratchFolder Scratch("sheet-plan");
    const std::string& Folder = Scratch.Path();
    WriteSheetFile(Folder + "/sheet.pdf", Sheet);
    const TPdfFacts Pdf = ReadPdf(Folder + "/sheet.pdf");
    EXPECT_EQ(Pdf.Title, "KT-VARNE setup sheet: Bench stack B");
    for (const char* Phrase : {"Stack plan", "Bench stack B (this board)", "300-31F hex", "2A0-2A3 hex", "none"})
        EXPECT_NE(Pdf.Text.find(Phrase), std::string::npos) << "missing: " << Phrase << "\nin: " << Pdf.Text;
}

// The board always has a label, the card's name and a number unless given one.
TEST_F(SheetRecordTest, AnEmptyPlanDrawsNoTableAndTheHeadingTheDefaultLabel)
{
    const auto Canvas = Draw(Form->SetupSheet());
    ASSERT_NE(Canvas->Written("KT-VARNE setup sheet: KT-VARNE 1"), nullptr);
    for (const TWrittenText& Text : Canvas->Texts)
        EXPECT_EQ(Text.Text.find("Stack plan"), std::string::npos) << Text.Text;
}

// Each field a label with a black line beside it long enough to write on, at the foot of the
// page below everything the program wrote.
TEST_F(SheetRecordTest, TheFieldsToFillInByHandAreLabelledLinesAtTheFoot)
{
    const auto Canvas = Draw(Form->SetupSheet());
    int FootTop = A4.Height;
    for (const char* Field : HandFields) {
        SCOPED_TRACE(Field);
        const TWrittenText* Label = Canvas->Written(Field);
        ASSERT_NE(Label, nullptr);
        FootTop = std::min(FootTop, Label->Box.Top);
        const auto Line = std::find_if(Canvas->Lines.begin(), Canvas->Lines.end(), [Label](const TDrawnLine& Line) {
            return Line.From.Y == Line.To.Y && std::abs(Line.From.Y - Label->Box.Bottom) <= 2 &&
                   Line.From.X >= Label->Box.Left && Line.From.X <= Label->Box.Right + 8;
        });
        ASSERT_NE(Line, Canvas->Lines.end());
        EXPECT_EQ(Line->Color, clBlack);
        EXPECT_GE(Line->To.X - Line->From.X, 96) << "an inch at least";
    }
    for (const TWrittenText& Text : Canvas->Texts)
        if (!IsHandField(Text.Text))
            EXPECT_LE(Text.Box.Bottom, FootTop) << Text.Text;
}

// However much a sheet holds, it stays on the one page inside its margins, nothing written over
// anything else and nothing over the foot; a plan too long for the page shows this board's row
// and counts the rest.
namespace {

struct TFitCase {
    const char* Name;
    TPageSize Page;
    int OtherBoards;
    bool Conflicts;
    bool EveryRowShown;
};

const TFitCase FitCases[] = {
    {"A4 as set", A4, 0, false, true},
    {"Letter as set", Letter, 0, false, true},
    {"A4 with conflicts, a further record and a stack of eight", A4, 7, true, true},
    {"Letter with conflicts, a further record and a stack of eight", Letter, 7, true, true},
    {"A4 with a plan of forty boards", A4, 39, true, false},
    {"Letter with a plan of forty boards", Letter, 39, true, false},
};

bool Overlap(const TRect& A, const TRect& B)
{
    return !A.Intersect(B).IsEmpty();
}

}  // namespace

TEST_F(SheetRecordTest, EverythingFitsOnePageOfA4AndOfLetter)
{
    for (const TFitCase& Case : FitCases) {
        SCOPED_TRACE(Case.Name);
        Form->ApplySettings({0x300, 5, std::vector<int>{0, 3, 7}});
        TSetupSheet Sheet = Form->SetupSheet();
        Sheet.PlanEntry = Board("KT-VARNE Settings", "The relay board at the top of the stack", 0x300, 0x303, 5);
        for (int Index = 0; Index < Case.OtherBoards; ++Index)
            Sheet.StackBoards.push_back(Board("KT-SOLAN Settings", "KT-SOLAN " + std::to_string(Index + 1),
                                              0x100u + 0x20u * Index, 0x11Fu + 0x20u * Index, Index % 3 == 0 ? 0 : 10));
        if (Case.OtherBoards > 0)
            Sheet.StackBoards.insert(Sheet.StackBoards.begin() + Case.OtherBoards / 2, Sheet.PlanEntry);
        if (Case.Conflicts) {
            // A further record as long as a calibration's.
            Sheet.Sections.push_back({"Last check", {"Run ended 2026-03-02 09:40"}});
            for (int Line = 0; Line < 8; ++Line)
                Sheet.Sections.back().Lines.push_back("Channel " + std::to_string(Line) + " 2.5001 V (+3 counts)");
        }
        if (Case.Conflicts)
            for (TSheetArea& Area : Sheet.Areas)
                for (TSheetVerdict& Verdict : Area.Verdicts)
                    Verdict = {Verdict.Text + " It collides with card 0 of the maker's driver (300-31F), whose "
                                              "ports the two boards would then answer together.",
                               true};
        const auto Canvas = Draw(Sheet, Case.Page);
        const TRect Inside{PageMargin, PageMargin, Case.Page.Width - PageMargin, Case.Page.Height - PageMargin};
        int FootTop = Case.Page.Height;
        for (const char* Field : HandFields)
            if (const TWrittenText* Label = Canvas->Written(Field))
                FootTop = std::min(FootTop, Label->Box.Top);
        ASSERT_LT(FootTop, Case.Page.Height) << "the foot is there";
        // The sheet's own words: not the badges on the photograph, nor the blocks' labels.
        std::vector<const TWrittenText*> Words;
        for (const TWrittenText& Text : Canvas->Texts) {
            EXPECT_EQ(Text.Box.Intersect(Inside), Text.Box) << Text.Text << " within the margins";
            if (Text.Color != clWhite && Text.Text.size() > 2)
                Words.push_back(&Text);
        }
        for (const TDrawnBox& Box : Canvas->Boxes)
            EXPECT_EQ(Box.Box.Intersect(Inside), Box.Box) << "a box within the margins";
        for (std::size_t First = 0; First < Words.size(); ++First) {
            if (!IsHandField(Words[First]->Text))
                EXPECT_LE(Words[First]->Box.Bottom, FootTop) << Words[First]->Text << " above the foot";
            for (std::size_t Second = First + 1; Second < Words.size(); ++Second)
                EXPECT_FALSE(Overlap(Words[First]->Box, Words[Second]->Box))
                    << Words[First]->Text << " over " << Words[Second]->Text;
        }
        const std::string ThisRow = Sheet.PlanEntry.Label + " (this board)";
        if (Case.OtherBoards > 0)
            EXPECT_NE(Canvas->Written(ThisRow), nullptr) << "this board's row is never left out";
        if (Case.EveryRowShown)
            for (const TStackBoard& Planned : Sheet.StackBoards)
                EXPECT_TRUE(Canvas->Written(Planned.Label) != nullptr || Planned.Label == Sheet.PlanEntry.Label)
                    << Planned.Label;
        const auto Counted = std::find_if(Canvas->Texts.begin(), Canvas->Texts.end(), [](const TWrittenText& Text) {
            return Text.Text.find("not shown for want of room") != std::string::npos;
        });
        EXPECT_EQ(Counted == Canvas->Texts.end(), Case.EveryRowShown);
    }
}
