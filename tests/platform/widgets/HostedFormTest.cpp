// Forms shown inside another form's window: where they stand and paint, what the pointer watch
// says of them, the keyboard kept among their own controls, their activation by the focus, the
// title strip and close box they draw themselves, and either form destroyed first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/DesktopKeys.h"

namespace {

// A point written "x,y", so that a failure reads as a place.
std::string Spot(TPoint Point)
{
    return std::to_string(Point.X) + "," + std::to_string(Point.Y);
}

// A form that notes each activation message in a journal, then handles it as any form does.
class TJournalForm : public TForm {
public:
    TJournalForm(TComponent* AOwner, std::vector<std::string>& Journal) : TForm(AOwner), FJournal(Journal) {}
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == WM_ACTIVATE)
            FJournal.push_back((Message.WParam & 0xFFFF) == WA_INACTIVE ? "message inactive" : "message active");
        TForm::WndProc(Message);
    }

private:
    std::vector<std::string>& FJournal;
};

// A white host with an edit and its own default and cancel buttons along the bottom, and inside
// it a red form with two edits and a default and a cancel button of its own.
class HostedFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        Driver.MovePointer({0, 0});
        Host = std::make_unique<TForm>(nullptr);
        Host->SetBounds(40, 30, 420, 320);
        Host->SetColor(clWhite);
        HostEdit = Add<TEdit>(Host.get(), "HostEdit", Bounds(10, 250, 80, 21));
        auto* HostOk = Add<TButton>(Host.get(), "HostOk", Bounds(100, 250, 75, 25));
        HostOk->SetDefault(true);
        auto* HostCancel = Add<TButton>(Host.get(), "HostCancel", Bounds(190, 250, 75, 25));
        HostCancel->SetCancel(true);

        Host->Show();
        BuildHosted();
    }
    // The red form inside the host, shown.
    void BuildHosted()
    {
        Hosted = std::make_unique<TJournalForm>(nullptr, Journal);
        Hosted->SetHostForm(Host.get());
        Hosted->SetCaption("Inside");
        Hosted->SetColor(clRed);
        Hosted->SetBounds(60, 40, 220, 170);
        Hosted->OnActivate = TNotifyEvent::FromCallable([this](TObject*) { Journal.push_back("OnActivate"); });
        Hosted->OnDeactivate = TNotifyEvent::FromCallable([this](TObject*) { Journal.push_back("OnDeactivate"); });
        First = Add<TEdit>(Hosted.get(), "First", Bounds(10, 10, 80, 21));
        Second = Add<TEdit>(Hosted.get(), "Second", Bounds(10, 40, 80, 21));
        Ok = Add<TButton>(Hosted.get(), "Ok", Bounds(10, 100, 60, 25));
        Ok->SetDefault(true);
        Cancel = Add<TButton>(Hosted.get(), "Cancel", Bounds(80, 100, 60, 25));
        Cancel->SetCancel(true);
        Hosted->Show();
        Driver.Pump();
    }
    void TearDown() override
    {
        Screen->OnPointerMove.Clear();
        Hosted.reset();
        Host.reset();
    }

    template <class T>
    T* Add(TForm* Form, const char* Name, TRect Where)
    {
        auto* Control = new T(Form);
        Control->SetName(Name);
        Control->SetParent(Form);
        Control->SetBounds(Where.Left, Where.Top, Where.Width(), Where.Height());
        if constexpr (std::is_same_v<T, TButton>)
            Control->OnClick = TNotifyEvent::FromCallable([this, Name](TObject*) { Clicked.push_back(Name); });
        return Control;
    }

    // The name of the control of either form that has the keyboard focus.
    std::string FocusedName() const
    {
        for (const TForm* Form : {static_cast<TForm*>(Host.get()), static_cast<TForm*>(Hosted.get())})
            for (int Index = 0; Index < Form->ControlCount(); ++Index)
                if (auto* Control = dynamic_cast<TWinControl*>(Form->Controls(Index)); Control && Control->Focused())
                    return Control->Name();
        return "none";
    }

    // A point of the hosted form's frame, in its own frame's coordinates, on the screen.
    TPoint OnFrame(TPoint Point) const
    {
        return Host->ClientToScreen({Hosted->Left() + Point.X, Hosted->Top() + Point.Y});
    }
    // The width of the border, and the height of the title strip inside it.
    int Border() const { return Hosted->ClientOrigin().X; }
    int StripHeight() const { return Hosted->ClientOrigin().Y - Border(); }
    TPoint OnCaption() const { return OnFrame({40, Border() + StripHeight() / 2}); }
    TPoint OnCloseBox() const
    {
        return OnFrame({Hosted->Width() - Border() - StripHeight() / 2, Border() + StripHeight() / 2});
    }

    TTestDriver Driver;
    std::vector<std::string> Journal;
    std::vector<std::string> Clicked;
    std::unique_ptr<TForm> Host;
    std::unique_ptr<TJournalForm> Hosted;
    TEdit* HostEdit{nullptr};
    TEdit* First{nullptr};
    TEdit* Second{nullptr};
    TButton* Ok{nullptr};
    TButton* Cancel{nullptr};
};

}  // namespace

