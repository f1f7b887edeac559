// The popup window a circle builds: its size and children, where it is placed and how it is
// held on the screen, how it resizes, its activation, and the panel's first OnEnter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/testing/TestDriver.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/controls/PopupForm.h"
#include "setupctrls/controls/RadioPanel.h"

namespace {

// A board picture that does not centre itself, so its first position is where it stays, and
// one circle over it. The panel, when there is one, is 203 x 153 like the base-address panel.
class PopupTest : public testing::Test {
protected:
    void SetUp() override
    {
        Driver.MovePointer({0, 0});
        MakeWindow(false);
    }
    // The window, shown. A picture that prepares its popups gets the circle's panel before its
    // first paint, as a stored layout gives it.
    void MakeWindow(bool PreparePopups)
    {
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 700, 500);
        Board = new TBoardImage(Form);
        Board->SetCenterOnForm(false);
        Board->SetPreparePopups(PreparePopups);
        Board->SetBounds(100, 50, 300, 200);
        Board->SetParent(Form);
        Circle = new TBoardHighlight(Form);
        Circle->SetTitle("&Base Address");
        Circle->SetBounds(20, 20, 40, 40);
        Circle->SetParent(Board);
        Panel = new TRadioPanel(Form);
        Panel->SetParent(Form);
        Panel->SetBounds(450, 30, 203, 153);
        Panel->Lines()->Add("One line of text.");
        Panel->OnEnter = TNotifyEvent::FromCallable([this](TObject*) { ++Entries; });
        if (PreparePopups)
            Circle->SetRadioPanel(Panel);
        Form->Show();
        Driver.Pump();
    }
    void TearDown() override
    {
        EXPECT_TRUE(Driver.MessageBoxes().empty()) << "no error box";
        delete Form;
    }

    // The pointer comes onto the circle and rests there, until the popup shows.
    TPopupForm* Open()
    {
        Circle->Perform(CM_MOUSEENTER, 0, 0);
        Driver.ElapseTimers();
        return Circle->Popup();
    }
    TControl* Child(const char* Name) const { return dynamic_cast<TControl*>(Circle->Popup()->FindComponent(Name)); }

    TTestDriver Driver;
    TForm* Form{nullptr};
    TBoardImage* Board{nullptr};
    TBoardHighlight* Circle{nullptr};
    TRadioPanel* Panel{nullptr};
    int Entries{0};
};

struct TChildCase {
    const char* Name;
    TRect Expected;
};

const TChildCase PanelPopupChildren[] = {
    {"StatusMemo", Bounds(6, 154, 191, 58)},
    {"PreviousButton", Bounds(6, 218, 58, 25)},
    {"NextButton", Bounds(72, 218, 58, 25)},
    {"DoneButton", Bounds(139, 218, 58, 25)},
    {"PopupStatus", Bounds(0, 243, 203, 19)},
};

}  // namespace

TEST_F(PopupTest, PanelPopupStacksPanelTextButtonsAndStatusBar)
{
    Circle->SetRadioPanel(Panel);
    TPopupForm* Popup = Open();
    ASSERT_NE(Popup, nullptr);
    EXPECT_EQ(Popup->Caption(), "Base Address");
    EXPECT_EQ(Popup->Tag(), htSettings);
    EXPECT_EQ(Popup->BorderStyle(), bsSizeToolWin);
    EXPECT_EQ(Popup->FormStyle(), fsStayOnTop);
    EXPECT_EQ(TTestDriver::TitleBarButtons(Popup), "close");
    EXPECT_EQ(Popup->ClientWidth(), 203);
    EXPECT_EQ(Popup->ClientHeight(), 262);
    EXPECT_EQ(Panel->Parent(), Popup);
    EXPECT_EQ(Panel->BoundsRect(), Bounds(0, 0, 203, 153));
    EXPECT_TRUE(Panel->Visible());
    EXPECT_TRUE(Panel->InPopup());
    for (const TChildCase& Case : PanelPopupChildren) {
        SCOPED_TRACE(Case.Name);
        TControl* Control = Child(Case.Name);
        ASSERT_NE(Control, nullptr);
        EXPECT_EQ(Control->Parent(), Popup);
        EXPECT_EQ(Control->BoundsRect(), Case.Expected);
    }
    auto* Memo = dynamic_cast<TMemo*>(Child("StatusMemo"));
    EXPECT_TRUE(Memo->ReadOnly());
    EXPECT_EQ(Memo->ScrollBars(), ssVertical);
    EXPECT_EQ(Memo->Text(), "One line of text.");
    EXPECT_EQ(Popup->PopupStatus, Child("PopupStatus"));
    EXPECT_EQ(Popup->Constraints()->MinWidth(), Popup->Width());
    EXPECT_EQ(Popup->Constraints()->MinHeight(), Popup->Height());
}

