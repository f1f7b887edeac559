// Places.h: where a control stands, written as "left,top widthxheight" so that a failure reads
// as a place, and plain coloured panels to put in places, for the tests of what the platform
// places by itself.
#pragma once

#include <string>

#include "platform/widgets/ExtCtrls.h"

inline std::string Place(const TRect& R)
{
    return std::to_string(R.Left) + "," + std::to_string(R.Top) + " " + std::to_string(R.Width()) + "x" +
           std::to_string(R.Height());
}

inline std::string Place(const TControl* Control)
{
    return Place(Control->BoundsRect());
}

// A plain panel in one colour, so a grab shows where its native window really is.
inline TPanel* NewPanel(TWinControl* Parent, TAlign Align, TRect Where, TColor Color = clSilver)
{
    auto* Panel = new TPanel(Parent);
    Panel->SetBevelOuter(bvNone);
    Panel->SetColor(Color);
    Panel->SetParent(Parent);
    Panel->SetBounds(Where.Left, Where.Top, Where.Width(), Where.Height());
    Panel->SetAlign(Align);
    return Panel;
}
