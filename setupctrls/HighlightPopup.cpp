// HighlightPopup.cpp: the circle's popup operations: building, placing and showing the
// group's popup, following the pointer while it is open, and closing it.
//
// States of a linked group and its popup (the contract these operations keep):
//
//   state    popup                pinned  close-on-leave  circles  menu entry
//   Closed   not built, or hidden any     false           unlit    unchecked
//   Open     visible              false   false           lit      unchecked
//   Held     visible              true    true            lit      checked
//   Pinned   visible              true    false           lit      checked
//
// A picture that prepares its circles' popups has each group's popup built, hidden, once its
// first frame is out (TBoardImage's WM_PREPAREPOPUPS, PreparePopup); otherwise the first entry
// builds it (ShowPopup). Either way the first showing places it and enters its panel
// (ShowPopupFirstTime).
//
// An Open popup may be travelled to: the pointer has left the circle and moves inside the
// triangle from where it left to the popup's nearer corners (TPopupTravel).
//
//   event                              transition                         made by
//   pointer enters a circle            Closed -> Open: shown without      PointerEntered, ShowPopup,
//                                      activation; at the first showing   ShowPopupFirstTime
//                                      the panel is entered, unfocused
//   pointer moves into the popup's     Open -> Held, no focus taken       FollowPointer, Hold
//   frame (or leaves a circle into it)
//   pointer leaves a circle toward     Open -> Open, travelling           PointerLeft, FollowPointer
//   the popup, inside the triangle
//   pointer back on a circle           travelling Open -> Open            FollowPointer
//   pointer leaves the triangle, or    Open -> Closed                     FollowPointer,
//   half a second without getting                                         TravelTimerTick
//   nearer, or leaves a circle
//   elsewhere (the desktop included)
//   pointer leaves the popup's frame   Held -> Closed                     TPopupForm::WndProc,
//   (the desktop included)                                                FollowPointer
//   click on a circle, its menu        Closed, Open, Held, Pinned ->      Click, MenuClick (HighlightMenu),
//   entry, Previous or Next, the tour  Pinned; activated, focus on the    BoardImage's WM_STARTTOUR,
//                                      panel's first control              Pin, PinOwnPopup
//   Done, Esc, close box, any close    Open, Held, Pinned -> Closed       DoneClick, PopupClose
//   Previous or Next                   the next group Pinned first; this  WalkMenu (HighlightMenu),
//                                      one Closed once the focus has left CloseAfterWalk, EndWalk
//                                      it, or after a moment
//
// A checked menu entry closes instead (MenuClick); the tour leaves a Held popup alone.
#include <algorithm>
#include <limits>

#include "platform/core/Placement.h"
#include "platform/widgets/UtilityWindow.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"

namespace {

constexpr int MinimumWidth = 194;
constexpr int MinimumHeight = 122;
constexpr int PanelFreeWidth = 194;
constexpr int PanelFreeHeight = 141;  // a 58-pixel text box, the button row and the status bar
constexpr int DefaultMemoHeight = 58;
constexpr int ButtonWidth = 58;
constexpr int ButtonHeight = 25;
constexpr int StatusHeight = 19;
constexpr int PictureGap = 38;
// How long a pointer on its way to the popup may go without getting nearer.
constexpr unsigned TravelPatience = 500;
constexpr std::uintptr_t TravelTimerId = 1;
// How long a popup walked from waits to lose the focus before it closes anyway, for a window
// manager that never moves the focus to the next one.
constexpr unsigned WalkPatience = 300;
constexpr std::uintptr_t WalkTimerId = 2;

TButton* AddButton(TPopupForm* Popup, const char* Name, const char* Caption, TRect Where, TAnchors Anchors,
                   TNotifyEvent Click)
{
    auto* Button = new TButton(Popup);
    Button->SetName(Name);
    Button->SetCaption(Caption);
    Button->SetBounds(Where.Left, Where.Top, Where.Width(), Where.Height());
    Button->SetParent(Popup);
    Button->SetAnchors(Anchors);
    Button->OnClick = std::move(Click);
    return Button;
}

// A screen reader announces a field by its label; a panel's edit or list that no label names
// is named after what the whole popup sets, its title.
void NameUnlabelledFields(TRadioPanel* Panel, const std::string& Title)
{
    for (int Index = 0; Index < Panel->ControlCount(); ++Index) {
        TControl* Control = Panel->Controls(Index);
        const bool Field = dynamic_cast<TEdit*>(Control) != nullptr || dynamic_cast<TComboBox*>(Control) != nullptr;
        if (Field && Control->AccessibleName().empty())
            Control->SetAccessibleName(Title);
    }
}

// The first control the keyboard reaches among the container's children: the lowest tab order
// among those that take the focus, then child order; a container without a tab stop of its own
// offers its first.
TWinControl* FirstTabStop(const TWinControl* Container)
{
    TWinControl* First = nullptr;
    int FirstRank = 0;
    for (int Index = 0; Index < Container->ControlCount(); ++Index) {
        auto* Child = dynamic_cast<TWinControl*>(Container->Controls(Index));
        if (Child == nullptr || !Child->CanFocus())
            continue;
        TWinControl* Candidate = Child->TabStop() ? Child : FirstTabStop(Child);
        const int Rank = Child->TabOrder() < 0 ? std::numeric_limits<int>::max() : Child->TabOrder();
        if (Candidate != nullptr && (First == nullptr || Rank < FirstRank)) {
            First = Candidate;
            FirstRank = Rank;
        }
    }
    return First;
}

}  // namespace

