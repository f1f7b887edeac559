// A technician typing into the real program with the keys a desktop sends: addresses typed from
// empty and over a selection, then confirmed by leaving the edit or by Enter; the editing keys
// that always act; and names typed into the interrupt list, confirmed the same two ways.
#include <gtest/gtest.h>

#include "tests/app/RunningProgram.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/widgets/ComCtrls.h"
#include "setupctrls/controls/PopupForm.h"
#include "platform/testing/AccessibleProbe.h"
#include "tests/DesktopKeys.h"
#include "tests/app/TakenAddress.h"

namespace {

// 'x' for a closed jumper, '-' for an open one, address bit 2 first.
std::string AddressPattern()
{
    std::string Result;
    for (const TTwoJumper* Jumper : BaseJumpers)
        Result += Jumper->Closed() ? 'x' : '-';
    return Result;
}

// 'x' for a closed jumper, '-' for an open one, IRQ0 first.
std::string InterruptPattern()
{
    std::string Result;
    for (const TTwoJumper* Jumper : IRQJumpers)
        Result += Jumper->Closed() ? 'x' : '-';
    return Result;
}

std::string PatternOf(std::uint32_t Address)
{
    std::string Result;
    for (int Bit = 2; Bit <= 9; ++Bit)
        Result += (Address >> Bit) & 1 ? '-' : 'x';
    return Result;
}

class TypingTest : public RunningProgram {
protected:
    void SetUp() override
    {
        RunningProgram::SetUp();
        Driver.PointAtCentre(Form->BaseHighlight);
        Driver.ClickControl(Form->BaseHighlight);
        Driver.ClickControl(Form->BaseEdit);
        ASSERT_TRUE(Form->BaseEdit->Focused());
    }

    // Home, then Shift+End: the whole text selected, as a person selects it by keyboard.
    void SelectByKeys()
    {
        Driver.PressKey(DesktopKey::Home, "", kmNone);
        Driver.PressKey(DesktopKey::End, "", kmShift);
    }

    // Types one character at a time; after each, the jumpers show the address of the text when
    // the board can take it, and the last one it took while it cannot.
    void TypeWatchingJumpers(const std::string& Typed)
    {
        std::string Last = AddressPattern();
        for (char Character : Typed) {
            Driver.Type(std::string(1, Character));
            const std::string Text = Form->BaseEdit->Text();
            SCOPED_TRACE(Text);
            if (const std::optional<std::uint32_t> Taken = TakenAddress(Text))
                Last = PatternOf(*Taken);
            EXPECT_EQ(AddressPattern(), Last);
        }
    }

    // What a screen reader hears of the edit's refusal.
    std::string RefusalHeard() const { return AccessibleView(Form->BaseEdit).Description; }

    void Confirm(int Key)
    {
        Driver.PressKey(Key, Key == DesktopKey::Tab ? "\t" : "\r", kmNone);
    }
};

constexpr const char* Pattern304 = "-xxxxx--";

enum TStart { OverSelection, FromEmpty };

struct TTypedAddress {
    const char* Name;
    TStart Start;
    const char* Typed;
    const char* WhileTyping;  // the text before it is confirmed: exactly as typed, in capitals
    const char* Jumpers;
    const char* Confirmed;
};

// Addresses the board cannot take are refused: they stay as typed, confirmed or not, and the
// jumpers keep the last address it could take. No address has more than three digits, so a
// fourth typed is dropped.
const TTypedAddress TypedAddresses[] = {
    {"2a8 over 304", OverSelection, "2a8", "2A8", "x-x-x-x-", "2A8"},
    {"300 over 304", OverSelection, "300", "300", "xxxxxx--", "300"},
    {"3ff over 304", OverSelection, "3ff", "3FF", Pattern304, "3FF"},
    {"400 over 304", OverSelection, "400", "400", Pattern304, "400"},
    {"1 from empty", FromEmpty, "1", "1", Pattern304, "1"},
    {"fc from empty", FromEmpty, "fc", "FC", Pattern304, "FC"},
    {"100 from empty", FromEmpty, "100", "100", "xxxxxx-x", "100"},
    {"a leading zero takes a digit's room", FromEmpty, "0304", "030", Pattern304, "030"},
    {"three digits of nine", FromEmpty, "123456789", "123", Pattern304, "123"},
    {"emptied", FromEmpty, "", "", Pattern304, "304"},
};
const int ConfirmingKeys[] = {DesktopKey::Tab, DesktopKey::Return};

}  // namespace

