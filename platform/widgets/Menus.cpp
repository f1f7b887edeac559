// Menus.cpp: the menu item tree.
#include "platform/widgets/Menus.h"

#include <algorithm>

#include "platform/core/Mnemonics.h"
#include "platform/core/Properties.h"

// Keeps a tree of menu items and reports its changes to the menu at the top. A setter that really
// changes a value, and each insertion or removal, calls Changed, which climbs through the parents
// to the root; only the root knows its TMainMenu, whose handler is then called. Items in a
// detached tree find no menu and report nothing.
TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem()
{
    // Marking comes first so that the removals below raise no change from this item. Each deleted
    // sub-item takes itself out of FItems through Remove, which is what ends the loop.
    MarkDestroying();
    while (!FItems.empty())
        delete FItems.back();
    if (FParent != nullptr)
        FParent->Remove(this);
}

const TPropertyTable& TMenuItem::PublishedProperties() const
{
    static const TPropertyTable Table("TMenuItem", &TComponent::PublishedProperties(), {
        Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption, std::string()),
        Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false),
        Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true),
        Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true),
        Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, std::string()),
        EventProperty("OnClick", &TMenuItem::OnClick),
    });
    return Table;
}

void TMenuItem::SetParentComponent(TComponent* Value)
{
    // A parent that is neither an item nor a main menu is ignored.
    if (auto* Item = dynamic_cast<TMenuItem*>(Value))
        Item->Add(this);
    else if (auto* MainMenu = dynamic_cast<TMainMenu*>(Value))
        MainMenu->Items()->Add(this);
}

void TMenuItem::SetCaption(const std::string& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    Changed();
}

void TMenuItem::SetChecked(bool Value)
{
    if (Value == FChecked)
        return;
    FChecked = Value;
    Changed();
}

void TMenuItem::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    Changed();
}

void TMenuItem::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    Changed();
}

void TMenuItem::SetShortCut(const std::string& Value)
{
    if (Value == FShortCut)
        return;
    FShortCut = Value;
    Changed();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const
{
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : int(It - FItems.begin());
}

void TMenuItem::Add(TMenuItem* Item)
{
    Insert(Count(), Item);
}

void TMenuItem::Insert(int Index, TMenuItem* Item)
{
    if (Item == nullptr)
        return;
    // An item has one parent at a time, so moving it, even within the same parent, takes a Remove
    // first. Both checks precede any change, so a throw leaves the tree as it was. With three
    // sub-items, indexes 0 to 3 are accepted and 3 appends.
    if (Item->FParent != nullptr)
        throw EListError("Menu item '" + Item->Name() + "' is already inserted");
    if (Index < 0 || Index > Count())
        throw EListError("Menu index out of range (" + std::to_string(Index) + ")");
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    Changed();
}

void TMenuItem::Remove(TMenuItem* Item)
{
    if (IndexOf(Item) < 0)
        return;
    // The item is unlinked, not deleted. The change is raised from this parent, as the item can no
    // longer reach the menu.
    std::erase(FItems, Item);
    Item->FParent = nullptr;
    Changed();
}

TMainMenu* TMenuItem::Menu() const
{
    const TMenuItem* Root = this;
    while (Root->FParent != nullptr)
        Root = Root->FParent;
    return Root->FMenu;
}

char TMenuItem::Mnemonic() const
{
    return MnemonicLetter(FCaption);
}

void TMenuItem::Click()
{
    OnClick(this);
}

void TMenuItem::Changed()
{
    if (HasState(csDestroying))
        return;
    if (TMainMenu* Owner = Menu(); Owner != nullptr && !Owner->HasState(csDestroying))
        Owner->Changed();
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr))
{
    // Without this link Menu() would return nullptr for the whole tree.
    FItems->FMenu = this;
}

TMainMenu::~TMainMenu()
{
    MarkDestroying();
    // The handler is called while the root still exists; after that, the marked state keeps the
    // tree's teardown silent.
    Changed();
    // Sub-items owned elsewhere leave the tree as it goes; the root deletes what is left.
    FItems.reset();
}
