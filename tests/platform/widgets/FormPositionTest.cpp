// A form placed as it is shown: centred on the main form or the screen each time, or cascaded
// below the main form's menu on its first showing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/widgets/Places.h"

#include "platform/testing/TestDriver.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"

namespace {

// Where a dialog should end up, kept apart from the position it asks for, since one position can
// lead to different places.
enum TExpectedPlace : std::uint8_t { epOnMainForm, epOnScreen, epAsDesigned };

// WithMainForm says whether the application knows of a main form; the fixture's window exists and
// is visible in both cases.
struct TCentreCase {
    const char* Name;
    TPosition Position;
    bool WithMainForm;
    TExpectedPlace Expected;
};

// The second row is the fallback: with no main form to centre on, poMainFormCenter acts like
// poScreenCenter.
const TCentreCase CentreCases[] = {
    {"main form centre on the main form", poMainFormCenter, true, epOnMainForm},
    {"main form centre on the screen without a main form", poMainFormCenter, false, epOnScreen},
    {"screen centre ignores the main form", poScreenCenter, true, epOnScreen},
    {"screen centre without a main form", poScreenCenter, false, epOnScreen},
    {"designed stays where it was put", poDesigned, true, epAsDesigned},
};

// Holds a window fit to be the main form, but neither registers nor shows it; each test does so
// when it needs to.
class PlacementTest : public testing::Test {
protected:
    void SetUp() override
    {
        Main = std::make_unique<TForm>(nullptr);
        Main->SetBounds(50, 60, 500, 300);
        // A menu bar sets the client apart from the frame, so centring on the wrong one shows.
        auto* Menu = new TMainMenu(Main.get());
        auto* File = new TMenuItem(Main.get());
        File->SetCaption("&File");
        Menu->Items()->Add(File);
        Main->SetMenu(Menu);
    }
    // Application outlives the test, so it lets go of the form here, before the fixture's members
    // are destroyed.
    void TearDown() override { Application->SetMainForm(nullptr); }

    // Twice the centre, so odd sizes compare exactly.
    static TPoint DoubledCentre(const TControl* Control)
    {
        // A form 201 wide at left 5 gives 211, where the centre itself would be 105.5.
        return {2 * Control->Left() + Control->Width(), 2 * Control->Top() + Control->Height()};
    }
    static void ExpectCentredOn(const TControl* Form, TPoint Doubled)
    {
        // One unit here is half a pixel. On a main form with a doubled centre of 600, a form 201
        // wide can only reach 599 or 601, so either rounding passes.
        EXPECT_LE(std::abs(DoubledCentre(Form).X - Doubled.X), 1) << Place(Form);
        EXPECT_LE(std::abs(DoubledCentre(Form).Y - Doubled.Y), 1) << Place(Form);
    }

    // Declared before the form, so it is destroyed after it.
    TTestDriver Driver;
    std::unique_ptr<TForm> Main;
};

}  // namespace

TEST_F(PlacementTest, CentredFormsCentreTheirFrameEachTimeTheyAreShown)
{
    Main->Show();
    Driver.Pump();
    // With the extra height above the client, the two doubled centres differ by that much, more
    // than the one unit the comparison forgives.
    ASSERT_GT(Main->Height() - Main->ClientHeight(), 2) << "the client centre lies apart from the frame's";
    for (const TCentreCase& Case : CentreCases) {
        SCOPED_TRACE(Case.Name);
        Application->SetMainForm(Case.WithMainForm ? Main.get() : nullptr);
        TForm Dialog(nullptr);
        Dialog.SetBounds(5, 7, 201, 121);
        Dialog.SetPosition(Case.Position);
        // The same dialog is shown twice with the main form moved in between, so a place worked
        // out only at the first showing would fail the second round. At 120,90 the main form's
        // doubled centre is 740,480.
        for (TPoint MainAt : {TPoint{50, 60}, TPoint{120, 90}}) {
            Main->SetBounds(MainAt.X, MainAt.Y, 500, 300);
            Dialog.Show();
            Driver.Pump();
            EXPECT_EQ(Dialog.Width(), 201) << "placing never resizes";
            EXPECT_EQ(Dialog.Height(), 121);
            switch (Case.Expected) {
            case epOnMainForm: ExpectCentredOn(&Dialog, DoubledCentre(Main.get())); break;
            // The doubled centre of a screen that starts at 0,0 is simply its width and height.
            case epOnScreen: ExpectCentredOn(&Dialog, {Screen->Width(), Screen->Height()}); break;
            case epAsDesigned: EXPECT_EQ(Place(&Dialog), "5,7 201x121"); break;
            }
            // Without hiding, the next Show would not be a new showing and nothing would be placed
            // again.
            Dialog.Hide();
        }
    }
}

