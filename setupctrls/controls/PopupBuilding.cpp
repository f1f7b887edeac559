// PopupBuilding.cpp: building the group's popup: its window, the panel moved into it, its
// buttons, text box and status bar, and where the keyboard starts in it.
//
// A picture that prepares its circles' popups has each group's popup built, hidden, once its
// first frame is out (TBoardImage's WM_PREPAREPOPUPS, TBoardHighlight::PreparePopup); otherwise
// the first entry builds it (TBoardHighlight::ShowPopup). The popup is shown beside the main
// window: inside it where the window system places top-level windows by its own rules (Wayland),
// where its place is the program's.
#include "setupctrls/controls/HighlightPopup.h"

#include <algorithm>
#include <string>

#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/PopupForm.h"
#include "setupctrls/controls/RadioPanel.h"
#include "setupctrls/controls/TabStops.h"

namespace {

constexpr int MinimumWidth = 194;
constexpr int MinimumHeight = 122;
constexpr int PanelFreeWidth = 194;
constexpr int PanelFreeHeight = 141;  // a 58-pixel text box, the button row and the status bar
constexpr int DefaultMemoHeight = 58;
constexpr int ButtonWidth = 58;
constexpr int ButtonHeight = 25;
constexpr int StatusHeight = 19;
// What a title bar holds beside the title: the window's icon, up to three buttons, their margins.
constexpr int TitleBarExtras = 70;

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

}  // namespace

bool THighlightPopup::HasPanel() const
{
    const TRadioPanel* Panel = FCircle.RadioPanel();
    return Panel != nullptr && Panel->Parent() == FForm;
}

TWinControl* THighlightPopup::FirstControl() const
{
    TWinControl* First = HasPanel() ? FirstTabStop(FForm) : nullptr;
    return First != nullptr ? First : dynamic_cast<TWinControl*>(FForm->FindComponent("DoneButton"));
}

// The window is the circle's component, so that it goes with the circle; its buttons and its
// close are the circle's handlers.
void THighlightPopup::Build()
{
    auto* Popup = new TPopupForm(&FCircle);
    FForm = Popup;
    FShownBefore = false;
    Popup->SetHighlight(&FCircle);
    Popup->SetAutoScroll(false);
    Popup->SetBorderStyle(bsSizeToolWin);
    Popup->SetFormStyle(fsStayOnTop);
    // Beside the main window: a compositor that placed it by its own rules would put it
    // anywhere, over the very circle it explains.
    Popup->SetShownBeside(GetParentForm(&FCircle));
    Popup->OnMainFormPlaced = TNotifyEvent(this, &THighlightPopup::MainFormPlaced);

    TRadioPanel* Panel = FCircle.RadioPanel();
    const std::string& Title = FCircle.PlainTitle();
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
        NameUnlabelledFields(Panel, Title);
    } else {
        Popup->SetBounds(Popup->Left(), Popup->Top(), PanelFreeWidth, PanelFreeHeight);
    }

    Popup->SetCaption(Title);
    // Wide enough that a title bar shows the whole title beside its icon and buttons, in the
    // larger, bolder type title bars use (measured against openbox's).
    const int TitleWidth = FCircle.Canvas()->TextWidth(Title) * 2 + TitleBarExtras;
    const int OuterWidth = std::max({MinimumWidth, Popup->Width(), TitleWidth});
    const int OuterHeight = std::max(MinimumHeight, Popup->Height());
    Popup->SetBounds(Popup->Left(), Popup->Top(), OuterWidth, OuterHeight);
    Popup->Constraints()->SetMinWidth(OuterWidth);
    Popup->Constraints()->SetMinHeight(OuterHeight);
    Popup->SetTag(FCircle.HighlightType());
    Popup->SetPosition(poDesigned);
    Popup->OnClose = TCloseEvent(&FCircle, &TBoardHighlight::PopupClose);
    AddChildren(MemoHeight, Panel != nullptr ? Panel->Lines() : nullptr);
}

// The status bar, the three buttons and the text box, laid out from the popup's client size
// and anchored so that resizing lets the text box grow and keeps the buttons in their places.
void THighlightPopup::AddChildren(int MemoHeight, const TStrings* Lines)
{
    TPopupForm* Popup = FForm;
    const std::string& Title = FCircle.PlainTitle();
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
    AddButton(Popup, "PreviousButton", PreviousCaption, Bounds(6, ButtonTop, ButtonWidth, ButtonHeight),
              akLeft | akBottom, TNotifyEvent(&FCircle, &TBoardHighlight::PreviousClick));
    AddButton(Popup, "NextButton", NextCaption,
              Bounds((ClientWidth - ButtonWidth) / 2, ButtonTop, ButtonWidth, ButtonHeight), akBottom,
              TNotifyEvent(&FCircle, &TBoardHighlight::NextClick));
    TButton* Done = AddButton(Popup, "DoneButton", DoneCaption,
                              Bounds(ClientWidth - 64, ButtonTop, ButtonWidth, ButtonHeight), akRight | akBottom,
                              TNotifyEvent(&FCircle, &TBoardHighlight::DoneClick));
    // Esc in the popup means Done.
    Done->SetCancel(true);
    auto* Memo = new TMemo(Popup);
    Memo->SetName("StatusMemo");
    Memo->SetBounds(6, ClientHeight - 50 - MemoHeight, ClientWidth - 12, MemoHeight);
    Memo->SetParent(Popup);
    Memo->SetAnchors(akLeft | akTop | akRight | akBottom);
    Memo->SetReadOnly(true);
    Memo->SetScrollBars(ssVertical);
    Memo->SetAccessibleName(Title);
    Memo->SetAccessibleDescription("Explanation of " + Title);
    if (Lines != nullptr)
        Memo->SetLines(*Lines);
}