// Left and Top place the frame in the host's client area, and Width and Height are the frame's:
// the client area is what is left inside the border and below the title strip.
TEST_F(HostedFormTest, StandsInTheHostsClientAreaWithItsFrameInsideItsSize)
{
    const int Edge = Border();
    ASSERT_GT(Edge, 0);
    ASSERT_GT(StripHeight(), 10) << "a title strip holds the caption";
    EXPECT_EQ(Hosted->ClientWidth(), Hosted->Width() - 2 * Edge);
    EXPECT_EQ(Hosted->ClientHeight(), Hosted->Height() - Hosted->ClientOrigin().Y - Edge);
    EXPECT_EQ(Spot(Hosted->ClientToScreen({0, 0})),
              Spot(Host->ClientToScreen({Hosted->Left() + Edge, Hosted->Top() + Hosted->ClientOrigin().Y})));

    enum TShows { shHostedClient, shHost, shFrame };
    struct TProbe {
        const char* Name;
        TPoint At;  // in the host's client area
        TShows Shows;
    };
    const TRect Frame = Hosted->BoundsRect();
    const int ClientTop = Frame.Top + Hosted->ClientOrigin().Y;
    const TProbe Probes[] = {
        {"the client area's first pixel", {Frame.Left + Edge, ClientTop}, shHostedClient},
        {"the client area's last pixel", {Frame.Right - Edge - 1, Frame.Bottom - Edge - 1}, shHostedClient},
        {"the left border", {Frame.Left, ClientTop + 5}, shFrame},
        {"the right border", {Frame.Right - 1, ClientTop + 5}, shFrame},
        {"the bottom border", {Frame.Left + 150, Frame.Bottom - 1}, shFrame},
        {"the title strip", {Frame.Left + 150, Frame.Top + Edge + 2}, shFrame},
        {"left of the frame", {Frame.Left - 1, ClientTop + 5}, shHost},
        {"right of the frame", {Frame.Right, ClientTop + 5}, shHost},
        {"above the frame", {Frame.Left + 150, Frame.Top - 1}, shHost},
        {"below the frame", {Frame.Left + 150, Frame.Bottom}, shHost},
    };
    auto Image = Driver.Grab(Host.get());
    for (const TProbe& Probe : Probes) {
        SCOPED_TRACE(Probe.Name);
        const TColor Pixel = Image->Pixel(Probe.At);
        switch (Probe.Shows) {
        case shHostedClient: EXPECT_EQ(Pixel, clRed); break;
        case shHost: EXPECT_EQ(Pixel, clWhite); break;
        case shFrame:
            EXPECT_NE(Pixel, clRed);
            EXPECT_NE(Pixel, clWhite);
            break;
        }
    }
}

// Steps: H hides the host, S shows it, h hides the hosted form, s shows it.
TEST_F(HostedFormTest, IsOnTheScreenOnlyWhileItAndItsHostAreShown)
{
    struct TVisibilityCase {
        const char* Name;
        const char* Steps;
        bool OnScreen;
    };
    const TVisibilityCase Cases[] = {
        {"shown in a shown host", "", true},
        {"hidden", "h", false},
        {"hidden with its host", "H", false},
        {"back with its host", "HS", true},
        {"hidden stays hidden when the host comes back", "hHS", false},
        {"shown while the host is hidden waits for it", "Hhs", false},
        {"shown while the host was hidden, then the host", "HhsS", true},
    };
    for (const TVisibilityCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Host->Show();
        Hosted->Show();
        Driver.Pump();
        for (const char* Step = Case.Steps; *Step != '\0'; ++Step) {
            TForm* Form = *Step == 'H' || *Step == 'S' ? Host.get() : Hosted.get();
            Form->SetVisible(*Step == 'S' || *Step == 's');
            Driver.Pump();
        }
        EXPECT_EQ(TTestDriver::OnScreen(Hosted.get()), Case.OnScreen);
        EXPECT_EQ(TTestDriver::OnScreen(First), Case.OnScreen);
        EXPECT_EQ(Hosted->HostForm(), Host.get());
    }
}

