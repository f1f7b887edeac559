// BoardHighlight.h: a highlight circle over one configurable area of the board photograph.
#pragma once

#include "platform/Controls.h"

class TBoardHighlight : public TGraphicControl {
    CLASS_NAME(TBoardHighlight)
public:
    explicit TBoardHighlight(TComponent* AOwner);
};
