// HighlightPopup.cpp: the circle's popup operations: building, placing and showing the
// group's popup, feeding its controller what the pointer, the keyboard and the timers do, and
// carrying out each state the controller moves to (PopupController.cpp holds the table).
//
//   state entered   what the circle does
//   Open            places the popup beside the picture and shows it without activation; at
//                   its first showing, enters its panel without moving the focus; follows the
//                   pointer; popups pinned elsewhere stay above it
//   Held            checks the menu entry
//   Pinned          shows the popup if hidden (placed, its group lit), checks the menu entry,
//                   activates it with the focus on its panel's first control; stops following
//   Walking         waits for the focus to leave, or for the walk timer
//   Closed          closes the popup: the menu entry unchecked, the group unlit, the panel told
//
// A picture that prepares its circles' popups has each group's popup built, hidden, once its
// first frame is out (TBoardImage's WM_PREPAREPOPUPS, PreparePopup); otherwise the first entry
// builds it (ShowPopup).
//
// Where the window system places top-level windows by its own rules (Wayland), the popup is
// shown inside the main window, where its place is the program's to choose, and the pointer's
// place comes from the window it is over; nothing compares screen positions across windows.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Placement.h"
#include "platform/widgets/Trace.h"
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
// Between a popup and the pinned one it is placed beside.
constexpr int PopupGap = 8;
// What a title bar holds beside the title: the window's icon, up to three buttons, their margins.
constexpr int TitleBarExtras = 70;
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

// Where the control's client area starts in its form's client area: the places of the control
// and its parents added up, within the one window that shows them all.
TPoint OriginInForm(const TControl* Control)
{
    TPoint Origin{0, 0};
    for (; Control != nullptr && Control->Parent() != nullptr; Control = Control->Parent())
        Origin = {Origin.X + Control->Left(), Origin.Y + Control->Top()};
    return Origin;
}

bool Overlaps(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// The designed place; where it overlaps a pinned popup, the first place beside one, right, left,
// below or above it, that overlaps neither a pinned popup nor a circle; the designed place when
// none is clear. Every place is kept within the area.
TRect ClearPlace(const TRect& Designed, const TRect& Area, const std::vector<TRect>& Pinned,
                 const std::vector<TRect>& Circles)
{
    const int Width = Designed.Width(), Height = Designed.Height();
    auto Within = [&](int Left, int Top) {
        const TPoint Place = ClampToArea(Bounds(Left, Top, Width, Height), Area);
        return Bounds(Place.X, Place.Y, Width, Height);
    };
    auto Misses = [](const TRect& Place, const std::vector<TRect>& Rects) {
        return std::none_of(Rects.begin(), Rects.end(), [&](const TRect& Rect) { return Overlaps(Place, Rect); });
    };
    const TRect First = Within(Designed.Left, Designed.Top);
    if (Misses(First, Pinned))
        return First;
    std::vector<TRect> Candidates;
    for (const TRect& Obstacle : Pinned) {
        Candidates.push_back(Within(Obstacle.Right + PopupGap, Designed.Top));
        Candidates.push_back(Within(Obstacle.Left - PopupGap - Width, Designed.Top));
        Candidates.push_back(Within(Designed.Left, Obstacle.Bottom + PopupGap));
        Candidates.push_back(Within(Designed.Left, Obstacle.Top - PopupGap - Height));
    }
    const auto Found = std::find_if(Candidates.begin(), Candidates.end(), [&](const TRect& Place) {
        return Misses(Place, Pinned) && Misses(Place, Circles);
    });
    return Found != Candidates.end() ? *Found : First;
}

}  // namespace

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

TWinControl* TBoardHighlight::FirstPopupControl() const
{
    const bool HasPanel = FRadioPanel != nullptr && FRadioPanel->Parent() == FPopup;
    TWinControl* First = HasPanel ? FirstTabStop(FPopup) : nullptr;
    return First != nullptr ? First : dynamic_cast<TWinControl*>(FPopup->FindComponent("DoneButton"));
}