// The pointer watch names the form under the pointer, a form inside another counting as itself,
// and the position in that form's client area, also on its frame, above the client area.
TEST_F(HostedFormTest, PointerWatchNamesTheFormUnderThePointerAndItsClientPosition)
{
    enum TTarget { tgHost, tgHosted };
    struct TPointerCase {
        const char* Name;
        TTarget Target;
        TPoint Client;
        bool HostedHidden;
    };
    const TPointerCase Cases[] = {
        {"the hosted form's client area", tgHosted, {150, 20}, false},
        {"an edit on the hosted form", tgHosted, {20, 15}, false},
        {"the hosted form's title strip", tgHosted, {30, -6}, false},
        {"the host beside the hosted form", tgHost, {5, 5}, false},
        {"an edit on the host", tgHost, {20, 255}, false},
        {"the host where a hidden hosted form stands", tgHost, {120, 90}, true},
    };
    std::vector<TPointerPlace> Reported;
    Screen->OnPointerMove = TEvent<void(const TPointerPlace&)>::FromCallable(
        [&](const TPointerPlace& Place) { Reported.push_back(Place); });
    for (const TPointerCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Hosted->SetVisible(!Case.HostedHidden);
        Driver.MovePointerTo(Host.get(), {Host->ClientWidth() - 3, 3});
        Reported.clear();
        TForm* Target = Case.Target == tgHost ? Host.get() : static_cast<TForm*>(Hosted.get());
        Driver.MovePointerTo(Target, Case.Client);
        ASSERT_FALSE(Reported.empty());
        EXPECT_EQ(Reported.back().Form, Target);
        EXPECT_EQ(Spot(Reported.back().Position), Spot(Case.Client));
        EXPECT_EQ(Screen->PointerPlace().Form, Target);
    }
}

// Like a window of its own, a form inside another keeps Tab and Shift+Tab among its controls.
TEST_F(HostedFormTest, TabAndShiftTabCycleAmongItsOwnControls)
{
    struct TTabCase {
        const char* Name;
        int Key;
        unsigned Modifiers;
        std::vector<std::string> Visits;
    };
    const TTabCase Cases[] = {
        {"Tab", DesktopKey::Tab, kmNone, {"Second", "Ok", "Cancel", "First", "Second"}},
        {"Shift+Tab", DesktopKey::Backtab, kmShift, {"Cancel", "Ok", "Second", "First", "Cancel"}},
    };
    for (const TTabCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Hosted->FocusControl(First);
        Driver.Pump();
        ASSERT_EQ(FocusedName(), "First");
        std::vector<std::string> Visits;
        for (std::size_t Press = 0; Press < Case.Visits.size(); ++Press) {
            Driver.PressKey(Case.Key, "\t", Case.Modifiers);
            Visits.push_back(FocusedName());
        }
        EXPECT_EQ(Visits, Case.Visits);
    }
}

// The focus entering a form inside another is its activation: WM_ACTIVATE and OnActivate once
// as it enters, WM_ACTIVATE and OnDeactivate once as it leaves, for the host or for another
// window, whose activation the toolkit reports to the host's window as well.
TEST_F(HostedFormTest, FocusEnteringAndLeavingActivatesAndDeactivatesItOnce)
{
    TForm Other(nullptr);
    Other.SetBounds(480, 30, 200, 100);
    auto* OtherEdit = new TEdit(&Other);
    OtherEdit->SetParent(&Other);
    Other.Show();
    Driver.Pump();
    struct TActivationCase {
        const char* Name;
        bool ByClick;
        TWinControl* Away;
    };
    const TActivationCase Cases[] = {
        {"clicked, from the host", true, HostEdit},
        {"focused from code, from the host", false, HostEdit},
        {"focused from code, from another window", false, OtherEdit},
    };
    const std::vector<std::string> Activated{"OnActivate", "message active"};
    const std::vector<std::string> Deactivated{"OnDeactivate", "message inactive"};
    auto Sorted = [](std::vector<std::string> Lines) {
        std::sort(Lines.begin(), Lines.end());
        return Lines;
    };
    auto FocusAway = [](TWinControl* Away) {
        GetParentForm(Away)->FocusControl(Away);
    };
    for (const TActivationCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Host->FocusControl(HostEdit);
        FocusAway(Case.Away);
        Driver.Pump();
        Journal.clear();
        if (Case.ByClick)
            Driver.ClickControl(Second);
        else
            Hosted->FocusControl(Second);
        Driver.Pump();
        ASSERT_TRUE(Second->Focused());
        EXPECT_EQ(Sorted(Journal), Activated);
        EXPECT_TRUE(Hosted->Active());
        Journal.clear();
        if (Case.ByClick)
            Driver.ClickControl(Case.Away);
        else
            FocusAway(Case.Away);
        Driver.Pump();
        ASSERT_TRUE(Case.Away->Focused());
        EXPECT_EQ(Sorted(Journal), Deactivated);
        EXPECT_FALSE(Hosted->Active());
    }
}

