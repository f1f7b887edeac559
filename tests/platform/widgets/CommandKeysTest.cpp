// Keys held with Alt, Ctrl or Meta are commands, fed as the desktop sends them (Alt+F comes with
// the text "f"): they type into no field, whatever the field's key filter lets through, and the
// main window's menu commands answer them from any other window of the program.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/DesktopKeys.h"

namespace {

class CommandKeysTest : public testing::Test {
protected:
    void SetUp() override
    {
        Driver.MovePointer({0, 0});
        Main = new TForm(nullptr);
        Main->SetBounds(50, 50, 300, 200);
        auto* Menu = new TMainMenu(Main);
        auto* File = NewItem("&File", "");
        Menu->Items()->Add(File);
        Save = NewItem("&Save", "Ctrl+S");
        Save->OnClick = TNotifyEvent::FromCallable([this](TObject*) { ++Saves; });
        File->Add(Save);
        Main->SetMenu(Menu);
        Application->SetMainForm(Main);
        Main->Show();
        Tool = new TForm(nullptr);
        Tool->SetBorderStyle(bsSizeToolWin);
        Tool->SetBounds(400, 50, 300, 200);
        Tool->Show();
        Edit = new TEdit(Tool);
        Edit->SetBounds(10, 10, 120, 21);
        Edit->SetParent(Tool);
        List = new TComboBox(Tool);
        List->SetBounds(10, 40, 120, 21);
        List->SetParent(Tool);
        List->SetItems(TStrings{"Done", "File", "Settings"});
        Choice = new TComboBox(Tool);
        Choice->SetStyle(csDropDownList);
        Choice->SetBounds(10, 70, 120, 21);
        Choice->SetParent(Tool);
        Choice->SetItems(TStrings{"Done", "File", "Settings"});
        Choice->SetItemIndex(0);
        Driver.Pump();
    }
    void TearDown() override
    {
        delete Tool;
        Application->SetMainForm(nullptr);
        delete Main;
    }

    TMenuItem* NewItem(const std::string& Caption, const std::string& ShortCut)
    {
        auto* Item = new TMenuItem(Main);
        Item->SetCaption(Caption);
        Item->SetShortCut(ShortCut);
        return Item;
    }

    // What the field shows: the edit's text or the list's.
    static std::string Shown(const TWinControl* Field) { return TTestDriver::ShownText(Field); }

    TTestDriver Driver;
    TForm* Main{nullptr};
    TForm* Tool{nullptr};
    TEdit* Edit{nullptr};
    TComboBox* List{nullptr};
    TComboBox* Choice{nullptr};
    TMenuItem* Save{nullptr};
    int Saves{0};
};

struct TCommandKey {
    const char* Name;
    int Key;
    const char* Text;
    unsigned Modifiers;
};

const TCommandKey CommandKeys[] = {
    {"Alt+F", DesktopKey::F, "f", kmAlt},
    {"Alt+Shift+F", DesktopKey::F, "F", kmAlt | kmShift},
    {"Alt+D", DesktopKey::D, "d", kmAlt},
    {"Ctrl+Alt+S", DesktopKey::S, "s", kmControl | kmAlt},
    {"Ctrl+K", DesktopKey::K, "\x0b", kmControl},
};

}  // namespace

// Alt+F, reaching for the File menu, once made "300F" of "300" in an edit whose filter takes
// hexadecimal digits; a list without a text field chose its "File" line.
TEST_F(CommandKeysTest, NoCommandKeyTypesIntoAField)
{
    Edit->SetText("300");
    List->SetText("30");
    for (TWinControl* Field : {static_cast<TWinControl*>(Edit), static_cast<TWinControl*>(List),
                               static_cast<TWinControl*>(Choice)}) {
        Field->SetFocus();
        Driver.Pump();
        const std::string Before = Shown(Field);
        for (const TCommandKey& Case : CommandKeys) {
            SCOPED_TRACE(std::string(Field->ClassName()) + (Field == Choice ? " list " : " ") + Case.Name);
            Driver.PressShortCut(Case.Key, Case.Text, Case.Modifiers);
            Driver.CloseOpenMenu();
            EXPECT_EQ(Shown(Field), Before);
        }
    }
    EXPECT_EQ(Edit->Text(), "300");
    EXPECT_EQ(List->Text(), "30");
    EXPECT_EQ(Choice->ItemIndex(), 0);
}

// The clipboard and undo keys still edit.
TEST_F(CommandKeysTest, EditingKeysStillEdit)
{
    Edit->SetText("300");
    Edit->SetFocus();
    Driver.Pump();
    Driver.PressShortCut(DesktopKey::A, "\x01", kmControl);
    Driver.PressShortCut(DesktopKey::X, "\x18", kmControl);
    EXPECT_EQ(Edit->Text(), "");
    Driver.PressShortCut(DesktopKey::Z, "\x1a", kmControl);
    EXPECT_EQ(Edit->Text(), "300");
    Driver.PressShortCut(DesktopKey::End, "", kmNone);
    Driver.PressShortCut(DesktopKey::V, "\x16", kmControl);
    EXPECT_EQ(Edit->Text(), "300300");
}

// A tool window of its own, as a popup is on X11: the main window's shortcut and its menus'
// underlined letters answer there as in the main window.
TEST_F(CommandKeysTest, TheMainWindowsMenuAnswersInAnotherWindow)
{
    Edit->SetFocus();
    Driver.Pump();
    ASSERT_EQ(Screen->ActiveForm(), Tool);
    Driver.PressShortCut(DesktopKey::S, "\x13", kmControl);
    EXPECT_EQ(Saves, 1);
    Driver.PressShortCut(DesktopKey::F, "f", kmAlt);
    EXPECT_EQ(Driver.CloseOpenMenu(), "&File");
    Driver.PressShortCut(DesktopKey::K, "\x0b", kmControl);
    EXPECT_EQ(Driver.CloseOpenMenu(), "");
    EXPECT_EQ(Saves, 1);
}