TEST_F(TypingTest, TypedAddressStaysAsTypedUntilConfirmedAndThenAgreesWithTheJumpers)
{
    for (int Key : ConfirmingKeys)
        for (const TTypedAddress& Case : TypedAddresses) {
            SCOPED_TRACE(std::string(Case.Name) + (Key == DesktopKey::Tab ? ", left by Tab" : ", Enter"));
            Form->BaseEdit->SetFocus();
            Driver.Pump();
            Form->BaseEdit->SetText("304");
            SelectByKeys();
            if (Case.Start == FromEmpty)
                Driver.PressKey(DesktopKey::Backspace, "\b", kmNone);
            TypeWatchingJumpers(Case.Typed);
            EXPECT_EQ(Form->BaseEdit->Text(), Case.WhileTyping);
            EXPECT_EQ(AddressPattern(), Case.Jumpers);
            Confirm(Key);
            EXPECT_EQ(Form->BaseEdit->Focused(), Key == DesktopKey::Return);
            EXPECT_EQ(Form->BaseEdit->Text(), Case.Confirmed);
            EXPECT_EQ(TTestDriver::ShownText(Form->BaseEdit), Case.Confirmed);
            EXPECT_EQ(AddressPattern(), Case.Jumpers);
            EXPECT_EQ(RefusalHeard().empty(), TakenAddress(Case.Confirmed).has_value()) << RefusalHeard();
        }
}

TEST_F(TypingTest, GoingToAnotherPopupConfirmsTheAddress)
{
    SelectByKeys();
    Driver.PressKey(DesktopKey::Backspace, "\b", kmNone);
    EXPECT_EQ(Form->BaseEdit->Text(), "");
    Driver.PointAtCentre(Form->IRQHighlight);
    Driver.ClickControl(Form->IRQHighlight);
    ASSERT_TRUE(Form->IRQPanel->Focused() || Form->IRQBox->Focused());
    EXPECT_EQ(Form->BaseEdit->Text(), "304") << "the jumpers' address replaces the empty text";
    EXPECT_EQ(AddressPattern(), Pattern304);
}

TEST_F(TypingTest, DeleteAndArrowsEditTheAddress)
{
    SelectByKeys();
    Driver.Type("304");
    Driver.PressKey(DesktopKey::Home, "", kmNone);
    Driver.PressKey(DesktopKey::Delete, "\x7f", kmNone);
    EXPECT_EQ(Form->BaseEdit->Text(), "04");
    EXPECT_EQ(AddressPattern(), Pattern304) << "4 is refused";
    EXPECT_EQ(RefusalHeard(), "Refused: 4 belongs to the system board's own chips; choose an address from 100 to 3FC");
    Driver.PressKey(DesktopKey::Right, "", kmNone);
    Driver.PressKey(DesktopKey::Delete, "\x7f", kmNone);
    EXPECT_EQ(Form->BaseEdit->Text(), "0");
    Driver.PressKey(DesktopKey::Left, "", kmNone);
    Driver.Type("2");
    EXPECT_EQ(Form->BaseEdit->Text(), "20");
    Driver.PressKey(DesktopKey::End, "", kmNone);
    Driver.PressKey(DesktopKey::Digit1, "1", kmKeypad);
    EXPECT_EQ(Form->BaseEdit->Text(), "201") << "a keypad digit is a digit";
    Confirm(DesktopKey::Return);
    EXPECT_EQ(Form->BaseEdit->Text(), "201") << "refused, not masked to 200";
    EXPECT_EQ(AddressPattern(), Pattern304);
    EXPECT_EQ(RefusalHeard(), "Refused: 201 is not a multiple of 4; the board takes four ports from its base");
    Driver.PressKey(DesktopKey::Backspace, "\b", kmNone);
    Driver.PressKey(DesktopKey::Digit4, "4", kmKeypad);
    EXPECT_EQ(Form->BaseEdit->Text(), "204");
    EXPECT_EQ(AddressPattern(), "-xxxxxx-");
    EXPECT_EQ(RefusalHeard(), "");
}