TEST_F(PlacementTest, TheMainFormItselfCentresOnTheScreen)
{
    Application->SetMainForm(Main.get());
    // Centring on itself would leave the form at 50,60, so the main form has to use the screen
    // instead.
    Main->SetPosition(poMainFormCenter);
    Main->Show();
    Driver.Pump();
    ExpectCentredOn(Main.get(), {Screen->Width(), Screen->Height()});
}

TEST_F(PlacementTest, SystemPlacedFormsCascadeBelowTheMainFormsMenuOnTheirFirstShowing)
{
    Application->SetMainForm(Main.get());
    Main->Show();
    Driver.Pump();
    const TPoint Corner = Main->ClientToScreen({0, 0});
    ASSERT_GT(Corner.Y, Main->Top()) << "the client starts below the menu bar";

    // Each system-placed window steps further down the diagonal from the client corner, in
    // a cycle of eight places.
    auto StepOf = [&](const TForm& Form) {
        const int Offset = Form.Left() - Corner.X;
        EXPECT_EQ(Form.Top() - Corner.Y, Offset) << "on the diagonal from the client corner";
        EXPECT_EQ((Offset - 16) % 24, 0) << Offset;
        EXPECT_TRUE(Offset >= 16 && Offset <= 16 + 7 * 24) << Offset;
        return (Offset - 16) / 24;
    };
    std::vector<std::unique_ptr<TForm>> Windows;
    std::vector<std::string> FirstPlaces;
    // The first window may start anywhere in the cycle; only the steps after it are fixed.
    int Previous = -1;
    // Nine windows make eight moves, so the wrap from step 7 to 0 is met wherever the cycle
    // starts.
    for (int Index = 0; Index < 9; ++Index) {
        SCOPED_TRACE("window " + std::to_string(Index));
        Windows.push_back(std::make_unique<TForm>(nullptr));
        TForm& Window = *Windows.back();
        Window.SetBounds(0, 0, 150, 100);
        // Both system-placed positions alternate, which shows that they share one cycle.
        Window.SetPosition(Index % 2 ? poDefault : poDefaultPosOnly);
        Window.Show();
        Driver.Pump();
        const int Step = StepOf(Window);
        if (Previous >= 0) {
            EXPECT_EQ(Step, (Previous + 1) % 8) << "one step further than the window before";
        }
        Previous = Step;
        FirstPlaces.push_back(Place(&Window));
    }
    // Cascading again would move each window further along, so an unchanged place proves that only
    // the first showing cascades.
    for (std::size_t Index = 0; Index < Windows.size(); ++Index) {
        Windows[Index]->Hide();
        Windows[Index]->Show();
        Driver.Pump();
        EXPECT_EQ(Place(Windows[Index].get()), FirstPlaces[Index]) << "shown again, window " << Index << " stays";
    }
    Windows[0]->SetBounds(300, 200, 150, 100);
    Windows[0]->Hide();
    Windows[0]->Show();
    Driver.Pump();
    EXPECT_EQ(Place(Windows[0].get()), "300,200 150x100") << "a window moved since keeps its new place";
}