TWinControl* TBoardHighlight::FirstPopupControl() const
{
    const bool HasPanel = FRadioPanel != nullptr && FRadioPanel->Parent() == FPopup;
    TWinControl* First = HasPanel ? FirstTabStop(FPopup) : nullptr;
    return First != nullptr ? First : dynamic_cast<TWinControl*>(FPopup->FindComponent("DoneButton"));
}

// A popup that shows on a hover follows the pointer from now on, and never takes the keyboard
// from the window where the user is typing.
void TBoardHighlight::ShowPopup()
{
    if (FPopup == nullptr) {
        // A linked circle built the group's popup already; it is shown through the relayed
        // entry. Asked of the group itself, not of every form's caption and tag, which a circle
        // of another group with the same caption shown ("A&B" beside "AB") would match.
        if (GroupHasPopup())
            return;
        BuildPopup();
    }
    if (!FPopupShownBefore) {
        ShowPopupFirstTime();
        return;
    }
    if (!FPopup->Visible())
        FPinned = false;
    FPopup->ShowInactive();
    EndTravel();
    Screen->OnPointerMove = TEvent<void(TPoint)>(this, &TBoardHighlight::FollowPointer);
}

bool TBoardHighlight::GroupHasPopup() const
{
    for (const TBoardHighlight* Linked : LinkedCircles())
        if (Linked->FPopup != nullptr)
            return true;
    return false;
}

// Built ahead, while the program is idle, so that the first hover only places and shows the
// popup; it stays hidden, with its panel still to be entered at its first showing.
void TBoardHighlight::PreparePopup()
{
    if (!FCreatePopup || FPopup != nullptr || GroupHasPopup())
        return;
    BuildPopup();
    FPopup->PrepareShowing();
}

void TBoardHighlight::BuildPopup()
{
    auto* Popup = new TPopupForm(this);
    FPopup = Popup;
    FPopupShownBefore = false;
    Popup->SetHighlight(this);
    Popup->SetAutoScroll(false);
    Popup->SetBorderStyle(bsSizeToolWin);
    Popup->SetFormStyle(fsStayOnTop);
    FPinned = false;

    TRadioPanel* Panel = FRadioPanel;
    int MemoHeight = DefaultMemoHeight;
    // Where the panel is stored on the main window, which places the popup when it first shows.
    FPanelHome = Panel != nullptr ? TPoint{Panel->Left(), Panel->Top()} : TPoint{0, 0};
    if (Panel != nullptr) {
        MemoHeight = Panel->MemoHeight();
        Popup->OnActivate = Panel->OnActivate;
        Popup->OnDeactivate = Panel->OnDeactivate;
        Popup->OnShow = Panel->OnPopupShow;
        Panel->SetBounds(0, 0, Panel->Width(), Panel->Height());
        Panel->SetVisible(true);
        Popup->SetClientWidth(Panel->Width());
        Popup->SetClientHeight(Panel->Height() + MemoHeight + 51);
        Panel->SetParent(Popup);
        Panel->SetAnchors(Panel->FinalAnchors());
        Panel->SetInPopup();
        NameUnlabelledFields(Panel, FPlainTitle);
    } else {
        Popup->SetBounds(Popup->Left(), Popup->Top(), PanelFreeWidth, PanelFreeHeight);
    }

    Popup->SetCaption(FPlainTitle);
    const int OuterWidth = std::max(MinimumWidth, Popup->Width());
    const int OuterHeight = std::max(MinimumHeight, Popup->Height());
    Popup->SetBounds(Popup->Left(), Popup->Top(), OuterWidth, OuterHeight);
    Popup->Constraints()->SetMinWidth(OuterWidth);
    Popup->Constraints()->SetMinHeight(OuterHeight);
    Popup->SetTag(FHighlightType);
    Popup->SetPosition(poDesigned);
    Popup->OnClose = TCloseEvent(this, &TBoardHighlight::PopupClose);
    AddPopupChildren(Popup, MemoHeight, Panel != nullptr ? Panel->Lines() : nullptr);
}