// Builds the group's popup on first need; the circle that built it opens it.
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
    TPopupInput Entered = PointerInput(TPopupEvent::CircleEntered, Screen->PointerPlace());
    Entered.Event = TPopupEvent::CircleEntered;
    Feed(Entered);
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
    // A compositor that places windows by its own rules would put the popup anywhere, over the
    // very circle it explains; inside the main window its place is ours.
    if (!Screen->ProgramPlacesWindows())
        Popup->SetHostForm(GetParentForm(this));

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
    // Wide enough that a title bar shows the whole title beside its icon and buttons, in the
    // larger, bolder type title bars use (measured against openbox's).
    const int TitleWidth = Canvas()->TextWidth(FPlainTitle) * 2 + TitleBarExtras;
    const int OuterWidth = std::max({MinimumWidth, Popup->Width(), TitleWidth});
    const int OuterHeight = std::max(MinimumHeight, Popup->Height());
    Popup->SetBounds(Popup->Left(), Popup->Top(), OuterWidth, OuterHeight);
    Popup->Constraints()->SetMinWidth(OuterWidth);
    Popup->Constraints()->SetMinHeight(OuterHeight);
    Popup->SetTag(FHighlightType);
    Popup->SetPosition(poDesigned);
    Popup->OnClose = TCloseEvent(this, &TBoardHighlight::PopupClose);
    AddPopupChildren(Popup, MemoHeight, Panel != nullptr ? Panel->Lines() : nullptr);
}

TRect TBoardHighlight::PopupPlace() const
{
    const bool HasPanel = FRadioPanel != nullptr && FRadioPanel->Parent() == FPopup;
    // Where the panel is stored on the main window, shifted by as much as the picture has moved
    // since its first paint; without a panel, just below the picture.
    TWinControl* Board = Parent();
    TPoint Corner{Board != nullptr ? Board->Left() : 0, Board != nullptr ? Board->Top() : 0};
    auto* Picture = ExactlyAs<TBoardImage>(Board);
    if (HasPanel && Picture != nullptr) {
        Corner.X -= Picture->DesignLeft() - FPanelHome.X;
        Corner.Y -= Picture->DesignTop() - FPanelHome.Y;
    } else if (!HasPanel) {
        Corner.Y += (Board != nullptr ? Board->Height() : 0) + PictureGap;
    }
    // Inside the main window, in its client coordinates and within its client area; a window of
    // its own, on the usable area of the screen that holds the circle, wherever that screen lies.
    TWinControl* Holder = Board != nullptr ? Board->Parent() : nullptr;
    const TCustomForm* Host = FPopup->HostForm();
    const TPoint Origin = Holder == nullptr ? TPoint{0, 0}
                          : Host != nullptr ? OriginInForm(Holder)
                                            : Holder->ClientToScreen({0, 0});
    const TRect Area = Host != nullptr ? TRect{0, 0, Host->ClientWidth(), Host->ClientHeight()}
                                       : Screen->WorkAreaAt(ClientToScreen({Width() / 2, Height() / 2}));
    return ClearPlace(Bounds(Origin.X + Corner.X, Origin.Y + Corner.Y, FPopup->Width(), FPopup->Height()), Area,
                      PinnedPlaces(), CirclePlaces());
}

std::vector<TRect> TBoardHighlight::PinnedPlaces() const
{
    std::vector<TRect> Found;
    for (int Index = 0; Index < Screen->FormCount(); ++Index) {
        auto* Other = dynamic_cast<TPopupForm*>(Screen->Forms(Index));
        if (Other != nullptr && Other != FPopup && Other->Visible() && Other->Highlight() != nullptr &&
            Other->Highlight()->Pinned())
            Found.push_back(Other->BoundsRect());
    }
    return Found;
}