// The shortcuts act in the address edit as in every edit. Pasted text is read whole, as the
// command line reads an address: "0x2a8" goes in as 2A8, and the jumpers follow it at once; a
// paste that would leave the edit more digits than an address has, or no address, goes in not
// at all, and the status bar says why in the command line's words.
TEST_F(TypingTest, ShortcutsActAndPastedTextIsTypedIntoTheAddress)
{
    TStatusBar* Status = PopupOf(Form->BaseHighlight)->PopupStatus;
    Driver.SetClipboardText("0x2a8\n");
    SelectByKeys();
    Driver.PressKey(DesktopKey::V, "\x16", kmControl);
    EXPECT_EQ(Form->BaseEdit->Text(), "2A8");
    EXPECT_EQ(AddressPattern(), PatternOf(0x2A8));
    Driver.PressKey(DesktopKey::Z, "\x1a", kmControl);
    EXPECT_EQ(Form->BaseEdit->Text(), "304");
    EXPECT_EQ(AddressPattern(), Pattern304);

    Driver.PressKey(DesktopKey::A, "\x01", kmControl);
    Driver.PressKey(DesktopKey::X, "\x18", kmControl);
    EXPECT_EQ(Form->BaseEdit->Text(), "");
    Driver.PressKey(DesktopKey::V, "\x16", kmControl);
    Driver.PressKey(DesktopKey::V, "\x16", kmControl);
    EXPECT_EQ(Form->BaseEdit->Text(), "304");
    EXPECT_EQ(Status->Panel(0).Text, "304304 is beyond 3FC, the highest address the jumpers can give");
    Driver.SetClipboardText("1304");
    Driver.PressKey(DesktopKey::A, "\x01", kmControl);
    Driver.PressKey(DesktopKey::V, "\x16", kmControl);
    EXPECT_EQ(Form->BaseEdit->Text(), "304") << "not cut to 130";
    EXPECT_EQ(Status->Panel(0).Text, "1304 is beyond 3FC, the highest address the jumpers can give");
    Driver.SetClipboardText("port 300");
    Driver.PressKey(DesktopKey::V, "\x16", kmControl);
    EXPECT_EQ(Form->BaseEdit->Text(), "304") << "not the digits of another text";
    EXPECT_EQ(Status->Panel(0).Text, "'port 300' is not a hexadecimal address");
    Driver.PressKey(DesktopKey::End, "", kmNone);
    Driver.PressKey(DesktopKey::Eacute, "\xC3\xA9", kmNone);
    Driver.CommitText("\xC3\xA9");
    EXPECT_EQ(Form->BaseEdit->Text(), "304") << "foreign letters are still discarded";
    Confirm(DesktopKey::Return);
    EXPECT_EQ(Form->BaseEdit->Text(), "304");
    EXPECT_EQ(AddressPattern(), Pattern304);
}

// Enter confirms the typed text, so the list then shows the item the text names, or "None"; it
// never adds the text as an item.
TEST_F(TypingTest, EnterInTheInterruptListNeverAddsAnItem)
{
    struct TListCase {
        const char* Typed;
        int Index;
        const char* Jumpers;
        const char* Confirmed;
    };
    const TListCase Cases[] = {
        {"hello", 0, "-----------", "None"},
        {"irq1", 0, "-----------", "None"},  // no inline completion to IRQ10
        {"iRq7", 5, "----x------", "IRQ7"},
        {"IRQ15", 11, "----------x", "IRQ15"},
    };
    Driver.PointAtCentre(Form->IRQHighlight);
    Driver.ClickControl(Form->IRQHighlight);
    Driver.ClickControl(Form->IRQBox);
    for (const TListCase& Case : Cases) {
        SCOPED_TRACE(Case.Typed);
        SelectByKeys();
        Driver.Type(Case.Typed);
        Driver.PressKey(DesktopKey::Return, "\r", kmNone);
        EXPECT_EQ(Form->IRQBox->Items()->Count(), 12);
        EXPECT_EQ(TTestDriver::ShownItems(Form->IRQBox).size(), 12u);
        EXPECT_EQ(Form->IRQBox->ItemIndex(), Case.Index);
        EXPECT_EQ(Form->IRQBox->Text(), Case.Confirmed);
        EXPECT_EQ(TTestDriver::ShownText(Form->IRQBox), Case.Confirmed);
        EXPECT_EQ(InterruptPattern(), Case.Jumpers);
    }
}

