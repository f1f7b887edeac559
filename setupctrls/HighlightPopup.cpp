// HighlightPopup.cpp: the circle's popup operations: building, placing and showing the
// group's popup, and closing it.
//
// States of a linked group and its popup (the contract these operations keep):
//
//   state    popup                pinned  close-on-leave  circles  menu entry
//   Closed   not built, or hidden any     false           unlit    unchecked
//   Open     visible              false   false           lit      unchecked
//   Held     visible              true    true            lit      checked
//   Pinned   visible              true    false           lit      checked
//
//   pointer enters a circle            Closed -> Open (built, focus to the panel, or shown again)
//   pointer leaves a circle into popup Open -> Held (the popup gets the focus)
//   pointer leaves a circle elsewhere  Open -> Closed
//   pointer leaves the popup           Held -> Closed
//   click on a circle                  Open, Pinned -> Pinned (focus to the popup)
//   Done, close box, any close         Open, Held, Pinned -> Closed
#include <algorithm>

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

// Moves a window of the given size onto the primary screen, edge by edge.
TPoint ClampToScreen(TPoint Place, int Width, int Height)
{
    if (Place.X < 0)
        Place.X = 0;
    else if (Place.X + Width > Screen->Width())
        Place.X = Screen->Width() - Width;
    if (Place.Y < 0)
        Place.Y = 0;
    else if (Place.Y + Height > Screen->Height())
        Place.Y = Screen->Height() - Height;
    return Place;
}

}  // namespace

void TBoardHighlight::ShowPopup()
{
    if (FPopup != nullptr) {
        if (!FPopup->Visible())
            FPinned = false;
        FPopup->Show();
        return;
    }
    // A linked circle built the group's popup already; it is shown through the relayed entry.
    // Asked of the group itself, not of every form's caption and tag, which a circle of another
    // group with the same caption shown ("A&B" beside "AB") would match.
    for (const TBoardHighlight* Linked : LinkedCircles())
        if (Linked->FPopup != nullptr)
            return;

    auto* Popup = new TPopupForm(this);
    FPopup = Popup;
    Popup->SetHighlight(this);
    Popup->SetAutoScroll(false);
    Popup->SetBorderStyle(bsSizeToolWin);
    Popup->SetFormStyle(fsStayOnTop);
    FPinned = false;

    TRadioPanel* Panel = FRadioPanel;
    int PanelLeft = 0, PanelTop = 0, MemoHeight = DefaultMemoHeight;
    if (Panel != nullptr) {
        PanelLeft = Panel->Left();
        PanelTop = Panel->Top();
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

    // Where the panel is stored on the main window, shifted by as much as the picture has moved
    // since its first paint; without a panel, just below the picture.
    TWinControl* Board = Parent();
    const int BoardLeft = Board ? Board->Left() : 0, BoardTop = Board ? Board->Top() : 0;
    int Left = BoardLeft, Top = BoardTop;
    auto* Picture = ExactlyAs<TBoardImage>(Board);
    if (Panel != nullptr && Picture != nullptr) {
        Left = BoardLeft - (Picture->DesignLeft() - PanelLeft);
        Top = BoardTop - (Picture->DesignTop() - PanelTop);
    } else if (Panel == nullptr) {
        Top = BoardTop + (Board ? Board->Height() : 0) + PictureGap;
    }

    Popup->OnClose = TCloseEvent(this, &TBoardHighlight::PopupClose);

    TButton* Done = AddPopupChildren(Popup, MemoHeight, Panel != nullptr ? Panel->Lines() : nullptr);
    // The places above are in the client coordinates of the picture's window, which need not
    // sit at the screen's origin; the popup is a window of its own.
    const TPoint Origin = Board != nullptr && Board->Parent() != nullptr ? Board->Parent()->ClientToScreen({0, 0})
                                                                         : TPoint{0, 0};
    const TPoint Place = ClampToScreen({Origin.X + Left, Origin.Y + Top}, Popup->Width(), Popup->Height());
    Popup->SetBounds(Place.X, Place.Y, Popup->Width(), Popup->Height());

    Popup->Show();
    // The panel's OnEnter runs now, before anything in the panel can be reached.
    Popup->FocusControl(Panel != nullptr ? static_cast<TWinControl*>(Panel) : Done);
}

// The status bar, the three buttons and the text box, laid out from the popup's client size
// and anchored so that resizing lets the text box grow and keeps the buttons in their places.
TButton* TBoardHighlight::AddPopupChildren(TPopupForm* Popup, int MemoHeight, const TStrings* Lines)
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
    return Done;
}

void TBoardHighlight::PopupClose(TObject*, TCloseAction&)
{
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
