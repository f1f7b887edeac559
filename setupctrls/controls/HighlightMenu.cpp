// HighlightMenu.cpp: the circles' entries in the board's main menu and the walk of the
// Previous and Next buttons from popup to popup. Each kind has one menu, placed before the
// kinds that follow it and before "&Help"; it holds one entry per group, in the order the
// circles were first painted.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/widgets/Menus.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/PopupForm.h"

namespace {

struct TKindMenu {
    const char* Caption;
    const char* Name;
    std::vector<std::string> PlacedBefore;
};

const std::array<TKindMenu, 3> KindMenus = {{
    {"&Options", "Options", {"&Help"}},                                // htOptions
    {"&Settings", "Settings", {"&Calibration", "&Options", "&Help"}},  // htSettings
    {"&Calibration", "Calibration", {"&Options", "&Help"}},            // htCalibration
}};

// The entries of every kind's menu, in the order of the menu bar.
std::vector<TMenuItem*> AreaEntries(TMenuItem* Bar)
{
    std::vector<TMenuItem*> Entries;
    for (int Top = 0; Top < Bar->Count(); ++Top) {
        TMenuItem* Menu = Bar->Items(Top);
        const bool KindMenu = std::any_of(KindMenus.begin(), KindMenus.end(),
                                          [Menu](const TKindMenu& Kind) { return Menu->Caption() == Kind.Caption; });
        for (int Entry = 0; KindMenu && Entry < Menu->Count(); ++Entry)
            Entries.push_back(Menu->Items(Entry));
    }
    return Entries;
}

}  // namespace

void TBoardHighlight::BuildMenuEntries()
{
    if (FBoardMenu == nullptr)
        return;
    const TKindMenu& Kind = KindMenus[FHighlightType];
    TMenuItem* Bar = FBoardMenu->Items();
    for (int Index = 0; Index < Bar->Count(); ++Index) {
        TMenuItem* KindMenu = Bar->Items(Index);
        if (KindMenu->Caption() != Kind.Caption)
            continue;
        for (int Entry = 0; Entry < KindMenu->Count(); ++Entry)
            if (KindMenu->Items(Entry)->Caption() == FTitle)
                return;
        if (!FTitle.empty())
            AddMenuEntry(KindMenu);
        return;
    }
    TComponent* Owner = FBoardMenu->Owner() != nullptr ? FBoardMenu->Owner() : FBoardMenu;
    auto* KindMenu = new TMenuItem(Owner);
    KindMenu->SetName(Owner->UniqueName(Kind.Name));
    KindMenu->SetCaption(Kind.Caption);
    int Place = Bar->Count();
    for (int Index = 0; Index < Bar->Count() && Place == Bar->Count(); ++Index)
        for (const std::string& Caption : Kind.PlacedBefore)
            if (Bar->Items(Index)->Caption() == Caption) {
                Place = Index;
                break;
            }
    Bar->Insert(Place, KindMenu);
    if (!FTitle.empty())
        AddMenuEntry(KindMenu);
}

void TBoardHighlight::AddMenuEntry(TMenuItem* KindMenu)
{
    TComponent* Owner = FBoardMenu->Owner() != nullptr ? FBoardMenu->Owner() : FBoardMenu;
    auto* Entry = new TMenuItem(Owner);
    // A title without a letter or underscore has no identifier; a bare number is no name.
    const std::string Base = FIdentTitle.empty() ? std::string(KindMenus[FHighlightType].Name) + "Item" : FIdentTitle;
    Entry->SetName(Owner->UniqueName(Base));
    Entry->SetCaption(FTitle);
    Entry->OnClick = TNotifyEvent(this, &TBoardHighlight::MenuClick);
    KindMenu->Add(Entry);
}

TMenuItem* TBoardHighlight::FindMenuEntry() const
{
    if (FBoardMenu == nullptr)
        return nullptr;
    TMenuItem* Bar = FBoardMenu->Items();
    for (int Top = 0; Top < Bar->Count(); ++Top) {
        TMenuItem* KindMenu = Bar->Items(Top);
        if (KindMenu->Caption() != KindMenus[FHighlightType].Caption)
            continue;
        for (int Entry = 0; Entry < KindMenu->Count(); ++Entry)
            if (KindMenu->Items(Entry)->Caption() == FTitle)
                return KindMenu->Items(Entry);
    }
    return nullptr;
}

void TBoardHighlight::SetMenuChecked(bool Checked)
{
    if (TMenuItem* Entry = FindMenuEntry())
        Entry->SetChecked(Checked);
}

// From a menu entry: a checked entry closes the group's popup, any other choice opens and pins
// it. From Previous or Next (a circle as Sender): always opens and pins.
void TBoardHighlight::OpenPinned()
{
    Perform(CM_MOUSEENTER, 0, 0);
    Pin();
    Perform(CM_MOUSELEAVE, 0, 0);
}

void TBoardHighlight::AccessiblePress()
{
    OpenPinned();
}

void TBoardHighlight::MenuClick(TObject* Sender)
{
    auto* Item = ExactlyAs<TMenuItem>(Sender);
    const bool CheckedEntry = Item != nullptr && Item->Checked();
    if (!CheckedEntry) {
        OpenPinned();
        return;
    }
    if (Popup() != nullptr) {
        Popup()->Close();
        return;
    }
    // The entry was made by this circle, the popup by another of the group.
    for (TBoardHighlight* Linked : LinkedCircles())
        if (Linked->Popup() != nullptr)
            Linked->MenuClick(Sender);
}

void TBoardHighlight::WalkMenu(int Step)
{
    TMenuItem* Entry = FindMenuEntry();
    if (Entry == nullptr)
        return;
    // A board's areas are walked whatever their kinds, so that a board with one area of each
    // kind reaches them all; with a single kind this is the walk of that kind's menu.
    const std::vector<TMenuItem*> Areas = AreaEntries(FBoardMenu->Items());
    const int Count = int(Areas.size());
    int Index = int(std::find(Areas.begin(), Areas.end(), Entry) - Areas.begin());
    // Entries the application added without a click action are passed over.
    TMenuItem* Target = nullptr;
    for (int Tried = 0; Tried < Count && Target == nullptr; ++Tried) {
        Index = (Index + Step + Count) % Count;
        if (Areas[std::size_t(Index)]->OnClick.Assigned())
            Target = Areas[std::size_t(Index)];
    }
    // The popup walked from closes only once the next one has taken the focus from it: closed
    // while it still held the focus, a window manager would hand the focus to another window of
    // the program, and might keep it there. A walk back to this group keeps its popup.
    if (Target != nullptr)
        Target->OnClick(this);
    if (Target != Entry)
        FPopup.WalkedFrom(FPopupActive);
}

void TBoardHighlight::PreviousClick(TObject*)
{
    WalkMenu(-1);
}

void TBoardHighlight::NextClick(TObject*)
{
    WalkMenu(+1);
}
