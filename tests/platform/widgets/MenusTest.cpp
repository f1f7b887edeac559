// Menus: the item tree, insertion, check marks, mnemonics, and the native menu bar following it.
#include <gtest/gtest.h>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"

namespace {
// The item is given an owner but sits in no menu until Add or Insert puts it there.
TMenuItem* Item(TComponent* Owner, const std::string& Caption)
{
    auto* Result = new TMenuItem(Owner);
    Result->SetCaption(Caption);
    return Result;
}
}  // namespace

TEST(Menus, InsertAtAnIndexAndRemoveOnDestruction)
{
    TComponent Owner(nullptr);
    auto* Menu = new TMainMenu(&Owner);
    TMenuItem* File = Item(&Owner, "&File");
    TMenuItem* Help = Item(&Owner, "&Help");
    Menu->Items()->Add(File);
    Menu->Items()->Add(Help);
    TMenuItem* Settings = Item(&Owner, "&Settings");
    // Help is at index 1, so Settings takes that place and Help moves to 2.
    Menu->Items()->Insert(Menu->Items()->IndexOf(Help), Settings);
    EXPECT_EQ(Menu->Items()->Items(1), Settings);
    EXPECT_EQ(Settings->MenuIndex(), 1);
    EXPECT_EQ(Settings->Menu(), Menu);
    // The menu holds three items, so 9 is past the end and the insert must throw, not append.
    EXPECT_THROW(Menu->Items()->Insert(9, Item(&Owner, "x")), EListError);
    // Deleting an item has to take it out of its parent's list as well, or the menu would keep a
    // dangling pointer; the count falls from 3 to 2.
    delete Settings;
    EXPECT_EQ(Menu->Items()->Count(), 2);
}

struct TMnemonicCase {
    const char* Caption;
    char Expected;
};

TEST(Menus, MnemonicIsTheLetterAfterASingleAmpersand)
{
    // A doubled ampersand is passed over as a pair, so in "A && &B" the search goes on to the B.
    // An ampersand with nothing after it gives 0, the value for no mnemonic.
    const TMnemonicCase Cases[] = {{"&File", 'F'}, {"H&ow to use this program", 'O'}, {"Save && Exit", 0},
                                   {"A && &B", 'B'}, {"Plain", 0}, {"Trailing&", 0}};
    for (const TMnemonicCase& Case : Cases) {
        SCOPED_TRACE(Case.Caption);
        TMenuItem Entry(nullptr);
        Entry.SetCaption(Case.Caption);
        EXPECT_EQ(Entry.Mnemonic(), Case.Expected);
    }
}

TEST(Menus, NativeBarFollowsTheTreeAndClicksReachTheItem)
{
    TTestDriver Driver;
    TForm Form(nullptr);
    auto* Menu = new TMainMenu(&Form);
    TMenuItem* File = Item(&Form, "&File");
    TMenuItem* Exit = Item(&Form, "&Exit");
    File->Add(Exit);
    Menu->Items()->Add(File);
    Menu->Items()->Add(Item(&Form, "&Help"));
    Form.SetMenu(Menu);
    Form.Show();
    EXPECT_EQ(Driver.MenuBarCaptions(&Form), (std::vector<std::string>{"&File", "&Help"}));
    // Inserted while the form is showing, so the bar has to be updated and not just built once at
    // Show.
    Menu->Items()->Insert(1, Item(&Form, "&Settings"));
    EXPECT_EQ(Driver.MenuBarCaptions(&Form), (std::vector<std::string>{"&File", "&Settings", "&Help"}));
    TObject* Sender = nullptr;
    Exit->OnClick = TNotifyEvent::FromCallable([&](TObject* S) { Sender = S; });
    Exit->Click();
    EXPECT_EQ(Sender, Exit);
}

TEST(Menus, MenuDestroyedBeforeItsFormLeavesNoBar)
{
    TTestDriver Driver;
    TForm Form(nullptr);
    auto* Menu = new TMainMenu(&Form);
    Menu->Items()->Add(Item(&Form, "&File"));
    Form.SetMenu(Menu);
    Form.Show();
    // The form still refers to this menu through SetMenu, so its destruction has to clear that
    // pointer and empty the native bar.
    delete Menu;
    EXPECT_EQ(Form.Menu(), nullptr);
    EXPECT_TRUE(Driver.MenuBarCaptions(&Form).empty());
}