// Esc and Enter that no control takes go to the cancel and default buttons of the form they
// were typed in, never on to the host's, as between two windows.
TEST_F(HostedFormTest, EscAndEnterClickTheButtonsOfTheFormTheyAreTypedIn)
{
    struct TKeyCase {
        const char* Name;
        bool InHost;
        bool HostedButtons;
        int Key;
        const char* Text;
        std::vector<std::string> Clicked;
    };
    const TKeyCase Cases[] = {
        {"Esc in the hosted form", false, true, DesktopKey::Escape, "\x1b", {"Cancel"}},
        {"Enter in the hosted form", false, true, DesktopKey::Return, "\r", {"Ok"}},
        {"Esc in a hosted form without a cancel button", false, false, DesktopKey::Escape, "\x1b", {}},
        {"Enter in a hosted form without a default button", false, false, DesktopKey::Return, "\r", {}},
        {"Esc in the host", true, true, DesktopKey::Escape, "\x1b", {"HostCancel"}},
        {"Enter in the host", true, true, DesktopKey::Return, "\r", {"HostOk"}},
    };
    for (const TKeyCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Ok->SetDefault(Case.HostedButtons);
        Cancel->SetCancel(Case.HostedButtons);
        if (Case.InHost)
            Host->FocusControl(HostEdit);
        else
            Hosted->FocusControl(Second);
        Driver.Pump();
        Clicked.clear();
        Driver.PressKey(Case.Key, Case.Text, kmNone);
        EXPECT_EQ(Clicked, Case.Clicked);
    }
}

// The close box closes the form as a window manager's does, through OnClose; the rest of the
// title strip does not.
TEST_F(HostedFormTest, ItsCloseBoxClosesItAndItsCaptionDoesNot)
{
    int Closes = 0;
    Hosted->OnClose = TCloseEvent::FromCallable([&](TObject*, TCloseAction&) { ++Closes; });
    Driver.Click(OnCaption());
    EXPECT_EQ(Closes, 0);
    EXPECT_TRUE(Hosted->Visible());
    Driver.Click(OnCloseBox());
    EXPECT_EQ(Closes, 1);
    EXPECT_FALSE(Hosted->Visible());
    EXPECT_FALSE(TTestDriver::OnScreen(Hosted.get()));
}

// Hidden while the keys are in it, by its Cancel button or from code, the form gives them back
// to the host's control that had them, never to a control of its own that no longer shows.
TEST_F(HostedFormTest, HiddenWithTheKeysItGivesThemBackToTheHost)
{
    struct THideCase {
        const char* Name;
        std::function<void()> Hide;
    };
    Cancel->OnClick = TNotifyEvent::FromCallable([this](TObject*) { Hosted->Close(); });
    const THideCase Cases[] = {
        {"Esc", [this] { Driver.PressKey(DesktopKey::Escape, "\x1b", kmNone); }},
        {"from code", [this] { Hosted->Hide(); }},
    };
    for (const THideCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Host->FocusControl(HostEdit);
        Hosted->Show();
        Hosted->FocusControl(Second);
        Driver.Pump();
        ASSERT_EQ(FocusedName(), "Second");
        Case.Hide();
        Driver.Pump();
        EXPECT_FALSE(Hosted->Visible());
        EXPECT_EQ(FocusedName(), "HostEdit");
        EXPECT_EQ(Screen->ActiveForm(), Host.get());
    }
}