TEST_F(PopupTest, PanelPopupGoesWhereThePanelIsStoredShiftedWithThePicture)
{
    ASSERT_EQ(Board->DesignLeft(), 100);
    ASSERT_EQ(Board->DesignTop(), 50);
    Board->SetBounds(130, 70, 300, 200);  // as if the picture had centred itself since
    Circle->SetRadioPanel(Panel);
    TPopupForm* Popup = Open();
    const TPoint Origin = Form->ClientToScreen({0, 0});
    EXPECT_EQ(Popup->Left(), Origin.X + 450 + 30);
    EXPECT_EQ(Popup->Top(), Origin.Y + 30 + 20);
}

TEST_F(PopupTest, PopupsStayBesideThePictureWhereverItsWindowIs)
{
    Form->SetBounds(60, 40, 700, 500);
    Driver.Pump();
    const TPoint Origin = Form->ClientToScreen({0, 0});
    ASSERT_GE(Origin.X, 60);
    ASSERT_GE(Origin.Y, 40);
    Circle->SetRadioPanel(Panel);
    TPopupForm* Popup = Open();
    EXPECT_EQ(Popup->Left(), Origin.X + 450);
    EXPECT_EQ(Popup->Top(), Origin.Y + 30);
}

TEST_F(PopupTest, WithoutAPanelDoneHasTheFocusBelowThePicture)
{
    TPopupForm* Popup = Open();
    ASSERT_NE(Popup, nullptr);
    EXPECT_EQ(Popup->Width(), 194);
    EXPECT_EQ(Popup->Height(), 141);
    const TPoint Origin = Form->ClientToScreen({0, 0});
    EXPECT_EQ(Popup->Left(), Origin.X + Board->Left());
    EXPECT_EQ(Popup->Top(), Origin.Y + Board->Top() + Board->Height() + 38);
    // A hover takes no focus; pinned, a popup without a panel focuses Done.
    EXPECT_FALSE(Popup->Active());
    Circle->Pin();
    Driver.Pump();
    EXPECT_EQ(Popup->ActiveControl(), Child("DoneButton"));
    EXPECT_TRUE(dynamic_cast<TMemo*>(Child("StatusMemo"))->Lines()->Count() == 0);
    EXPECT_EQ(Panel->Parent(), Form) << "a panel nobody named stays where it is";
}

// A popup opens beside the picture as the picture stands at that opening, wherever the picture or
// its window has gone since; one the user has moved opens where it was put beside the picture,
// gone as far as the picture went.
TEST_F(PopupTest, EachOpeningFollowsThePictureUnlessTheUserMovedThePopup)
{
    Circle->SetRadioPanel(Panel);
    TPopupForm* Popup = Open();
    const TRect First = Popup->BoundsRect();
    Popup->Close();

    Board->SetBounds(Board->Left() + 50, Board->Top() + 30, Board->Width(), Board->Height());
    Open();
    EXPECT_EQ(Popup->Left(), First.Left + 50) << "the picture moved in its window";
    EXPECT_EQ(Popup->Top(), First.Top + 30);
    Popup->Close();

    Form->SetBounds(Form->Left() + 12, Form->Top() + 7, Form->Width(), Form->Height());
    Driver.Pump();
    Open();
    EXPECT_EQ(Popup->Left(), First.Left + 62) << "the window moved on the screen";
    EXPECT_EQ(Popup->Top(), First.Top + 37);

    Driver.DragWindow(Popup, {-90, 40});
    const TPoint Put{Popup->Left(), Popup->Top()};
    EXPECT_EQ(Put, (TPoint{First.Left + 62 - 90, First.Top + 37 + 40}));
    Popup->Close();
    Board->SetBounds(Board->Left() - 50, Board->Top() - 30, Board->Width(), Board->Height());
    Open();
    EXPECT_EQ((TPoint{Popup->Left(), Popup->Top()}), (TPoint{Put.X - 50, Put.Y - 30}))
        << "moved by the user, it keeps its place beside the picture";
}

