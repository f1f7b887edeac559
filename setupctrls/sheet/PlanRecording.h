// PlanRecording.h: the stack plan's part in writing a setup sheet. The sheet shows the plan's
// boards with this board's fresh record among them, and once the sheet is written the board is
// recorded, so that the next board's program knows what this one took.
#pragma once

#include "setupctrls/sheet/SetupSheet.h"

class TPlanRecording {
public:
    // Reads the plan in use, changing nothing on the disk, and puts its boards on the sheet as
    // recording this board will leave them. The sheet must outlive this.
    explicit TPlanRecording(TSetupSheet& Sheet);

    // Records the sheet's board in the plan in use; call it once the sheet is written, so that a
    // sheet that failed records nothing and moves nothing. Not done, with the reason, for a board
    // without an entry.
    TPlanChange Record() const;

private:
    const TSetupSheet& FSheet;
};
