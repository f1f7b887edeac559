// Menus.h: the main menu and its items. Items form a tree; the form that shows the menu
// rebuilds its native menu bar whenever the tree or an item changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Classes.h"

class TMainMenu;

// One menu entry. Its caption may carry an ampersand before the mnemonic letter ("&File");
// a doubled ampersand shows one. Items are components of their owner; the item tree is a
// separate relation: a parent item lists its sub-items and destroys those still in it.
class TMenuItem : public TComponent {
    CLASS_NAME(TMenuItem)
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;
    const TPropertyTable& PublishedProperties() const override;
    void SetParentComponent(TComponent* Value) override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    // The key that gives the item's command from anywhere in its window, written as the menu
    // shows it ("Ctrl+S"); empty for none.
    const std::string& ShortCut() const { return FShortCut; }
    void SetShortCut(const std::string& Value);

    int Count() const { return int(FItems.size()); }
    TMenuItem* Items(int Index) const { return FItems.at(std::size_t(Index)); }
    TMenuItem* Parent() const { return FParent; }
    int IndexOf(const TMenuItem* Item) const;
    int MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
    void Add(TMenuItem* Item);
    // Inserts a sub-item before position Index (Count appends).
    void Insert(int Index, TMenuItem* Item);
    void Remove(TMenuItem* Item);
    // The menu whose tree holds this item, or nullptr.
    TMainMenu* Menu() const;
    // The mnemonic letter in upper case, or 0 when the caption has none.
    char Mnemonic() const;

    // Raises OnClick with this item as Sender.
    virtual void Click();

    TNotifyEvent OnClick;

private:
    friend class TMainMenu;
    void Changed();

    std::string FCaption;
    bool FChecked{false};
    bool FEnabled{true};
    bool FVisible{true};
    std::string FShortCut;
    TMenuItem* FParent{nullptr};
    TMainMenu* FMenu{nullptr};  // set on the root item only
    std::vector<TMenuItem*> FItems;
};

class TMainMenu : public TComponent {
    CLASS_NAME(TMainMenu)
public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;

    // The invisible root whose sub-items are the menu bar's top-level items.
    TMenuItem* Items() const { return FItems.get(); }

    // The form showing this menu is told of every change; one form at a time.
    void SetChangeHandler(TNotifyEvent Handler) { FOnChange = std::move(Handler); }

private:
    friend class TMenuItem;
    void Changed() { FOnChange(this); }

    std::unique_ptr<TMenuItem> FItems;
    TNotifyEvent FOnChange;
};
