// Which keys reach an edit's key filter, fed as the desktop sends them: characters do (a letter
// outside ASCII, input-method and pasted text), editing keys and shortcuts never do.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/DesktopKeys.h"

namespace {

class EditKeysTest : public testing::Test {
protected:
    void SetUp() override
    {
        Driver.MovePointer({0, 0});
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        Form->Show();
        Edit = new TEdit(Form);
        Edit->SetBounds(10, 10, 120, 21);
        Edit->SetParent(Form);
        Edit->OnKeyPress = TKeyPressEvent::FromCallable([this](TObject*, char& Key) {
            Seen += Key;
            if (DropAll)
                Key = 0;
        });
        Edit->SetFocus();
        Driver.Pump();
    }
    void TearDown() override { delete Form; }

    // The edit holds Text with the cursor at Cursor, and nothing has been seen yet.
    void Start(const std::string& Text, int Cursor)
    {
        Edit->SetText(Text);
        Edit->SetSelStart(Cursor);
        Seen.clear();
    }

    TTestDriver Driver;
    TForm* Form{nullptr};
    TEdit* Edit{nullptr};
    std::string Seen;
    bool DropAll{true};
};

struct TKeyCase {
    const char* Name;
    int Key;
    const char* Text;
    unsigned Modifiers;
    std::string Seen;  // what the filter sees; empty for keys that type nothing
    const char* After;  // the text of "304" with the cursor after "3", the filter dropping all
    int Cursor;
};

const TKeyCase KeyCases[] = {
    {"Delete arrives with U+007F and acts", DesktopKey::Delete, "\x7f", kmNone, "", "34", 1},
    {"Delete without text acts", DesktopKey::Delete, "", kmNone, "", "34", 1},
    {"Left arrow acts", DesktopKey::Left, "", kmNone, "", "304", 0},
    {"Right arrow acts", DesktopKey::Right, "", kmNone, "", "304", 2},
    {"Home acts", DesktopKey::Home, "", kmNone, "", "304", 0},
    {"End acts", DesktopKey::End, "", kmNone, "", "304", 3},
    {"Backspace is character 8", DesktopKey::Backspace, "\b", kmNone, "\b", "304", 1},
    {"Enter is character 13", DesktopKey::Return, "\r", kmNone, "\r", "304", 1},
    {"keypad Enter is character 13", DesktopKey::Enter, "\r", kmKeypad, "\r", "304", 1},
    {"Esc is character 27", DesktopKey::Escape, "\x1b", kmNone, "\x1b", "304", 1},
    {"keypad digit is its digit", DesktopKey::Digit1, "1", kmKeypad, "1", "304", 1},
    {"shifted letter is the capital", DesktopKey::A, "A", kmShift, "A", "304", 1},
    {"Ctrl+C copies and types nothing", DesktopKey::C, "\x03", kmControl, "", "304", 1},
    {"Ctrl+X without a selection cuts nothing", DesktopKey::X, "\x18", kmControl, "", "304", 1},
    {"Ctrl+Z with nothing to undo", DesktopKey::Z, "\x1a", kmControl, "", "304", 1},
    {"Ctrl+Q is no shortcut and types nothing", 0x51, "\x11", kmControl, "", "304", 1},
    {"letter outside ASCII is filtered", DesktopKey::Eacute, "\xC3\xA9", kmNone, "\xC3", "304", 1},
};

}  // namespace

TEST_F(EditKeysTest, OnlyCharactersReachTheKeyFilter)
{
    for (const TKeyCase& Case : KeyCases) {
        SCOPED_TRACE(Case.Name);
        Start("304", 1);
        Driver.PressKey(Case.Key, Case.Text, Case.Modifiers);
        EXPECT_EQ(Seen, Case.Seen);
        EXPECT_EQ(Edit->Text(), Case.After);
        EXPECT_EQ(Edit->SelStart(), Case.Cursor);
        EXPECT_EQ(TTestDriver::ShownText(Edit), Edit->Text());
    }
}

TEST_F(EditKeysTest, PassedCharactersTypeWhole)
{
    DropAll = false;
    Start("304", 1);
    Driver.PressKey(DesktopKey::Eacute, "\xC3\xA9", kmNone);
    EXPECT_EQ(Edit->Text(), "3\xC3\xA9" "04") << "the whole character, not the byte the filter saw";
    Driver.PressKey(DesktopKey::Backspace, "\b", kmNone);
    EXPECT_EQ(Edit->Text(), "304");
}

// A filter that drops every character cannot stop the shortcuts: they type nothing.
TEST_F(EditKeysTest, ShortcutsActWhateverTheFilterDrops)
{
    Start("ABC", 0);
    Driver.PressKey(DesktopKey::A, "\x01", kmControl);
    Driver.PressKey(DesktopKey::C, "\x03", kmControl);
    Driver.PressKey(DesktopKey::X, "\x18", kmControl);
    EXPECT_EQ(Edit->Text(), "") << "select all, copy, cut";
    Driver.PressKey(DesktopKey::Z, "\x1a", kmControl);
    EXPECT_EQ(Edit->Text(), "ABC") << "undo";
    Driver.PressKey(DesktopKey::End, "", kmNone);
    DropAll = false;
    Driver.PressKey(DesktopKey::V, "\x16", kmControl);
    EXPECT_EQ(Edit->Text(), "ABCABC") << "paste of what was cut";
    EXPECT_EQ(Seen, "ABC") << "only the pasted characters, never a shortcut";
}