TEST_F(PopupTest, ClampedToEachScreenEdge)
{
    struct TClampCase {
        const char* Name;
        TPoint Stored;
        bool AtLeftEdge;  // else the right edge touches the screen's
        bool AtTopEdge;   // else the bottom edge does
    };
    const int SW = Screen->Width(), SH = Screen->Height();
    // The circles stand at the picture's lower right, clear of the popup at either corner of the
    // screen, so that no circle moves it further.
    Circle->SetBounds(250, 100, 40, 40);
    const TClampCase Cases[] = {
        {"Left and Top edges", {-40, -25}, true, true},
        {"Right and Bottom edges", {SW - 20, SH - 30}, false, false},
    };
    for (const TClampCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        auto* Own = new TBoardHighlight(Form);
        Own->SetTitle(Case.Name);
        Own->SetBounds(250, 150, 40, 40);
        Own->SetParent(Board);
        auto* OwnPanel = new TRadioPanel(Form);
        OwnPanel->SetParent(Form);
        OwnPanel->SetBounds(Case.Stored.X, Case.Stored.Y, 203, 153);
        Own->SetRadioPanel(OwnPanel);
        Own->Perform(CM_MOUSEENTER, 0, 0);
        Driver.ElapseTimers();
        TPopupForm* Popup = Own->Popup();
        ASSERT_NE(Popup, nullptr);
        EXPECT_EQ(Popup->Left(), Case.AtLeftEdge ? 0 : SW - Popup->Width());
        EXPECT_EQ(Popup->Top(), Case.AtTopEdge ? 0 : SH - Popup->Height());
        EXPECT_EQ(Driver.ShownFrame(Popup), Popup->BoundsRect()) << "the frame, title bar included, is on the screen";
    }
}

TEST_F(PopupTest, LeavingTheCircleHoldsThePopupOnlyWithThePointerInsideItsFrame)
{
    struct TEdgeCase {
        const char* Name;
        int X, Y;  // offsets from the popup's left and top, negative from its right and bottom
        bool Held;
    };
    const TEdgeCase Cases[] = {
        {"top-left corner is inside", 0, 0, true},
        {"last column and row are inside", -1, -1, true},
        {"the right edge is outside", -0x10000, 5, false},
        {"the bottom edge is outside", 5, -0x10000, false},
    };
    Circle->SetRadioPanel(Panel);
    for (const TEdgeCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TPopupForm* Popup = Open();
        ASSERT_TRUE(Popup->Visible());
        const TRect Frame = Popup->BoundsRect();
        auto Along = [](int Offset, int Near, int Far) {
            return Offset == -0x10000 ? Far : Offset < 0 ? Far + Offset : Near + Offset;
        };
        Driver.MovePointer({Along(Case.X, Frame.Left, Frame.Right), Along(Case.Y, Frame.Top, Frame.Bottom)});
        Circle->Perform(CM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(Popup->Visible(), Case.Held);
        EXPECT_EQ(Circle->PopupState() == TPopupState::Held, Case.Held);
        Popup->Close();
        Driver.MovePointer({0, 0});
    }
}

// However the popup closes, its panel hears of it once, so what the panel started can end.
TEST_F(PopupTest, EveryCloseTellsThePanel)
{
    Circle->SetRadioPanel(Panel);
    int Closes = 0;
    Panel->OnPopupClose = TNotifyEvent::FromCallable([&](TObject* Sender) {
        EXPECT_EQ(Sender, Panel);
        ++Closes;
    });
    const std::pair<const char*, std::function<void()>> Ways[] = {
        {"Done", [&] { Driver.ClickControl(Child("DoneButton")); }},
        {"close box", [&] { Driver.ClickCloseBox(Circle->Popup()); }},
    };
    for (const auto& [Way, Close] : Ways) {
        SCOPED_TRACE(Way);
        Closes = 0;
        ASSERT_NE(Open(), nullptr);
        Driver.ClickControl(Circle);
        EXPECT_EQ(Closes, 0) << "opening and pinning are no close";
        Close();
        EXPECT_FALSE(Circle->Popup()->Visible());
        EXPECT_EQ(Closes, 1);
    }
}

TEST_F(PopupTest, ResizingKeepsTheButtonRowInItsPlaces)
{
    Circle->SetRadioPanel(Panel);
    TPopupForm* Popup = Open();
    const int Wider = 100, Taller = 60;
    Popup->SetBounds(Popup->Left(), Popup->Top(), Popup->Width() + Wider, Popup->Height() + Taller);
    Driver.Pump();
    const int CW = Popup->ClientWidth(), CH = Popup->ClientHeight();
    ASSERT_EQ(CW, 203 + Wider);
    ASSERT_EQ(CH, 262 + Taller);
    const TChildCase Cases[] = {
        {"StatusMemo", Bounds(6, 154, CW - 12, 58 + Taller)},
        {"PreviousButton", Bounds(6, CH - 44, 58, 25)},
        {"NextButton", Bounds((CW - 58) / 2, CH - 44, 58, 25)},
        {"DoneButton", Bounds(CW - 64, CH - 44, 58, 25)},
        {"PopupStatus", Bounds(0, CH - 19, CW, 19)},
    };
    for (const TChildCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Child(Case.Name)->BoundsRect(), Case.Expected);
    }
}

