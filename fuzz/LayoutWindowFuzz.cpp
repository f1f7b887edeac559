// LayoutWindowFuzz.cpp: any bytes as the main window's stored layout, and then the window
// shown, painted, pointed at across its circles and closed: the slow half of the layout
// fuzzing, reaching the code that only runs once windows exist.
#include "fuzz/FuzzApplication.h"
#include "fuzz/MainFormFromLayout.h"

namespace {
// A window larger than any screen is read but never shown: the toolkit's own back store for it
// would take gigabytes, which says nothing about this program.
constexpr int LargestScreenSide = 8192;

// Points at the middle of every visible control of the window, so circles open their popups.
void PointAtEachControl(TTestDriver& Driver, TWinControl* Parent)
{
    for (int Index = 0; Index < Parent->ControlCount(); ++Index) {
        TControl* Child = Parent->Controls(Index);
        if (!Child->Visible())
            continue;
        Driver.PointAtCentre(Child);
        if (auto* Windowed = dynamic_cast<TWinControl*>(Child))
            PointAtEachControl(Driver, Windowed);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TTestDriver& Driver = FuzzDriver();
    std::unique_ptr<TMainForm> Form = MainFormFromLayout(Data, Size);
    if (Form && Form->Width() <= LargestScreenSide && Form->Height() <= LargestScreenSide) {
        Driver.MovePointer({0, 0});
        Form->Show();
        Driver.Pump();
        Driver.Grab(Form.get());
        PointAtEachControl(Driver, Form.get());
        Driver.RunIdle();
        Driver.ElapseTimers();
        Driver.Pump();
        Driver.Grab(Form.get());
    }
    Form.reset();
    Driver.Pump();
    Driver.ClearMessageBoxes();
    return 0;
}