// Pasted text is typed: the filter sees each character and may change or drop it; line breaks
// and other control characters never reach it; the paste replaces the selection as one step
// to undo, and a paste the filter drops whole leaves the edit alone.
TEST_F(EditKeysTest, PastedTextIsTypedThroughTheFilter)
{
    Edit->OnKeyPress = TKeyPressEvent::FromCallable([this](TObject*, char& Key) {
        Seen += Key;
        if (Key >= 'a' && Key <= 'f')
            Key = char(Key - 'a' + 'A');
        else if (!((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'F')))
            Key = 0;
    });
    struct TPasteCase {
        const char* Name;
        const char* Clipboard;
        const char* Seen;
        const char* After;
    };
    const TPasteCase Cases[] = {
        {"hexadecimal digits, lower case raised", "2a8", "2a8", "2A8"},
        {"everything else dropped", "0x 3f\xC3\xA9" "c!", "0x 3f\xC3" "c!", "03FC"},
        {"line breaks and tabs never reach the filter", "\r\n1\t2\n", "12", "12"},
        {"nothing left keeps the selection", "xyz\n", "xyz", "304"},
    };
    for (const TPasteCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Start("304", 0);
        Edit->SelectAll();
        Driver.SetClipboardText(Case.Clipboard);
        Driver.PressKey(DesktopKey::V, "\x16", kmControl);
        EXPECT_EQ(Seen, Case.Seen);
        EXPECT_EQ(Edit->Text(), Case.After);
        EXPECT_EQ(TTestDriver::ShownText(Edit), Edit->Text());
        Driver.PressKey(DesktopKey::Z, "\x1a", kmControl);
        EXPECT_EQ(Edit->Text(), "304") << "one undo takes the paste back";
    }
}

// Text dragged onto the edit from elsewhere is pasted text: the filter sees it, and what is left
// goes where it was dropped; text the filter drops whole leaves the edit alone.
TEST_F(EditKeysTest, DroppedTextIsTypedThroughTheFilter)
{
    Edit->OnKeyPress = TKeyPressEvent::FromCallable([this](TObject*, char& Key) {
        Seen += Key;
        if (!((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'F')))
            Key = 0;
    });
    const std::pair<const char*, const char*> Cases[] = {{"x3\nF!", "3F"}, {"zz", ""}};
    for (const auto& [Dropped, Kept] : Cases) {
        SCOPED_TRACE(Dropped);
        Start("", 0);
        Driver.DropText(Edit, {5, 10}, Dropped);
        EXPECT_EQ(Edit->Text(), Kept);
        EXPECT_EQ(TTestDriver::ShownText(Edit), Edit->Text());
    }
}

// Without a limit, a long text set from code and pasted again is held whole, in the edit and
// in Text alike; a limit cuts both the same way.
TEST_F(EditKeysTest, LongTextIsHeldWholeWithoutALimit)
{
    DropAll = false;
    const std::string Long = std::string(99997, '0') + "304";
    Edit->SetText(Long);
    EXPECT_EQ(Edit->Text(), Long);
    EXPECT_EQ(TTestDriver::ShownText(Edit), Long);
    Edit->SelectAll();
    Driver.PressKey(DesktopKey::C, "\x03", kmControl);
    Driver.PressKey(DesktopKey::End, "", kmNone);
    Driver.PressKey(DesktopKey::V, "\x16", kmControl);
    EXPECT_EQ(Edit->Text(), Long + Long);
    EXPECT_EQ(TTestDriver::ShownText(Edit), Edit->Text());

    Edit->SetMaxLength(5);
    EXPECT_EQ(Edit->Text(), "00000") << "a new limit cuts the text it no longer admits";
    Edit->SetText("123456789");
    EXPECT_EQ(Edit->Text(), "12345");
    EXPECT_EQ(TTestDriver::ShownText(Edit), "12345");
    Edit->SetMaxLength(0);
    Edit->SetText(Long);
    EXPECT_EQ(Edit->Text(), Long) << "0 lifts the limit again";
}

TEST_F(EditKeysTest, InputMethodTextGoesThroughTheFilter)
{
    DropAll = false;
    Edit->OnKeyPress = TKeyPressEvent::FromCallable([this](TObject*, char& Key) {
        Seen += Key;
        if (Key == 'x' || (unsigned char)Key >= 0x80)
            Key = 0;
        else if (Key == 'a')
            Key = 'A';
    });
    Start("", 0);
    Driver.CommitText("ax\xC3\xA9" "1");
    EXPECT_EQ(Seen, "ax\xC3" "1");
    EXPECT_EQ(Edit->Text(), "A1");
    EXPECT_EQ(TTestDriver::ShownText(Edit), "A1");
}

TEST_F(EditKeysTest, TabMovesTheFocusBeforeAnyFilterSeesIt)
{
    auto* Next = new TEdit(Form);
    Next->SetBounds(10, 40, 120, 21);
    Next->SetParent(Form);
    Edit->SetFocus();
    Driver.Pump();
    Seen.clear();
    Driver.PressKey(DesktopKey::Tab, "\t", kmNone);
    EXPECT_TRUE(Next->Focused()) << "a filter that drops every character cannot trap the focus";
    EXPECT_EQ(Seen, "");
}