namespace {

struct TTypedInterrupt {
    const char* Typed;
    const char* Confirmed;
    int Index;
    const char* Jumpers;
};

// Typed over "IRQ7" with its jumper closed. The number a technician types names its item; a
// text that names no item gives way to the choice before it, so "IRQ7" stays chosen.
const TTypedInterrupt TypedInterrupts[] = {
    {"zzz", "IRQ7", 5, "----x------"},
    {"10", "IRQ10", 7, "------x----"},
    {"IRQ8", "IRQ7", 5, "----x------"},
    {"8", "IRQ7", 5, "----x------"},
    {"irq5", "IRQ5", 3, "--x--------"},
    {"IRQ 5", "IRQ5", 3, "--x--------"},
    {"irq 15", "IRQ15", 11, "----------x"},
    {" 12 ", "IRQ12", 9, "--------x--"},
};

}  // namespace

TEST_F(TypingTest, TypedInterruptBecomesTheItemItNamesOrKeepsTheChoiceOnceConfirmed)
{
    Driver.PointAtCentre(Form->IRQHighlight);
    Driver.ClickControl(Form->IRQHighlight);
    for (int Key : ConfirmingKeys)
        for (const TTypedInterrupt& Case : TypedInterrupts) {
            SCOPED_TRACE(std::string(Case.Typed) + (Key == DesktopKey::Tab ? ", left by Tab" : ", Enter"));
            if (!Form->IRQ4->Closed())
                Driver.ClickControl(Form->IRQ4);
            ASSERT_EQ(Form->IRQBox->Text(), "IRQ7");
            Form->IRQBox->SetFocus();
            Driver.Pump();
            SelectByKeys();
            Driver.Type(Case.Typed);
            EXPECT_EQ(Form->IRQBox->Text(), Case.Typed) << "the text stays as typed until it is confirmed";
            Confirm(Key);
            EXPECT_EQ(Form->IRQBox->Focused(), Key == DesktopKey::Return);
            EXPECT_EQ(Form->IRQBox->Text(), Case.Confirmed);
            EXPECT_EQ(TTestDriver::ShownText(Form->IRQBox), Case.Confirmed);
            EXPECT_EQ(Form->IRQBox->ItemIndex(), Case.Index);
            EXPECT_EQ(InterruptPattern(), Case.Jumpers);
            EXPECT_EQ(Form->IRQBox->Items()->Count(), 12);
        }
}

// A slip keeps the choice, and the popup's status bar says why, in short and in full.
TEST_F(TypingTest, ATextThatNamesNoInterruptIsToldInTheStatusBar)
{
    Driver.PointAtCentre(Form->IRQHighlight);
    Driver.ClickControl(Form->IRQHighlight);
    Driver.ClickControl(Form->IRQ2);
    ASSERT_EQ(Form->IRQBox->Text(), "IRQ5");
    Form->IRQBox->SetFocus();
    Driver.Pump();
    SelectByKeys();
    Driver.Type("irq 8");
    Confirm(DesktopKey::Return);
    TStatusBar* Status = Form->IRQHighlight->Popup()->PopupStatus;
    EXPECT_EQ(Status->Panel(0).Text, "IRQ5 kept: 'irq 8' names no interrupt");
    EXPECT_EQ(Status->Hint(), "'irq 8' names no interrupt the board can generate (3, 4, 5, 6, 7, 9, 10, 11, 12, 14, "
                              "15 or None), so IRQ5 stays chosen.");
    Driver.ClickControl(Form->IRQ3);
    EXPECT_NE(Status->Hint().find("nterrupt 6"), std::string::npos)
        << "the next choice's verdict takes its place: " << Status->Hint();
}

TEST_F(TypingTest, GoingToAnotherPopupConfirmsTheInterrupt)
{
    Driver.PointAtCentre(Form->IRQHighlight);
    Driver.ClickControl(Form->IRQHighlight);
    Driver.ClickControl(Form->IRQBox);
    SelectByKeys();
    Driver.Type("irq9");
    EXPECT_EQ(Form->IRQBox->Text(), "irq9");
    Driver.PointAtCentre(Form->BaseHighlight);
    Driver.ClickControl(Form->BaseHighlight);
    ASSERT_TRUE(Form->BaseEdit->Focused());
    EXPECT_EQ(Form->IRQBox->Text(), "IRQ9");
    EXPECT_EQ(Form->IRQBox->ItemIndex(), 6);
    EXPECT_EQ(InterruptPattern(), "-----x-----");
}