void TBoardHighlight::ShowPopupFirstTime()
{
    TPopupForm* Popup = FPopup;
    const bool HasPanel = FRadioPanel != nullptr && FRadioPanel->Parent() == Popup;
    // Where the panel is stored on the main window, shifted by as much as the picture has moved
    // since its first paint; without a panel, just below the picture.
    TWinControl* Board = Parent();
    const int BoardLeft = Board ? Board->Left() : 0, BoardTop = Board ? Board->Top() : 0;
    int Left = BoardLeft, Top = BoardTop;
    auto* Picture = ExactlyAs<TBoardImage>(Board);
    if (HasPanel && Picture != nullptr) {
        Left = BoardLeft - (Picture->DesignLeft() - FPanelHome.X);
        Top = BoardTop - (Picture->DesignTop() - FPanelHome.Y);
    } else if (!HasPanel) {
        Top = BoardTop + (Board ? Board->Height() : 0) + PictureGap;
    }
    // The places above are in the client coordinates of the picture's window, which need not
    // sit at the screen's origin; the popup is a window of its own.
    const TPoint Origin = Board != nullptr && Board->Parent() != nullptr ? Board->Parent()->ClientToScreen({0, 0})
                                                                         : TPoint{0, 0};
    // On the usable area of the screen that holds the circle, wherever that screen lies.
    const TRect Area = Screen->WorkAreaAt(ClientToScreen({Width() / 2, Height() / 2}));
    const TPoint Place = ClampToArea(Bounds(Origin.X + Left, Origin.Y + Top, Popup->Width(), Popup->Height()), Area);
    Popup->SetBounds(Place.X, Place.Y, Popup->Width(), Popup->Height());

    FPinned = false;
    FPopupShownBefore = true;
    Popup->ShowInactive();
    // The panel's OnEnter runs now, before anything in the panel can be reached; entering it
    // moves no focus, so a popup shown on a hover takes the keyboard from no one.
    auto* Done = dynamic_cast<TWinControl*>(Popup->FindComponent("DoneButton"));
    Popup->EnterControl(HasPanel ? static_cast<TWinControl*>(FRadioPanel) : Done);
    Screen->OnPointerMove = TEvent<void(TPoint)>(this, &TBoardHighlight::FollowPointer);
}

// The status bar, the three buttons and the text box, laid out from the popup's client size
// and anchored so that resizing lets the text box grow and keeps the buttons in their places.
void TBoardHighlight::AddPopupChildren(TPopupForm* Popup, int MemoHeight, const TStrings* Lines)
{
    const int ClientWidth = Popup->ClientWidth(), ClientHeight = Popup->ClientHeight();
    auto* Status = new TStatusBar(Popup);
    Status->SetName("PopupStatus");
    Status->SetAlign(alNone);
    Status->SetBounds(0, ClientHeight - StatusHeight, ClientWidth, StatusHeight);
    Status->SetParent(Popup);
    Status->SetAnchors(akLeft | akRight | akBottom);
    Status->AddPanel().Bevel = pbNone;
    Popup->PopupStatus = Status;
    const int ButtonTop = ClientHeight - 44;
    AddButton(Popup, "PreviousButton", "Previous", Bounds(6, ButtonTop, ButtonWidth, ButtonHeight), akLeft | akBottom,
              TNotifyEvent(this, &TBoardHighlight::PreviousClick));
    AddButton(Popup, "NextButton", "Next", Bounds((ClientWidth - ButtonWidth) / 2, ButtonTop, ButtonWidth, ButtonHeight),
              akBottom, TNotifyEvent(this, &TBoardHighlight::NextClick));
    TButton* Done = AddButton(Popup, "DoneButton", "Done",
                              Bounds(ClientWidth - 64, ButtonTop, ButtonWidth, ButtonHeight), akRight | akBottom,
                              TNotifyEvent(this, &TBoardHighlight::DoneClick));
    // Esc in the popup means Done.
    Done->SetCancel(true);
    auto* Memo = new TMemo(Popup);
    Memo->SetName("StatusMemo");
    Memo->SetBounds(6, ClientHeight - 50 - MemoHeight, ClientWidth - 12, MemoHeight);
    Memo->SetParent(Popup);
    Memo->SetAnchors(akLeft | akTop | akRight | akBottom);
    Memo->SetReadOnly(true);
    Memo->SetScrollBars(ssVertical);
    Memo->SetAccessibleName(FPlainTitle);
    Memo->SetAccessibleDescription("Explanation of " + FPlainTitle);
    if (Lines != nullptr)
        Memo->SetLines(*Lines);
}

