// HighlightLooks.cpp: the circle's three looks, shaded once over the photograph beneath it at
// the first paint (which also takes the board's menu), its painting, and the place of each
// circle that the trace writes for a desktop test.
#include <string>

#include "platform/widgets/Trace.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/controls/RingShading.h"

void TBoardHighlight::RenderLooks()
{
    struct TLook {
        TBitmap& Bitmap;
        bool Glow;
        float Strength;
    };
    const TLook Looks[] = {
        {FRestLook, false, FRestStrength},
        {FActiveLook, true, FActiveStrength},
        {FLitLook, false, FLitStrength},
    };
    // At device resolution: the ring is shaded over the finer pixels of a high-density screen.
    const TRect Area{0, 0, Width(), Height()};
    const TRect Device = Canvas()->DeviceRect(Area);
    for (const TLook& Look : Looks) {
        Look.Bitmap.SetPixelRatio(Canvas()->PixelRatio());
        Look.Bitmap.SetSize(Device.Width(), Device.Height());
        Look.Bitmap.Canvas()->CopyRect(Area, *Canvas(), Area);
        ShadeRing(Look.Bitmap, Look.Glow, FRingColor, Look.Strength);
    }
}

void TBoardHighlight::Prepare()
{
    RenderLooks();
    if (auto* Board = ExactlyAs<TBoardImage>(Parent())) {
        FBoardMenu = Board->Menu();
        BuildMenuEntries();
    } else {
        FBoardMenu = nullptr;
    }
}

void TBoardHighlight::Paint()
{
    // In a designer the photograph beneath may change at any time; at run time the looks are
    // shaded once, from the photograph as the first paint finds it.
    if (Designing()) {
        RenderLooks();
    } else if (!FPrepared) {
        Prepare();
        FPrepared = true;
    } else if (FRestLook.PixelRatio() != Canvas()->PixelRatio()) {
        // The window went to a screen of another density: looks shaded for the old one would
        // land at the wrong size, so they are shaded again, once, for the new one.
        RenderLooks();
    }
    TraceCircle();
    const TBitmap& Look = FPopupActive && FLit ? FActiveLook : (FPopupActive || FLit) ? FLitLook : FRestLook;
    Canvas()->BlockCopy(0, 0, Look, {0, 0, Look.Width(), Look.Height()});
}

void TBoardHighlight::TraceCircle()
{
    const TCustomForm* Form = GetParentForm(this);
    if (Form == nullptr || !Tracing("settings.popups"))
        return;
    const TPoint Surface = Form->ClientOrigin(), Corner = OriginInForm(this);
    const TPoint Place{Surface.X + Corner.X, Surface.Y + Corner.Y};
    if (Place == FTracedPlace)
        return;
    FTracedPlace = Place;
    Trace("settings.popups", "circle " + FIdentTitle + " " + std::to_string(Place.X) + " " +
                                 std::to_string(Place.Y) + " " + std::to_string(Width()) + " " +
                                 std::to_string(Height()));
}