std::vector<TRect> TBoardHighlight::CirclePlaces() const
{
    std::vector<TRect> Found;
    const bool Hosted = FPopup->HostForm() != nullptr;
    for (int Index = 0; Parent() != nullptr && Index < Parent()->ControlCount(); ++Index) {
        const TControl* Circle = ExactlyAs<TBoardHighlight>(Parent()->Controls(Index));
        if (Circle == nullptr)
            continue;
        const TPoint Corner = Hosted ? OriginInForm(Circle) : Circle->ClientToScreen({0, 0});
        Found.push_back(Bounds(Corner.X, Corner.Y, Circle->Width(), Circle->Height()));
    }
    return Found;
}

void TBoardHighlight::ShowPlaced()
{
    TPopupForm* Popup = FPopup;
    // A popup the user has moved stays where it was put; any other opens beside the picture as
    // the picture stands now.
    const TRect Place = FPopupShownBefore && Popup->MovedByUser() ? Popup->BoundsRect() : PopupPlace();
    if (Place != Popup->BoundsRect())
        Popup->SetBounds(Place.Left, Place.Top, Place.Width(), Place.Height());
    // The controller sees the place in the picture's coordinates, where the pointer's moves on
    // the picture arrive: for a popup inside the main window, from the window's own layout.
    const TPoint Picture = Popup->HostForm() != nullptr ? OriginInForm(Parent()) : Parent()->ClientToScreen({0, 0});
    FController.SetPopupPlace(Bounds(Place.Left - Picture.X, Place.Top - Picture.Y, Place.Width(), Place.Height()));
    Popup->ShowInactive();
    TracePlace();
    if (FPopupShownBefore)
        return;
    FPopupShownBefore = true;
    // The panel's OnEnter runs now, before anything in the panel can be reached; entering it
    // moves no focus, so a popup shown on a hover takes the keyboard from no one.
    const bool HasPanel = FRadioPanel != nullptr && FRadioPanel->Parent() == Popup;
    auto* Done = dynamic_cast<TWinControl*>(Popup->FindComponent("DoneButton"));
    Popup->EnterControl(HasPanel ? static_cast<TWinControl*>(FRadioPanel) : Done);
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
    // However the popup closes, its controller learns it here; a close the controller asked
    // for finds it closed already.
    const TPopupStep Step = FController.Feed({TPopupEvent::Close});
    RunTimers(Step);
    if (Step.Changed())
        Trace("settings.popups", FIdentTitle + " closed");
    StopFollowing();
    SetMenuChecked(false);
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

bool TBoardHighlight::Pinned() const
{
    const TPopupState State = PopupState();
    return State == TPopupState::Held || State == TPopupState::Pinned || State == TPopupState::Walking;
}

void TBoardHighlight::Feed(const TPopupInput& Input)
{
    if (FPopup == nullptr)
        return;
    const TPopupStep Step = FController.Feed(Input);
    RunTimers(Step);
    if (Step.Changed() && Tracing("settings.popups"))
        Trace("settings.popups", FIdentTitle + " " + std::string(PopupStateName(Step.To)));
    // A pin of a pinned popup gives it the focus again.
    if (Step.Changed() || Input.Event == TPopupEvent::Pin)
        EnterState(Step.From, Step.To);
}

void TBoardHighlight::EnterState(TPopupState From, TPopupState To)
{
    switch (To) {
    case TPopupState::Open:
        if (From == TPopupState::Closed) {
            ShowPlaced();
            KeepPinnedPopupsAbove();
        }
        Screen->OnPointerMove = TEvent<void(const TPointerPlace&)>(this, &TBoardHighlight::FollowPointer);
        return;
    case TPopupState::Held: SetMenuChecked(true); return;
    case TPopupState::Pinned:
        StopFollowing();
        // A popup closed from the keyboard while the pointer stayed on the circle is hidden; the
        // pin means the user wants it back, with its group lit as for any pinned popup.
        if (!FPopup->Visible()) {
            ShowPlaced();
            for (TBoardHighlight* Linked : LinkedCircles()) {
                Linked->FLit = true;
                Linked->Invalidate();
            }
        }
        SetMenuChecked(true);
        FPopup->FocusControl(FirstPopupControl());
        return;
    case TPopupState::Closed:
        StopFollowing();
        if (FPopup->Visible())
            FPopup->Close();
        return;
    case TPopupState::Travelling:
    case TPopupState::Walking: return;
    }
}

void TBoardHighlight::RunTimers(const TPopupStep& Step)
{
    if (FTimerWindow != nullptr && Step.Timer != TPopupTimer::Travel)
        KillTimer(FTimerWindow, TravelTimerId);
    if (FTimerWindow != nullptr && Step.Timer != TPopupTimer::Walk)
        KillTimer(FTimerWindow, WalkTimerId);
    if (Step.Restart)
        StartTimer(Step.Timer == TPopupTimer::Travel ? TravelTimerId : WalkTimerId,
                   Step.Timer == TPopupTimer::Travel ? TravelPatience : WalkPatience);
}

TPopupInput TBoardHighlight::PointerInput(TPopupEvent OnCircle, const TPointerPlace& Place) const
{
    if (Place.Form != nullptr && Place.Form == FPopup)
        return {TPopupEvent::PointerOnPopup};
    if (Place.Form == nullptr || Place.Form != GetParentForm(this) || Parent() == nullptr)
        return {TPopupEvent::PointerGone};
    const TPoint Picture = OriginInForm(Parent());
    const TPoint Position{Place.Position.X - Picture.X, Place.Position.Y - Picture.Y};
    return {OverGroupCircle(Position) ? OnCircle : TPopupEvent::PointerElsewhere, Position};
}

void TBoardHighlight::FollowPointer(const TPointerPlace& Place)
{
    Feed(PointerInput(TPopupEvent::PointerOnCircle, Place));
}

// Starts, or starts again, one of the circle's timers, on a timer window made when first needed.
void TBoardHighlight::StartTimer(std::uintptr_t Id, unsigned Milliseconds)
{
    if (FTimerWindow == nullptr)
        FTimerWindow = AllocateHWnd(TWndMethod(this, &TBoardHighlight::TimerTick));
    SetTimer(FTimerWindow, Id, Milliseconds);
}

void TBoardHighlight::TimerTick(TMessage& Message)
{
    if (Message.Msg != WM_TIMER)
        return;
    KillTimer(FTimerWindow, Message.WParam);
    Feed({Message.WParam == WalkTimerId ? TPopupEvent::WalkTimeout : TPopupEvent::TravelTimeout});
}

void TBoardHighlight::CloseAfterWalk()
{
    Feed({TPopupEvent::WalkedFrom, {}, FPopupActive});
}

void TBoardHighlight::StopFollowing()
{
    if (Screen->OnPointerMove.Data() == this)
        Screen->OnPointerMove.Clear();
}

void TBoardHighlight::KeepPinnedPopupsAbove()
{
    for (int Index = 0; Index < Screen->FormCount(); ++Index) {
        auto* Other = dynamic_cast<TPopupForm*>(Screen->Forms(Index));
        if (Other != nullptr && Other != FPopup && Other->Visible() && Other->Highlight() != nullptr &&
            Other->Highlight()->PopupState() != TPopupState::Open && Other->Highlight()->Pinned())
            Other->ShowInactive();
    }
}

void TBoardHighlight::TracePlace() const
{
    if (!Tracing("settings.popups"))
        return;
    // Inside the main window, in its surface's coordinates; a window of its own, on the screen.
    TPoint Corner{FPopup->Left(), FPopup->Top()};
    if (TCustomForm* Host = FPopup->HostForm()) {
        const TPoint Origin = Host->ClientOrigin();
        Corner = {Corner.X + Origin.X, Corner.Y + Origin.Y};
    }
    Trace("settings.popups", FIdentTitle + " at " + std::to_string(Corner.X) + " " + std::to_string(Corner.Y) + " " +
                                 std::to_string(FPopup->Width()) + " " + std::to_string(FPopup->Height()));
}

bool TBoardHighlight::OverGroupCircle(TPoint Position) const
{
    for (const TBoardHighlight* Linked : LinkedCircles())
        if (Linked->BoundsRect().Contains(Position))
            return true;
    return false;
}
