// Text of every length and alphabet, set from code, typed or pasted, in the address edit and
// the interrupt list: each control shows exactly the text it holds, nothing set from code is cut,
// and the jumpers follow only what names an address the board takes or an interrupt.
#include <gtest/gtest.h>

#include "tests/app/RunningProgram.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "setupctrls/check/ResourceVerdict.h"
#include "tests/DesktopKeys.h"
#include "tests/app/TakenAddress.h"

namespace {

// How a person enters text of an alphabet: keys type ASCII, an input method commits the rest;
// control characters come only from code or the clipboard (their keys are the edits' own tests).
enum TEntry { eKeys, eInputMethod, eNone };

struct TAlphabet {
    const char* Name;
    TEntry Entry;
    std::vector<std::string> Characters;
};

const TAlphabet Alphabets[] = {
    {"hex digits", eKeys, {"3", "0", "4", "a", "F", "9"}},
    {"letters and punctuation", eKeys, {"g", "Z", " ", "$", "-", "x", "'", "("}},
    {"outside ASCII", eInputMethod, {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E", "\xC3\x9F"}},
    {"control characters", eNone, {"\x01", "\x1A", "\x03"}},
};

// Lengths in characters: none, one, the most an address has, one more, and far more.
const std::size_t TypedLengths[] = {0, 1, 8, 9, 300};
constexpr std::size_t SetLength = 100000;

std::string TextOf(const TAlphabet& Alphabet, std::size_t Length)
{
    std::string Text;
    for (std::size_t Index = 0; Index < Length; ++Index)
        Text += Alphabet.Characters[Index % Alphabet.Characters.size()];
    return Text;
}

// The texts a person enters in an alphabet, one of each typed length; none for an alphabet no
// one types.
std::vector<std::string> TypedTexts(const TAlphabet& Alphabet)
{
    std::vector<std::string> Texts;
    if (Alphabet.Entry != eNone)
        for (std::size_t Length : TypedLengths)
            Texts.push_back(TextOf(Alphabet, Length));
    return Texts;
}

// What the address filter lets through: hex digits, in capitals.
std::string HexDigitsOf(const std::string& Text)
{
    std::string Kept;
    for (char Character : Text)
        if (std::isxdigit(static_cast<unsigned char>(Character)))
            Kept += char(std::toupper(static_cast<unsigned char>(Character)));
    return Kept;
}

std::string Pattern(const std::array<TTwoJumper*, 8>& Jumpers)
{
    std::string Result;
    for (const TTwoJumper* Jumper : Jumpers)
        Result += Jumper->Closed() ? 'x' : '-';
    return Result;
}

// The jumpers of an address the board takes: bits 2 to 9, a closed jumper for a clear bit.
std::string PatternOf(std::uint32_t Address)
{
    std::string Result;
    for (int Bit = 2; Bit <= 9; ++Bit)
        Result += (Address >> Bit) & 1 ? '-' : 'x';
    return Result;
}

// The jumpers after typing Typed from 304 a character at a time: those of the last text on the
// way that named an address the board takes.
std::string PatternAfterTyping(const std::string& Typed)
{
    std::uint32_t Address = 0x304;
    for (std::size_t Length = 1; Length <= Typed.size(); ++Length)
        if (const std::optional<std::uint32_t> Taken = TakenAddress(Typed.substr(0, Length)))
            Address = *Taken;
    return PatternOf(Address);
}

constexpr const char* Pattern304 = "-xxxxx--";

class BadInputTest : public RunningProgram {
protected:
    void Open(TBoardHighlight* Circle, TWinControl* Control)
    {
        Driver.PointAtCentre(Circle);
        Driver.ClickControl(Circle);
        Driver.ClickControl(Control);
        ASSERT_TRUE(Control->Focused());
    }
    void Enter(const TAlphabet& Alphabet, const std::string& Text)
    {
        if (Alphabet.Entry == eKeys)
            Driver.Type(Text);
        else if (!Text.empty())
            Driver.CommitText(Text);
    }
    void SelectAllByKeys()
    {
        Driver.PressKey(DesktopKey::Home, "", kmNone);
        Driver.PressKey(DesktopKey::End, "", kmShift);
    }
    // The address edit back at 304, confirmed.
    void ResetAddress()
    {
        Form->BaseEdit->SetText("304");
        Driver.PressKey(DesktopKey::Return, "\r", kmNone);
    }
    void ExpectTheListHolds(const std::string& Text)
    {
        EXPECT_EQ(Form->IRQBox->Text(), Text);
        EXPECT_EQ(TTestDriver::ShownText(Form->IRQBox), Text);
        EXPECT_EQ(Form->IRQBox->Items()->Count(), 12);
        EXPECT_EQ(Form->IRQBox->ItemIndex(), -1) << "none of these texts names an interrupt";
        for (const TTwoJumper* Jumper : IRQJumpers)
            EXPECT_FALSE(Jumper->Closed());
    }
};

}  // namespace

TEST_F(BadInputTest, AddressEditHoldsWhatItShowsAndTheJumpersFollowOnlyAddresses)
{
    Open(Form->BaseHighlight, Form->BaseEdit);
    for (const TAlphabet& Alphabet : Alphabets) {
        SCOPED_TRACE(Alphabet.Name);
        for (const std::string& Text : TypedTexts(Alphabet)) {
            SCOPED_TRACE(Text.size());
            // Typing that the filter drops entirely leaves the selected text as it was; no
            // address has more than three digits, so the edit takes no more.
            const std::string Typed = HexDigitsOf(Text).empty() ? "304" : HexDigitsOf(Text).substr(0, 3);
            ResetAddress();
            SelectAllByKeys();
            Enter(Alphabet, Text);
            EXPECT_EQ(Form->BaseEdit->Text(), Typed) << "the filter keeps three hex digits, in capitals";
            EXPECT_EQ(TTestDriver::ShownText(Form->BaseEdit), Typed);
            EXPECT_EQ(Pattern(BaseJumpers), PatternAfterTyping(Typed));
            // Pasted text is read whole: what names an address goes in as that address if the
            // edit then holds three digits at most, anything else not at all.
            const std::optional<std::uint32_t> Named = AddressNamed(Text);
            const std::string WithPaste = Typed + (Named ? AddressText(*Named) : "");
            Driver.SetClipboardText(Text);
            Driver.PressKey(DesktopKey::V, "\x16", kmControl);
            EXPECT_EQ(Form->BaseEdit->Text(), Named && WithPaste.size() <= 3 ? WithPaste : Typed);
        }
        const std::string Set = TextOf(Alphabet, SetLength);
        ResetAddress();
        Form->BaseEdit->SetText(Set);
        EXPECT_EQ(Form->BaseEdit->Text(), Set) << "nothing cut";
        EXPECT_EQ(TTestDriver::ShownText(Form->BaseEdit), Set);
        EXPECT_EQ(Pattern(BaseJumpers), Pattern304) << "far too long to be an address";
        Driver.PressKey(DesktopKey::Return, "\r", kmNone);
        EXPECT_EQ(Form->BaseEdit->Text(), "304") << "confirming gives way to the jumpers' address";
    }
}

// The edit reads an address as the command line's --address does: hexadecimal digits of either
// case, with 0x before them or without, of at most 32 bits. Set from code, a text that names one
// the board takes moves the jumpers, and confirmed it shows in its canonical form; one the board
// cannot take leaves them and stays, refused in the command line's words; one that names none
// leaves them, and gives way to their address.
TEST_F(BadInputTest, AddressEditReadsTheTextsTheCommandLineReads)
{
    struct TAddressText {
        const char* Text;
        std::optional<std::uint32_t> Named;
    };
    const TAddressText Texts[] = {
        {"2A8", 0x2A8}, {"2a8", 0x2A8}, {"0x2a8", 0x2A8}, {"0X2A8", 0x2A8}, {"000002A8", 0x2A8},
        {"0x000002A8", 0x2A8}, {"0", 0}, {"0x0", 0}, {"FFFFFFFF", 0xFFFFFFFF}, {"", {}}, {"0x", {}}, {"x2A8", {}},
        {"0x0x2A8", {}}, {"-4", {}}, {"+4", {}}, {" 2A8", {}}, {"2A8 ", {}}, {"3G0", {}}, {"$2A8", {}},
        {"100000000", {}}, {"0x100000000", {}},
    };
    Open(Form->BaseHighlight, Form->BaseEdit);
    for (const TAddressText& Case : Texts) {
        SCOPED_TRACE(std::string("'") + Case.Text + "'");
        EXPECT_EQ(AddressNamed(Case.Text), Case.Named);
        ResetAddress();
        Form->BaseEdit->SetText(Case.Text);
        const bool Taken = Case.Named && TakenAddress(AddressText(*Case.Named));
        EXPECT_EQ(Pattern(BaseJumpers), Taken ? PatternOf(*Case.Named) : Pattern304);
        Driver.PressKey(DesktopKey::Return, "\r", kmNone);
        EXPECT_EQ(Form->BaseEdit->Text(), Taken ? AddressText(*Case.Named) : Case.Named ? Case.Text : "304");
        EXPECT_EQ(Form->BaseEdit->AccessibleDescription(),
                  Case.Named && !Taken ? "Refused: " + AddressRefusal(*Case.Named) : "");
    }
}

TEST_F(BadInputTest, InterruptListHoldsWhatItShowsAndNeverGainsAnItem)
{
    Open(Form->IRQHighlight, Form->IRQBox);
    std::string Chosen = "None";
    for (const TAlphabet& Alphabet : Alphabets) {
        SCOPED_TRACE(Alphabet.Name);
        for (const std::string& Text : TypedTexts(Alphabet)) {
            SCOPED_TRACE(Text.size());
            SelectAllByKeys();
            Driver.Type("\b");
            Enter(Alphabet, Text);
            ExpectTheListHolds(Text);
            // Confirmed, a text that names no interrupt keeps the choice before it; a bare number
            // of the board's ("3") names its item.
            Driver.PressKey(DesktopKey::Return, "\r", kmNone);
            if (const std::optional<int> Named = InterruptNamed(Text))
                Chosen = *Named == 0 ? "None" : "IRQ" + std::to_string(*Named);
            EXPECT_EQ(Form->IRQBox->Text(), Chosen);
            EXPECT_EQ(TTestDriver::ShownText(Form->IRQBox), Chosen);
            EXPECT_EQ(Form->IRQBox->Items()->Count(), 12);
        }
        // A text set from code selects nothing, so the jumpers are first put back to none.
        SelectAllByKeys();
        Driver.Type("none");
        Driver.PressKey(DesktopKey::Return, "\r", kmNone);
        Chosen = "None";
        const std::string Set = TextOf(Alphabet, SetLength);
        Form->IRQBox->SetText(Set);
        ExpectTheListHolds(Set);
        // Copied and pasted back: a one-line field takes no control characters from the
        // clipboard, in the list's text field as in an edit.
        SelectAllByKeys();
        Driver.PressKey(DesktopKey::C, "\x03", kmControl);
        Driver.PressKey(DesktopKey::End, "", kmNone);
        Driver.PressKey(DesktopKey::V, "\x16", kmControl);
        ExpectTheListHolds(Set + (Alphabet.Entry == eNone ? "" : Set));
    }
}