void TBoardHighlight::PopupClose(TObject*, TCloseAction&)
{
    EndTravel();
    StopFollowing();
    SetMenuChecked(false);
    if (FPopup != nullptr)
        FPopup->SetCloseOnLeave(false);
    Unlight();
    for (TBoardHighlight* Linked : LinkedCircles())
        Linked->Unlight();
    if (FRadioPanel != nullptr)
        FRadioPanel->OnPopupClose(FRadioPanel);
}

void TBoardHighlight::DoneClick(TObject*)
{
    if (FPopup != nullptr)
        FPopup->Close();
}

void TBoardHighlight::FollowPointer(TPoint Position)
{
    if (FPopup == nullptr || !FPopup->Visible() || (FPinned && !FPopup->CloseOnLeave())) {
        EndTravel();
        StopFollowing();
        return;
    }
    // The frame counts as the popup's, its left and top edges inside and its right and bottom
    // edges outside; where the popup covers a circle, the pointer is on the popup.
    if (FPopup->BoundsRect().Contains(Position)) {
        EndTravel();
        if (!FPinned)
            Hold();
        return;
    }
    if (OverGroupCircle(Position)) {
        EndTravel();
        FLastOnCircle = Position;
        return;
    }
    if (FPopup->CloseOnLeave()) {
        FPopup->Close();
        return;
    }
    if (!FTravel) {
        FTravel.emplace(FLastOnCircle, FPopup->BoundsRect());
        StartTimer(TravelTimerId, TravelPatience);
    }
    if (!FTravel->Contains(Position)) {
        FPopup->Close();
        return;
    }
    if (FTravel->Progresses(Position))
        StartTimer(TravelTimerId, TravelPatience);
}

// Starts, or starts again, one of the circle's timers, on a timer window made when first needed.
void TBoardHighlight::StartTimer(std::uintptr_t Id, unsigned Milliseconds)
{
    if (FTimerWindow == nullptr)
        FTimerWindow = AllocateHWnd(TWndMethod(this, &TBoardHighlight::TimerTick));
    SetTimer(FTimerWindow, Id, Milliseconds);
}

void TBoardHighlight::CloseAfterWalk()
{
    if (FPopup == nullptr || !FPopup->Visible())
        return;
    if (!FPopupActive) {
        FPopup->Close();
        return;
    }
    FClosingAfterWalk = true;
    StartTimer(WalkTimerId, WalkPatience);
}

void TBoardHighlight::EndWalk()
{
    if (!FClosingAfterWalk)
        return;
    FClosingAfterWalk = false;
    KillTimer(FTimerWindow, WalkTimerId);
    if (FPopup != nullptr && FPopup->Visible())
        FPopup->Close();
}

void TBoardHighlight::TimerTick(TMessage& Message)
{
    if (Message.Msg != WM_TIMER)
        return;
    if (Message.WParam == WalkTimerId)
        EndWalk();
    else
        TravelTimerTick();
}

// The pointer has stopped on its way: the popup closes unless the pointer has reached it or
// gone back to a circle, where following goes on as usual.
void TBoardHighlight::TravelTimerTick()
{
    const bool WasTravelling = Travelling();
    EndTravel();
    const TPoint Position = Screen->CursorPos();
    if (WasTravelling && FPopup != nullptr && FPopup->Visible() && !FPinned &&
        !FPopup->BoundsRect().Contains(Position) && !OverGroupCircle(Position))
        FPopup->Close();
    else
        FollowPointer(Position);
}

void TBoardHighlight::EndTravel()
{
    FTravel.reset();
    if (FTimerWindow != nullptr)
        KillTimer(FTimerWindow, TravelTimerId);
}

void TBoardHighlight::StopFollowing()
{
    if (Screen->OnPointerMove.Data() == this)
        Screen->OnPointerMove.Clear();
}

void TBoardHighlight::Hold()
{
    FPopup->SetCloseOnLeave(true);
    FPinned = true;
    SetMenuChecked(true);
}

bool TBoardHighlight::OverGroupCircle(TPoint Position) const
{
    for (const TBoardHighlight* Linked : LinkedCircles()) {
        const TPoint Corner = Linked->ClientToScreen({0, 0});
        if (Bounds(Corner.X, Corner.Y, Linked->Width(), Linked->Height()).Contains(Position))
            return true;
    }
    return false;
}