// Dragged by its title strip, the form follows the pointer, and stops at the host's edges.
TEST_F(HostedFormTest, DraggingItsTitleStripMovesItWithinTheHost)
{
    struct TDragCase {
        const char* Name;
        TPoint PointerTo;  // in the host's client area
        TPoint Expected;   // the frame's place there
    };
    const TPoint Start{Hosted->Left(), Hosted->Top()};
    const TPoint Grip{40, Border() + StripHeight() / 2};
    const int Right = Host->ClientWidth(), Bottom = Host->ClientHeight();
    const TDragCase Cases[] = {
        {"a short way", {Start.X + Grip.X + 30, Start.Y + Grip.Y + 20}, {Start.X + 30, Start.Y + 20}},
        {"past the right and bottom edges", {Right - 5, Bottom - 5},
         {Right - Hosted->Width(), Bottom - Hosted->Height()}},
        {"past the left and top edges", {5, 5}, {0, 0}},
    };
    for (const TDragCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Hosted->SetBounds(Start.X, Start.Y, Hosted->Width(), Hosted->Height());
        Driver.Pump();
        const TPoint From = OnFrame(Grip), To = Host->ClientToScreen(Case.PointerTo);
        Driver.MovePointer(From);
        Driver.Press(From);
        Driver.MovePointer(To);
        Driver.Release(To);
        EXPECT_EQ(Spot({Hosted->Left(), Hosted->Top()}), Spot(Case.Expected));
        EXPECT_EQ(Spot(Hosted->ClientToScreen({0, 0})),
                  Spot(Host->ClientToScreen({Hosted->Left() + Border(), Hosted->Top() + Hosted->ClientOrigin().Y})))
            << "the window moved where the form says it is";
    }
}

// Either form may go first. The host's going leaves the form it showed whole, a form of its own
// again and off the screen, so that using it or deleting it then touches nothing freed; and no
// one is left holding a form that is gone as the one under the pointer.
TEST(HostedForms, EitherFormMayBeDestroyedFirst)
{
    struct TTeardownCase {
        const char* Name;
        bool HostFirst;
        bool OwnedByHost;
    };
    const TTeardownCase Cases[] = {
        {"the host first", true, false},
        {"the hosted form first", false, false},
        {"the host, which owns the hosted form", true, true},
    };
    TTestDriver Driver;
    const int FormsBefore = Screen->FormCount();
    for (const TTeardownCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Driver.MovePointer({0, 0});
        auto* Host = new TForm(nullptr);
        Host->SetBounds(40, 30, 420, 320);
        auto* Hosted = new TForm(Case.OwnedByHost ? Host : nullptr);
        Hosted->SetHostForm(Host);
        Hosted->SetBounds(60, 40, 220, 170);
        auto* Edit = new TEdit(Hosted);
        Edit->SetParent(Hosted);
        Host->Show();
        Hosted->Show();
        Driver.Pump();
        Hosted->FocusControl(Edit);
        Driver.MovePointerTo(Hosted, {30, 30});
        ASSERT_EQ(Screen->PointerPlace().Form, Hosted);
        if (Case.HostFirst) {
            delete Host;
            Driver.Pump();
            if (!Case.OwnedByHost) {
                EXPECT_EQ(Hosted->HostForm(), nullptr);
                EXPECT_FALSE(TTestDriver::OnScreen(Hosted)) << "no window of its own pops up as the host goes";
                Hosted->Show();
                Driver.Pump();
                EXPECT_TRUE(TTestDriver::OnScreen(Edit));
                delete Hosted;
            }
        } else {
            delete Hosted;
            Driver.Pump();
            Driver.MovePointerTo(Host, {35, 35});
            EXPECT_EQ(Screen->PointerPlace().Form, Host);
            delete Host;
        }
        Driver.Pump();
        EXPECT_EQ(Screen->FormCount(), FormsBefore);
        EXPECT_EQ(Screen->PointerPlace().Form, nullptr) << "the form under the pointer is gone";
    }
}

namespace {

// Where on the hosted form a press lands, in its frame's coordinates.
enum TPressSpot { psTitleStrip, psLeftBorder, psBottomBorder, psBareClientArea, psLabel, psSecondEdit };

struct TPressCase {
    const char* Name;
    TPressSpot Spot;
    // The hosted form's control that had the keys before they went to the host, or none.
    bool SecondHadThem;
    const char* Expected;
};

}  // namespace

