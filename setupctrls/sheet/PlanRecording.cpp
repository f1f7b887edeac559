// PlanRecording.cpp: the plan on the sheet before it is written, the board recorded after.
#include "setupctrls/sheet/PlanRecording.h"

TPlanRecording::TPlanRecording(TSetupSheet& Sheet) : FSheet(Sheet)
{
    const TStackPlan Plan = PeekStackPlan(StackPlanPath());
    Sheet.StackBoards = Plan.Boards;
    Sheet.StackUnread = UnreadBlocksText(Plan.Unread, "the stack plan");
    if (Sheet.WhyNoPlanEntry.empty())
        PlaceThisBoard(Sheet.StackBoards, Sheet.PlanEntry);
}

TPlanChange TPlanRecording::Record() const
{
    if (!FSheet.WhyNoPlanEntry.empty())
        return {false, FSheet.WhyNoPlanEntry};
    return RecordThisBoard(FSheet.PlanEntry);
}
