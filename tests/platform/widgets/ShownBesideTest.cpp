// A form shown beside another: inside that form's window where the compositor places top-level
// windows itself, a window of its own where the program places them, without its caller asking
// which window system it runs on.
#include <gtest/gtest.h>

#include <memory>

#include "platform/testing/TestDriver.h"

namespace {

struct TBesideCase {
    const char* Name;
    // Whether the screen answers as a compositor that places windows itself (the test hook).
    bool CompositorPlaces;
    // Whether the form is then told to be a window of its own again, before it shows.
    bool ThenAlone;
    bool Hosted;
};

const TBesideCase BesideCases[] = {
    {"where the compositor places windows", true, false, true},
    {"where the program places windows", false, false, false},
    {"beside no form, where the compositor places windows", true, true, false},
};

}  // namespace

TEST(ShownBeside, InsideTheHostWhereTheCompositorPlacesWindowsAWindowOfItsOwnElsewhere)
{
    TTestDriver Driver;
    for (const TBesideCase& Case : BesideCases) {
        SCOPED_TRACE(Case.Name);
        Screen->SetCompositorPlacesWindows(Case.CompositorPlaces);
        // On a window system that places windows itself, no form stands anywhere but in a host.
        if (!Case.CompositorPlaces && !Screen->ProgramPlacesWindows())
            continue;
        Driver.MovePointer({0, 0});
        auto Host = std::make_unique<TForm>(nullptr);
        Host->SetBounds(40, 30, 420, 320);
        Host->SetColor(clWhite);
        auto Beside = std::make_unique<TForm>(nullptr);
        Beside->SetShownBeside(Host.get());
        if (Case.ThenAlone)
            Beside->SetShownBeside(nullptr);
        Beside->SetColor(clRed);
        Beside->SetBounds(60, 40, 220, 170);
        Host->Show();
        Beside->Show();
        Driver.Pump();

        EXPECT_EQ(Beside->HostForm(), Case.Hosted ? Host.get() : nullptr);
        EXPECT_TRUE(TTestDriver::OnScreen(Beside.get()));
        // Inside the host, its client area is drawn in the host's window where it stands; a
        // window of its own leaves the host's window as it was.
        const TPoint InClient{Beside->Left() + 30, Beside->Top() + 40};
        EXPECT_EQ(Driver.Grab(Host.get())->Pixel(InClient), Case.Hosted ? clRed : clWhite);
        Driver.MovePointerTo(Beside.get(), {10, 10});
        EXPECT_EQ(Screen->PointerPlace().Form, Beside.get());

        Screen->OnPointerMove.Clear();
        Beside.reset();
        Host.reset();
        Screen->SetCompositorPlacesWindows(false);
    }
}