// A press anywhere on the form gives it the keyboard, as a click on a window activates it: on
// its own frame or bare client area, to the control that last had the keys, or the first; the
// keys typed next land there.
TEST_F(HostedFormTest, APressAnywhereOnItGivesTheKeysToItsControl)
{
    const TPressCase Cases[] = {
        {"the title strip, never focused before", psTitleStrip, false, "First"},
        {"the title strip, Second focused before", psTitleStrip, true, "Second"},
        {"the left border", psLeftBorder, true, "Second"},
        {"the bottom border", psBottomBorder, false, "First"},
        {"the bare client area", psBareClientArea, true, "Second"},
        {"a label", psLabel, true, "Second"},
        {"an edit", psSecondEdit, false, "Second"},
    };
    for (const TPressCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        BuildHosted();
        auto* Caption = new TLabel(Hosted.get());
        Caption->SetParent(Hosted.get());
        Caption->SetBounds(100, 10, 80, 16);
        Caption->SetCaption("A label");
        if (Case.SecondHadThem)
            Hosted->FocusControl(Second);
        Host->FocusControl(HostEdit);
        Driver.Pump();
        ASSERT_EQ(FocusedName(), "HostEdit");
        const int Strip = Border() + StripHeight() / 2, ClientTop = Hosted->ClientOrigin().Y;
        const TPoint At = [&]() -> TPoint {
            switch (Case.Spot) {
            case psTitleStrip: return {60, Strip};
            case psLeftBorder: return {Border() / 2, ClientTop + 60};
            case psBottomBorder: return {Hosted->Width() / 2, Hosted->Height() - 1 - Border() / 2};
            case psBareClientArea: return {150, ClientTop + 80};
            case psLabel: return {Border() + 110, ClientTop + 15};
            case psSecondEdit: return {Border() + 20, ClientTop + 50};
            }
            return {};
        }();
        Driver.Click(OnFrame(At));
        EXPECT_EQ(FocusedName(), Case.Expected);
        EXPECT_TRUE(Hosted->Active());
        Driver.Type("kt");
        EXPECT_EQ(TTestDriver::ShownText(std::string(Case.Expected) == "First" ? First : Second), "kt");
        EXPECT_EQ(TTestDriver::ShownText(HostEdit), "") << "no key reaches the host";
        First->SetText("");
        Second->SetText("");
    }
}

namespace {

// A blue form inside the host, shown over the red one's right part.
std::unique_ptr<TForm> Overlapping(TForm* Host, TColor Colour, TRect Where)
{
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetHostForm(Host);
    Form->SetColor(Colour);
    Form->SetBounds(Where.Left, Where.Top, Where.Width(), Where.Height());
    auto* Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(10, 10, 60, 21);
    Form->Show();
    return Form;
}

}  // namespace

// A press on a form covered in part by another brings it to the front, its frame or its
// controls alike; a form kept in front stays above it all the same.
TEST_F(HostedFormTest, APressBringsItToTheFrontOfTheFormsInTheHost)
{
    const TPoint Overlap{Hosted->Left() + 180, Hosted->Top() + 120};  // in the host's client area
    auto Blue = Overlapping(Host.get(), clBlue, Bounds(Hosted->Left() + 150, Hosted->Top() + 60, 150, 140));
    Driver.Pump();
    ASSERT_EQ(Driver.Grab(Host.get())->Pixel(Overlap), clBlue) << "shown later, in front";

    struct TRaiseCase {
        const char* Name;
        std::function<void()> Press;
    };
    const TRaiseCase Cases[] = {
        {"on the title strip", [this] { Driver.Click(OnCaption()); }},
        {"on an edit already focused", [this] { Driver.ClickControl(First); }},
    };
    for (const TRaiseCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Hosted->FocusControl(First);
        Blue->BringToFront();
        Driver.Pump();
        ASSERT_EQ(Driver.Grab(Host.get())->Pixel(Overlap), clBlue);
        Case.Press();
        EXPECT_EQ(Driver.Grab(Host.get())->Pixel(Overlap), clRed);
    }

    Blue->SetKeptInFront(true);
    Blue->BringToFront();
    Driver.Click(OnCaption());
    EXPECT_EQ(Driver.Grab(Host.get())->Pixel(Overlap), clBlue) << "kept in front";
    EXPECT_TRUE(First->Focused()) << "the press still gives the keys";
    Hosted->Hide();
    Hosted->ShowInactive();
    EXPECT_EQ(Driver.Grab(Host.get())->Pixel(Overlap), clBlue) << "kept in front of a form shown after it";
    Blue.reset();
}

