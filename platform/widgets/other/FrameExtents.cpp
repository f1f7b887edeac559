// FrameExtents.cpp: window systems other than X11 give a native window its frame as soon as it
// exists, so there is nothing to ask in advance; the toolkit's own answer serves.
#include "platform/widgets/FrameExtents_p.h"

std::optional<QMargins> FrameExtentsInAdvance(QWidget*)
{
    return std::nullopt;
}