TEST_F(PopupTest, CannotBeMadeSmallerThanItsFirstSize)
{
    Circle->SetRadioPanel(Panel);
    TPopupForm* Popup = Open();
    const int Width = Popup->Width(), Height = Popup->Height();
    Popup->SetBounds(Popup->Left(), Popup->Top(), Width - 50, Height - 50);
    Driver.Pump();
    EXPECT_EQ(Popup->Width(), Width);
    EXPECT_EQ(Popup->Height(), Height);
    EXPECT_EQ(Popup->ClientHeight(), 262);
}

TEST_F(PopupTest, PanelIsEnteredWhileThePopupIsBeingShown)
{
    Circle->SetRadioPanel(Panel);
    Circle->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(Entries, 0) << "not before the popup shows";
    Driver.ElapseTimers();
    EXPECT_EQ(Entries, 1) << "the tables are filled before the window system activates the popup and it paints";
}

TEST_F(PopupTest, PanelIsEnteredAtTheFirstShowingOnly)
{
    Circle->SetRadioPanel(Panel);
    TPopupForm* Popup = Open();
    EXPECT_EQ(Entries, 1);
    EXPECT_FALSE(Popup->Active()) << "the panel is entered without the popup taking the focus";
    auto* Done = dynamic_cast<TWinControl*>(Child("DoneButton"));
    Done->SetFocus();
    Driver.Pump();
    Panel->SetFocus();
    Driver.Pump();
    EXPECT_EQ(Entries, 2) << "the focus coming back from a button enters again";
    Popup->Close();
    Driver.Pump();
    Circle->Perform(CM_MOUSEENTER, 0, 0);
    Driver.ElapseTimers();
    EXPECT_TRUE(Popup->Visible());
    EXPECT_EQ(Entries, 2) << "showing the popup again does not move the focus into the panel";
}

// A picture that prepares its circles' popups builds each, hidden, once its first frame is out;
// the first hover then places it beside the picture as it stands then and enters the panel.
TEST_F(PopupTest, PreparedPopupIsBuiltHiddenAndFirstShownInItsPlace)
{
    delete Form;
    MakeWindow(true);

    TPopupForm* Popup = Circle->Popup();
    ASSERT_NE(Popup, nullptr) << "built once the first frame was out";
    EXPECT_FALSE(Popup->Visible());
    EXPECT_EQ(Panel->Parent(), Popup);
    EXPECT_EQ(Entries, 0) << "the panel is entered at the first showing, not at building";

    Board->SetBounds(130, 70, 300, 200);  // as if the picture had centred itself since
    EXPECT_EQ(Open(), Popup);
    EXPECT_TRUE(Popup->Visible());
    EXPECT_FALSE(Popup->Active()) << "shown on a hover, without the focus";
    const TPoint Origin = Form->ClientToScreen({0, 0});
    EXPECT_EQ(Popup->Left(), Origin.X + 450 + 30);
    EXPECT_EQ(Popup->Top(), Origin.Y + 30 + 20);
    EXPECT_EQ(Entries, 1);
    EXPECT_TRUE(Circle->Lit());
}

TEST_F(PopupTest, ActivationChangesTheLookButNeverTheActiveForm)
{
    Circle->SetRadioPanel(Panel);
    TPopupForm* Popup = Open();
    Circle->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_FALSE(Circle->PopupActive()) << "a hover shows the popup without activating it";
    Circle->Pin();
    Driver.Pump();
    // Pinning gave the popup the focus, and with it the activation.
    EXPECT_TRUE(Circle->PopupActive());
    EXPECT_FALSE(Popup->Active());
    EXPECT_NE(Screen->ActiveForm(), Popup);
    Form->FocusControl(Board);
    Driver.Pump();
    EXPECT_FALSE(Circle->PopupActive());
    EXPECT_FALSE(Popup->Active());

    Popup->Perform(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(Circle->PopupActive());
    EXPECT_FALSE(Popup->Active()) << "the message is not passed on";
    EXPECT_NE(Screen->ActiveForm(), Popup);
}

TEST_F(PopupTest, PanelActivationHandlersFollowTheFocusBetweenWindows)
{
    int Activations = 0, Deactivations = 0;
    Panel->OnActivate = TNotifyEvent::FromCallable([&](TObject*) { ++Activations; });
    Panel->OnDeactivate = TNotifyEvent::FromCallable([&](TObject*) { ++Deactivations; });
    Circle->SetRadioPanel(Panel);
    Open();
    EXPECT_EQ(Activations, 0) << "a hover shows the popup without activating it";
    Circle->Pin();
    Driver.Pump();
    EXPECT_EQ(Activations, 1);
    Form->FocusControl(Board);
    Driver.Pump();
    EXPECT_EQ(Deactivations, 1);
}