// Dragged by its border, the form is resized as a window manager resizes a window: by the edge
// or the corner taken, never below the size its title strip needs;
// the pointer shows the resize cursor over the border and the plain one inside.
TEST_F(HostedFormTest, DraggingItsBorderResizesItWithinTheHost)
{
    struct TResizeCase {
        const char* Name;
        TPoint Grip;  // in the frame's coordinates
        TPoint Step;
        const char* Shape;
        TRect Expected;  // in the host's client area
    };
    const TRect Start = Bounds(60, 40, 220, 170);
    const int W = Start.Width(), H = Start.Height(), Edge = Border() / 2;
    const TResizeCase Cases[] = {
        {"the right edge, wider", {W - 1 - Edge, 90}, {40, 5}, "resize across", Bounds(60, 40, 260, 170)},
        {"the bottom edge, taller", {110, H - 1 - Edge}, {5, 30}, "resize up and down", Bounds(60, 40, 220, 200)},
        {"the left edge, narrower", {Edge, 90}, {30, 0}, "resize across", Bounds(90, 40, 190, 170)},
        {"the top left corner", {Edge, Edge}, {-20, -10}, "resize diagonally", Bounds(40, 30, 240, 180)},
        {"the right edge, to nothing", {W - 1 - Edge, 90}, {-200, 0}, "resize across",
         Bounds(60, 40, 6 * (StripHeight()), 170)},
    };
    for (const TResizeCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Hosted->SetBounds(Start.Left, Start.Top, Start.Width(), Start.Height());
        Driver.Pump();
        const TPoint From = OnFrame(Case.Grip), To{From.X + Case.Step.X, From.Y + Case.Step.Y};
        Driver.MovePointer(OnFrame({110, 90}));
        EXPECT_EQ(TTestDriver::PointerShape(OnFrame({110, 90})), "arrow");
        Driver.MovePointer(From);
        EXPECT_EQ(TTestDriver::PointerShape(From), Case.Shape);
        Driver.Press(From);
        Driver.MovePointer(To);
        Driver.Release(To);
        EXPECT_EQ(Spot({Hosted->Left(), Hosted->Top()}), Spot({Case.Expected.Left, Case.Expected.Top}));
        EXPECT_EQ(Spot({Hosted->Width(), Hosted->Height()}), Spot({Case.Expected.Width(), Case.Expected.Height()}));
        EXPECT_EQ(Hosted->ClientWidth(), Hosted->Width() - 2 * Border()) << "the form learns its new size";
    }
}

// Shown on purpose, the form takes the keyboard, as a window of its own is activated as it
// shows; shown without activating, it leaves the keys where they are. Hidden, it gives them
// back where they came from, also to another form inside the same host.
TEST_F(HostedFormTest, ShownItTakesTheKeysAndHiddenItGivesThemBack)
{
    auto Blue = Overlapping(Host.get(), clBlue, Bounds(300, 20, 100, 80));
    auto* BlueEdit = dynamic_cast<TEdit*>(Blue->Controls(0));
    struct TShowCase {
        const char* Name;
        TWinControl* KeysBefore;
        bool Inactive;
        const char* KeysShown;
        TWinControl* KeysAfter;
    };
    const TShowCase Cases[] = {
        {"shown from the host", HostEdit, false, "First", HostEdit},
        {"shown from another form inside", BlueEdit, false, "First", BlueEdit},
        {"shown without activating", HostEdit, true, "HostEdit", HostEdit},
    };
    for (const TShowCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Hosted->Hide();
        GetParentForm(Case.KeysBefore)->FocusControl(Case.KeysBefore);
        Driver.Pump();
        if (Case.Inactive)
            Hosted->ShowInactive();
        else
            Hosted->Show();
        Driver.Pump();
        EXPECT_EQ(FocusedName(), Case.KeysShown);
        Driver.PressKey(DesktopKey::Escape, "\x1b", kmNone);
        Hosted->Hide();
        Driver.Pump();
        EXPECT_TRUE(Case.KeysAfter->Focused());
    }
    Blue.reset();
}

// Made a form inside another after its controls were laid out, the form keeps its client area
// and its frame grows around it, so the title strip covers none of its controls.
TEST(HostedForms, KeepTheClientAreaTheirControlsWereLaidOutIn)
{
    TTestDriver Driver;
    TForm Host(nullptr);
    Host.SetBounds(40, 30, 620, 520);
    TForm Form(nullptr);
    Form.SetClientWidth(300);
    Form.SetClientHeight(200);
    auto* Bottom = new TButton(&Form);
    Bottom->SetParent(&Form);
    Bottom->SetBounds(110, 170, 75, 25);
    Form.SetHostForm(&Host);
    Host.Show();
    Form.Show();
    Driver.Pump();
    EXPECT_EQ(Form.ClientWidth(), 300);
    EXPECT_EQ(Form.ClientHeight(), 200);
    EXPECT_LE(Bottom->Top() + Bottom->Height(), Form.ClientHeight()) << "the bottom button shows whole";
}

