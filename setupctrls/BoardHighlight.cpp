// BoardHighlight.cpp: shading, pointer handling and linking of the highlight circles.
#include "setupctrls/BoardHighlight.h"

TBoardHighlight::TBoardHighlight(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetBounds(Left(), Top(), 65, 65);
}
