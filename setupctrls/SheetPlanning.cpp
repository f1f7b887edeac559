// SheetPlanning.cpp: the plan on the sheet before it is written, the board recorded after.
#include "setupctrls/SheetPlanning.h"

TSheetPlanning::TSheetPlanning(TSetupSheet& Sheet) : FSheet(Sheet)
{
    TStackPlan Plan = ReadStackPlan(StackPlanPath());
    FFound = Plan.Problem;
    Sheet.StackBoards = std::move(Plan.Boards);
    if (Sheet.WhyNoPlanEntry.empty())
        PlaceBoard(Sheet.StackBoards, Sheet.PlanEntry);
}

TPlanChange TSheetPlanning::Record() const
{
    TPlanChange Change{false, FSheet.WhyNoPlanEntry};
    if (FSheet.WhyNoPlanEntry.empty())
        Change = RecordStackBoard(StackPlanPath(), FSheet.PlanEntry);
    // A plan that still cannot be read says so again in the same words, once is enough.
    if (!FFound.empty() && Change.Said != FFound)
        Change.Said = FFound + (Change.Said.empty() ? "" : " " + Change.Said);
    return Change;
}
