// The identifier rule and the ampersand marks, each written once in core and read by the
// component names, the circles, the menus, the captions and both readers.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Identifiers.h"
#include "platform/core/Mnemonics.h"

namespace {

struct TIdentCase {
    const char* Name;
    std::string Text;
    bool Valid;
};

const TIdentCase IdentCases[] = {
    {"letters", "BasePanel", true},
    {"leading underscore", "_Valid9", true},
    {"digits after the first", "IRQ10", true},
    {"empty", "", false},
    {"leading digit", "2nd_Port", false},
    {"space", "Base Panel", false},
    {"ampersand", "&Base", false},
    {"dot", "Font.Height", false},
    {"UTF-8 letter", "Caf\xC3\xA9", false},
    {"Latin-1 letter", "Caf\xE9", false},
    {"high byte first", "\xC3\xA9t\xC3\xA9", false},
};

}  // namespace

TEST(Identifiers, ValidIdentIsAsciiLetterOrUnderscoreThenLettersDigitsOrUnderscores)
{
    for (const TIdentCase& Case : IdentCases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(IsValidIdent(Case.Text), Case.Valid);
    }
}

// Exactly the ASCII letters and digits, for every byte: no byte of another script, whatever
// the locale would say of it.
TEST(Identifiers, CharacterClassesAreAsciiForEveryByte)
{
    int Letters = 0, Digits = 0;
    for (int Byte = 0; Byte < 256; ++Byte) {
        const char C = char(Byte);
        Letters += IsAsciiLetter(C);
        Digits += IsAsciiDigit(C);
        EXPECT_EQ(IsIdentStart(C), IsAsciiLetter(C) || C == '_') << Byte;
        EXPECT_EQ(IsIdentChar(C), IsIdentStart(C) || IsAsciiDigit(C)) << Byte;
        if (Byte >= 0x80) {
            EXPECT_FALSE(IsIdentChar(C)) << Byte;
        }
    }
    EXPECT_EQ(Letters, 52);
    EXPECT_EQ(Digits, 10);
}

namespace {

struct TMarkCase {
    const char* Caption;
    const char* Shown;
    char Letter;
};

const TMarkCase MarkCases[] = {
    {"&File", "File", 'F'},
    {"H&ow to use this program", "How to use this program", 'O'},
    {"R&&D", "R&D", 0},
    {"R&&&D", "R&D", 'D'},
    {"&&&Save", "&Save", 'S'},
    {"Rock && Roll", "Rock & Roll", 0},
    {"Save && E&xit", "Save & Exit", 'X'},
    {"&1 Recent", "1 Recent", '1'},
    {"Ends with &", "Ends with ", 0},
    {"&&", "&", 0},
    {"&", "", 0},
    {"", "", 0},
    {"Plain", "Plain", 0},
};

}  // namespace

TEST(Mnemonics, SingleAmpersandMarksAndDoubledOneShows)
{
    for (const TMarkCase& Case : MarkCases) {
        SCOPED_TRACE(Case.Caption);
        EXPECT_EQ(StripAccelerators(Case.Caption), Case.Shown);
        EXPECT_EQ(MnemonicLetter(Case.Caption), Case.Letter);
    }
}

// Only ASCII letters fold: the bytes of a UTF-8 letter must match as they stand, whatever the
// locale the toolkit sets.
TEST(Identifiers, TextComparesWithoutRegardToTheCaseOfAsciiLetters)
{
    EXPECT_TRUE(SameTextIgnoringCase("IRQ5", "irq5"));
    EXPECT_TRUE(SameTextIgnoringCase("", ""));
    EXPECT_FALSE(SameTextIgnoringCase("IRQ5", "IRQ 5"));
    EXPECT_FALSE(SameTextIgnoringCase("IRQ", "IRQ5"));
    EXPECT_FALSE(SameTextIgnoringCase("\xC3\x84", "\xC3\xA4")) << "Ä and ä differ in their second byte";
    EXPECT_EQ(AsciiLowerCase("Label1_\xC3\x84"), "label1_\xC3\x84");
}