// The title strip is drawn in the active colours exactly while the form counts itself active:
// the keys in it, also given where the compositor keeps the activation of windows to itself and
// another window of the program is active; in the inactive colours while the keys are elsewhere.
TEST_F(HostedFormTest, ItsTitleStripIsDrawnActiveWhileItIsActive)
{
    TForm Other(nullptr);
    Other.SetBounds(480, 30, 200, 100);
    auto* OtherEdit = new TEdit(&Other);
    OtherEdit->SetParent(&Other);
    Other.Show();
    struct TDrawnCase {
        const char* Name;
        TWinControl* From;
        bool CompositorPlaces;
        TWinControl* To;
        bool Active;
    };
    const TDrawnCase Cases[] = {
        {"focused from the host", HostEdit, false, Second, true},
        {"left for the host", Second, false, HostEdit, false},
        {"focused from another window, where the compositor places windows", OtherEdit, true, Second, true},
    };
    auto StripPixel = [this] {
        return Driver.Grab(Host.get())->Pixel({Hosted->Left() + Border() + 2, Hosted->Top() + Border() + 2});
    };
    Driver.Pump();
    Hosted->FocusControl(First);
    Driver.Pump();
    const TColor ActiveColour = StripPixel();
    ASSERT_TRUE(Hosted->Active());
    Host->FocusControl(HostEdit);
    Driver.Pump();
    const TColor InactiveColour = StripPixel();
    ASSERT_NE(ActiveColour, InactiveColour);
    for (const TDrawnCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        GetParentForm(Case.From)->FocusControl(Case.From);
        Driver.Pump();
        Screen->SetCompositorPlacesWindows(Case.CompositorPlaces);
        GetParentForm(Case.To)->FocusControl(Case.To);
        Driver.Pump();
        Screen->SetCompositorPlacesWindows(false);
        EXPECT_EQ(Hosted->Active(), Case.Active);
        EXPECT_EQ(StripPixel(), Case.Active ? ActiveColour : InactiveColour);
    }
}

// A form that keeps its activation message to itself never counts itself active, yet its frame
// shows where the keys are, as a window manager's does: active while they are in it, inactive
// once they have gone back to the host.
TEST_F(HostedFormTest, ItsTitleStripShowsTheKeysInAFormThatKeepsItsActivationToItself)
{
    class TKeepsActivation : public TForm {
    public:
        using TForm::TForm;
        void WndProc(TMessage& Message) override
        {
            if (Message.Msg != WM_ACTIVATE)
                TForm::WndProc(Message);
        }
    };
    TKeepsActivation Keeping(nullptr);
    Keeping.SetHostForm(Host.get());
    Keeping.SetBounds(240, 40, 160, 120);
    auto* Field = Add<TEdit>(&Keeping, "Field", Bounds(10, 10, 80, 21));
    Keeping.Show();
    Driver.Pump();
    auto StripPixel = [&] {
        return Driver.Grab(Host.get())->Pixel({Keeping.Left() + Border() + 2, Keeping.Top() + Border() + 2});
    };
    Hosted->FocusControl(First);
    Driver.Pump();
    const TColor ActiveColour = Driver.Grab(Host.get())->Pixel({Hosted->Left() + Border() + 2, Hosted->Top() + Border() + 2});
    Host->FocusControl(HostEdit);
    Driver.Pump();
    const TColor InactiveColour = StripPixel();
    ASSERT_NE(ActiveColour, InactiveColour);
    Keeping.FocusControl(Field);
    Driver.Pump();
    EXPECT_FALSE(Keeping.Active());
    EXPECT_EQ(StripPixel(), ActiveColour) << "the keys in it";
    Host->FocusControl(HostEdit);
    Driver.Pump();
    EXPECT_EQ(StripPixel(), InactiveColour) << "the keys back in the host";
}

// Hidden in a corner of the host, which then shrinks, the form comes back wholly inside it,
// where its title strip and close box can be reached.
TEST_F(HostedFormTest, ShownAgainAfterItsHostShrankItStandsWhollyInsideIt)
{
    Hosted->SetBounds(Host->ClientWidth() - Hosted->Width(), Host->ClientHeight() - Hosted->Height(),
                      Hosted->Width(), Hosted->Height());
    Hosted->Hide();
    Host->SetBounds(Host->Left(), Host->Top(), 300, 240);
    Driver.Pump();
    Hosted->Show();
    Driver.Pump();
    const TPoint Corner{Hosted->Left(), Hosted->Top()};
    EXPECT_GE(Corner.X, 0) << Spot(Corner);
    EXPECT_GE(Corner.Y, 0) << Spot(Corner);
    EXPECT_LE(Corner.X + Hosted->Width(), Host->ClientWidth()) << Spot(Corner);
    EXPECT_LE(Corner.Y + Hosted->Height(), Host->ClientHeight()) << Spot(Corner);
}
