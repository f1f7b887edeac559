// SetupSheet.cpp: what the module puts on a board's setup sheet by itself, and the sheet's
// names and words.
#include "setupctrls/sheet/SetupSheet.h"

#include <algorithm>

#include "platform/system/SystemNames.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/plan/LocalTime.h"
#include "setupctrls/supporter/SetupSupporter.h"
#include "setupctrls/sheet/SheetDrawing.h"

TSheetArea* TSetupSheet::AreaOf(const TRadioPanel* Panel)
{
    auto Found = std::find_if(Areas.begin(), Areas.end(), [Panel](const TSheetArea& Area) { return Area.Panel == Panel; });
    return Found == Areas.end() ? nullptr : &*Found;
}

TSetupSheet SheetOfBoard(const TSetupSupporter& Supporter, TBoardImage* Board, const std::string& ProgramName,
                         const std::string& Version)
{
    TSetupSheet Sheet;
    Sheet.CardName = Supporter.CardName();
    Sheet.ProgramName = ProgramName;
    Sheet.Version = Version;
    Sheet.ComputerName = ComputerName();
    Sheet.UserName = UserName();
    Sheet.DateTime = SheetTimeNow();
    Sheet.PlanEntry.Program = ProgramName;
    Sheet.PlanEntry.Label = BoardLabel(Sheet.CardName);
    Sheet.PlanEntry.Recorded = Sheet.DateTime;
    Sheet.Board = Board;
    // In the order the circles were made, which the layout gives: the picture's own order of
    // its children changes as popups are raised, and the numbers must not.
    TComponent* Owner = Board->Owner() != nullptr ? Board->Owner() : Board;
    for (int Index = 0; Index < Owner->ComponentCount(); ++Index) {
        auto* Circle = ExactlyAs<TBoardHighlight>(Owner->Components(Index));
        if (Circle == nullptr || Circle->Parent() != Board || Circle->HighlightType() != htSettings)
            continue;
        // A linked group is one area, listed where its first circle stands.
        const bool Listed = std::any_of(Sheet.Areas.begin(), Sheet.Areas.end(), [Circle](const TSheetArea& Area) {
            return std::find(Area.Circles.begin(), Area.Circles.end(), Circle) != Area.Circles.end();
        });
        if (Listed)
            continue;
        Sheet.Areas.push_back({Circle->PlainTitle(), Circle->RadioPanel(), Circle->LinkedCircles(), {}, {}});
    }
    return Sheet;
}

void WriteSheetFile(const std::string& FileName, const TSetupSheet& Sheet)
{
    WritePageFile(FileName, SheetDocument(Sheet), LocalePageSize(),
                  [&Sheet](TCanvas& Canvas, TPageSize Page) { DrawSetupSheet(Canvas, Page, Sheet); });
}

std::vector<std::string> SheetCollisions(const TSetupSheet& Sheet)
{
    std::vector<std::string> Lines;
    for (const TSheetArea& Area : Sheet.Areas)
        for (const TSheetVerdict& Verdict : Area.Verdicts)
            if (Verdict.Collides)
                Lines.push_back(Area.Title + ": " + Verdict.Text);
    return Lines;
}

std::string SheetTitle(const TSetupSheet& Sheet)
{
    const std::string Title = Sheet.CardName + " setup sheet";
    return Sheet.PlanEntry.Label.empty() ? Title : Title + ": " + Sheet.PlanEntry.Label;
}

TPageDocument SheetDocument(const TSetupSheet& Sheet)
{
    return {SheetTitle(Sheet), Sheet.ProgramName + " " + Sheet.Version};
}

std::string SheetTimeNow()
{
    return LocalTimeText("%Y-%m-%d %H:%M");
}
