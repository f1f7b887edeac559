// The rich-text reader: what each construct of the format turns into, and what malformed and
// hostile input turns into (never a crash, a hang or unbounded output). Its agreement with an
// independent reader is checked here on small documents, and on the help window's document in
// the setup controls' tests.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/RichText.h"
#include "tests/Unrtf.h"

namespace {

// A run that must exist (its text containing Needle) with exactly this format.
struct TProbe {
    // Text by which the run is found. It should occur in one run only, because the search keeps
    // the last run that holds it.
    std::string Needle;
    TRichFormat Format;
};

// One row of the reader table: the source, the plain text it must give and the formats of chosen
// runs. Name only labels a failure.
struct TReaderCase {
    const char* Name;
    std::string Source;
    std::string Text;
    // Paragraphs count even when empty, so a text that ends in a paragraph break has one more than
    // it has visible lines: "a\nb\nc\n" with one \line inside makes three, and an empty source
    // makes one.
    std::size_t Paragraphs;
    // When this is empty, only the text, the paragraph count and the general rules are checked.
    std::vector<TProbe> Probes;
};

// A format built from the default one change at a time: TFormat().Bold().Size(32).
class TFormat {
public:
    // Each setter changes the builder in place and returns it, so calls chain in any order and
    // properties not named keep their defaults.
    TFormat& Bold()
    {
        FValue.Bold = true;
        return *this;
    }
    TFormat& Italic()
    {
        FValue.Italic = true;
        return *this;
    }
    TFormat& Underline()
    {
        FValue.Underline = true;
        return *this;
    }
    // Sizes are in half-points, so 32 means 16 points.
    TFormat& Size(int HalfPoints)
    {
        FValue.HalfPoints = HalfPoints;
        return *this;
    }
    TFormat& Color(TColor Value)
    {
        FValue.Color = Value;
        return *this;
    }
    TFormat& Font(std::string Name)
    {
        FValue.FontName = std::move(Name);
        return *this;
    }
    // The conversion is implicit so that a chain can stand in a table row where a TRichFormat is
    // expected. It returns a copy, which stays valid after the temporary builder is gone.
    operator TRichFormat() const { return FValue; }

private:
    TRichFormat FValue;
};

// The format of text that no control word has touched, and also what a reset must lead back to.
const TRichFormat Normal{};
constexpr TColor Red = RGB(255, 0, 0);
// The first entry is empty, ended at once by its semicolon, so \cf0 means the default colour and
// \cf1 is red. This string and Normal must stay above ReaderCases: objects in one file are
// initialised in the order they are defined, and the table reads both while it is built.
const std::string ColorTable = R"({\colortbl;\red255\green0\blue0;})";

const TReaderCase ReaderCases[] = {
    {"plain text", R"({\rtf1 Hello})", "Hello", 1, {{"Hello", Normal}}},
    {"nested groups restore state on close", R"({\rtf1 a{\b b{\i c}d}e})", "abcde", 1,
     {{"a", Normal}, {"b", TFormat().Bold()}, {"c", TFormat().Bold().Italic()}, {"d", TFormat().Bold()},
      {"e", Normal}}},
    {"\\b0 and \\i0 switch off", R"({\rtf1\b\i a\b0 b\i0 c})", "abc", 1,
     {{"a", TFormat().Bold().Italic()}, {"b", TFormat().Italic()}, {"c", Normal}}},
    {"\\ul and \\ulnone", R"({\rtf1\ul a\ulnone b})", "ab", 1, {{"a", TFormat().Underline()}, {"b", Normal}}},
    {"\\plain resets every character property", R"({\rtf1)" + ColorTable + R"(\b\i\ul\fs40\cf1 a\plain b})", "ab", 1,
     {{"a", TFormat().Bold().Italic().Underline().Size(40).Color(Red)}, {"b", Normal}}},
    {"\\pard keeps the character format", R"({\rtf1\b a\pard b})", "ab", 1, {{"ab", TFormat().Bold()}}},

    {"\\fs32 is 32 half-points", R"({\rtf1\fs32 a})", "a", 1, {{"a", TFormat().Size(32)}}},
    {"\\fs0 is the default size", R"({\rtf1\fs40 a\fs0 b})", "ab", 1, {{"a", TFormat().Size(40)}, {"b", Normal}}},
    {"negative \\fs is the default size", R"({\rtf1\fs-30 a})", "a", 1, {{"a", Normal}}},
    {"\\fs without a number is the default size", R"({\rtf1\fs40\fs a})", "a", 1, {{"a", Normal}}},
    {"huge \\fs is clamped", R"({\rtf1\fs99999999999999999999 a})", "a", 1, {{"a", TFormat().Size(1638)}}},
    {"\\fs1 is kept", R"({\rtf1\fs1 a})", "a", 1, {{"a", TFormat().Size(1)}}},

    {"\\cf0 of an empty first entry is the default colour", R"({\rtf1)" + ColorTable + R"(\cf1 a\cf0 b})", "ab", 1,
     {{"a", TFormat().Color(Red)}, {"b", Normal}}},
    {"\\cf0 of a given first entry is that colour", R"({\rtf1{\colortbl\red64\green64\blue64;}\cf0 a})", "a", 1,
     {{"a", TFormat().Color(RGB(64, 64, 64))}}},
    {"\\cf past the table is the default colour", R"({\rtf1)" + ColorTable + R"(\cf2 a})", "a", 1, {{"a", Normal}}},
    {"negative \\cf is the default colour", R"({\rtf1)" + ColorTable + R"(\cf-1 a})", "a", 1, {{"a", Normal}}},
    {"huge \\cf is the default colour", R"({\rtf1)" + ColorTable + R"(\cf99999999999999 a})", "a", 1,
     {{"a", Normal}}},
    {"colour components are clamped", R"({\rtf1{\colortbl\red999\green-5\blue128;}\cf0 a})", "a", 1,
     {{"a", TFormat().Color(RGB(255, 0, 128))}}},

    {"font table and \\deff", R"({\rtf1\deff1{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}}a\f0 b\f7 c})",
     "abc", 1,
     {{"a", TFormat().Font("Times New Roman")},
      {"b", TFormat().Font("Arial")},
      {"c", TFormat().Font("Times New Roman")}}},
    {"font entries without groups", R"({\rtf1{\fonttbl\f0\fnil Courier New;\f1 Tahoma;}\f1 a})", "a", 1,
     {{"a", TFormat().Font("Tahoma")}}},
    {"\\* group inside a font entry", R"({\rtf1{\fonttbl{\f0{\*\panose 020b0604}Verdana;}}a})", "a", 1,
     {{"a", TFormat().Font("Verdana")}}},
    {"font name is capped", R"({\rtf1{\fonttbl{\f0 )" + std::string(200, 'x') + R"(;}}a})", "a", 1,
     {{"a", TFormat().Font(std::string(31, 'x'))}}},

    {"\\'80 is the euro sign", R"({\rtf1 \'80})", "\u20AC", 1, {}},
    {"\\'e9 and \\'E9 are e acute", R"({\rtf1 caf\'e9 CAF\'E9})", "caf\u00E9 CAF\u00E9", 1, {}},
    {"unused code page bytes are the replacement character", R"({\rtf1 \'81})", "\uFFFD", 1, {}},
    {"raw 8-bit bytes read as code page 1252", "{\\rtf1 caf\xE9 \x80}", "caf\u00E9 \u20AC", 1, {}},

    {"\\u skips one fallback character", R"({\rtf1 a\u8364?b})", "a\u20ACb", 1, {}},
    {"\\uc2 skips two", R"({\rtf1\uc2\u8364xyz})", "\u20ACz", 1, {}},
    {"\\uc0 skips none", R"({\rtf1\uc0\u8364 x})", "\u20ACx", 1, {}},
    {"a \\'hh fallback counts as one", R"({\rtf1\u233\'e9x})", "\u00E9x", 1, {}},
    {"the fallback ends at a brace", R"({\rtf1{\uc3\u8364 a}b})", "\u20ACb", 1, {}},
    {"\\uc is restored with its group", R"({\rtf1{\uc0}\u8364?b})", "\u20ACb", 1, {}},
    {"negative \\u counts from 65536", R"({\rtf1\u-4064?})", "\uF020", 1, {}},
    {"a surrogate pair is one character", R"({\rtf1\u-10179?\u-8704?})", "\U0001F600", 1, {}},
    {"a lone low surrogate is the replacement character", R"({\rtf1\u-8704?})", "\uFFFD", 1, {}},
    {"an unpaired high surrogate before text", R"({\rtf1\u-10179 ?a})", "\uFFFDa", 1, {}},
    {"huge \\u is the replacement character", R"({\rtf1\u99999999999999999 x})", "\uFFFD", 1, {}},
    {"control characters are dropped", R"({\rtf1 a\'00\'0d\'0ab\u7?c})", "abc", 1, {}},
    {"noncharacters are replaced", R"({\rtf1\u-560?\u65535?})", "\uFFFD\uFFFD", 1, {}},

    {"control symbols", R"({\rtf1 a\\b\{c\}d\~e\-f\_g})", "a\\b{c}d\u00A0e\u00ADf\u2011g", 1, {}},
    {"typographic characters", R"({\rtf1\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\tab.})",
     "\u2014\u2013\u2022\u2018\u2019\u201C\u201D\t.", 1, {}},
    {"the space after a control word is its delimiter", R"({\rtf1\emdash  the})", "\u2014 the", 1, {}},
    {"\\par ends a paragraph, \\line breaks a line", R"({\rtf1 a\par b\line c\par})", "a\nb\nc\n", 3, {}},
    {"a backslash before a line end is \\par", "{\\rtf1 a\\\nb}", "a\nb", 2, {}},
    {"CR and LF in the source are not text", "{\\rtf1 a\r\nb\n\rc}", "abc", 1, {}},

    {"known destinations are skipped",
     R"({\rtf1{\info{\title Secret}}{\stylesheet{\s0 Normal;}}a{\pict\wmetafile8 0102{}ff}b})", "ab", 1, {}},
    {"\\* groups are skipped, known or not", R"({\rtf1{\*\generator Foo;}{\*\unknown {nested} x}a})", "a", 1, {}},
    {"\\bin data is not read as braces", R"({\rtf1{\pict\bin4 }}{{}x})", "x", 1, {}},
    {"a skipped group left open ends the text", R"({\rtf1 a{\*\foo b)", "a", 1, {}},
    {"unknown control words are ignored", R"({\rtf1 a\foo12 b\zz c\'})", "abc", 1, {}},

    {"closing braces before the document are ignored", R"(}}{\rtf1 a})", "a", 1, {}},
    {"missing closing braces are fine", R"({\rtf1{\b a)", "a", 1, {{"a", TFormat().Bold()}}},
    {"a huge toggle parameter is on", R"({\rtf1\b99999999999999999999999 a\b0 b})", "ab", 1,
     {{"a", TFormat().Bold()}, {"b", Normal}}},
    {"a truncated \\' at the end", R"({\rtf1 a\')", "a", 1, {}},
    {"a \\' with one digit at the end", R"({\rtf1 a\'4)", "a", 1, {}},
    {"a \\' with one good digit", R"({\rtf1 a\'4z})", "az", 1, {}},
    {"a backslash at the end", "{\\rtf1 a\\", "a", 1, {}},
    {"empty source", "", "", 1, {}},
    {"nesting 100,000 deep", R"({\rtf1 )" + std::string(100000, '{') + R"(\b x)" + std::string(100000, '}') + "y}",
     "xy", 1, {{"x", TFormat().Bold()}, {"y", Normal}}},
    {"a destination 1,500 groups deep ends with its group",
     R"({\rtf1 )" + std::string(1500, '{') + R"({\colortbl;\red255\green0\blue0;}\cf1 x{\b y}z)" +
         std::string(1500, '}') + "w}",
     "xyzw", 1, {{"x", TFormat().Color(Red)}, {"y", TFormat().Color(Red).Bold()}, {"z", TFormat().Color(Red)},
                 {"w", Normal}}},

    {"text after the document's closing brace is not read", R"({\rtf1 a}b{\rtf1 c})", "a", 1, {}},
    {"paragraphs after the closing brace are not read", R"({\rtf1 a}\par b\par)", "a", 1, {}},
    {"a skipped group can close the document", R"({\rtf1 a{\*\x}}b)", "a", 1, {}},

    {"a row's cells are separated by tabs and the row ends its paragraph",
     R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row\pard after})", "a\tb\nafter", 2, {}},
    {"two rows are two paragraphs", R"({\rtf1 a\cell b\cell\row c\cell d\cell\row})", "a\tb\nc\td\n", 3, {}},
    {"empty cells keep their places", R"({\rtf1\cell b\cell\cell\row})", "\tb\t\n", 2, {}},
    {"cells in groups", R"({\rtf1{a\cell}{\b b\cell}\row})", "a\tb\n", 2, {{"a", Normal}, {"b", TFormat().Bold()}}},
    {"\\cell and \\row in a skipped destination", R"({\rtf1 a{\*\x b\cell\row}c})", "ac", 1, {}},

    {"\\page breaks the paragraph", R"({\rtf1 a\page b})", "a\nb", 2, {}},

    {"an object shows its result in its place",
     R"({\rtf1 a{\object\objemb{\*\objclass Paint}\objw100{\*\objdata 01050000}{\result{\b shown}}}b})", "ashownb",
     1, {{"shown", TFormat().Bold()}, {"a", Normal}}},
    {"an object's own groups and marks are not shown", R"({\rtf1 a{\object{\objdata 0105\par}{\objname x}y\cell}b})",
     "ab", 1, {}},
    {"a result outside an object shows nothing of a table",
     R"({\rtf1{\fonttbl{\f0 Ar{\result ia}l;}}\f0 x})", "x", 1, {{"x", TFormat().Font("Arial")}}},

    {"\\v hides text until \\v0", R"({\rtf1 a\v hidden\tab\v0 b})", "ab", 1, {}},
    {"\\v ends with its group", R"({\rtf1 a{\v hidden}b})", "ab", 1, {}},
    {"\\plain shows text again", R"({\rtf1\v a\plain b})", "b", 1, {}},
    {"a cell that is hidden keeps its place", R"({\rtf1 a\cell{\v b}\cell c\cell\row})", "a\t\tc\n", 2, {}},

    {"\ansicpg1251 reads bytes as Cyrillic", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})",
     "\u041F\u0440\u0438\u0432\u0435\u0442", 1, {}},
    {"raw bytes follow the code page too", "{\\rtf1\\ansicpg1251 \xCF\xF0}", "\u041F\u0440", 1, {}},
    {"font names follow the code page", R"({\rtf1\ansicpg1251{\fonttbl{\f0 \'c0rial;}}\f0 x})", "x", 1,
     {{"x", TFormat().Font("\u0410rial")}}},
    {"code page 874", R"({\rtf1\ansicpg874 \'a1})", "\u0E01", 1, {}},
    {"code page 1250", R"({\rtf1\ansicpg1250 \'e8})", "\u010D", 1, {}},
    {"code page 1252", R"({\rtf1\ansicpg1252 \'80})", "\u20AC", 1, {}},
    {"code page 1253", R"({\rtf1\ansicpg1253 \'e1})", "\u03B1", 1, {}},
    {"code page 1254", R"({\rtf1\ansicpg1254 \'f0})", "\u011F", 1, {}},
    {"code page 1255", R"({\rtf1\ansicpg1255 \'e0})", "\u05D0", 1, {}},
    {"code page 1256", R"({\rtf1\ansicpg1256 \'c7})", "\u0627", 1, {}},
    {"code page 1257", R"({\rtf1\ansicpg1257 \'e8})", "\u010D", 1, {}},
    {"code page 1258", R"({\rtf1\ansicpg1258 \'d2})", "\u0309", 1, {}},
    {"a byte the code page leaves undefined", R"({\rtf1\ansicpg1253 \'aa})", "\uFFFD", 1, {}},
    {"a code page without a table keeps ASCII only", R"({\rtf1\ansicpg932 a\'82\'a0})", "a\uFFFD\uFFFD", 1, {}},
    {"\ansicpg without a number changes nothing", R"({\rtf1\ansicpg\'80})", "\u20AC", 1, {}},
};

// Walks the text one character at a time, taking the length from the lead byte and then testing
// the bytes that follow. Empty text is valid.
bool ValidUtf8(const std::string& Text)
{
    for (std::size_t I = 0; I < Text.size();) {
        // Unsigned, because char may be signed and a byte such as 0xE9 would then be negative,
        // pass the test for ASCII and shift to the wrong value.
        const unsigned char Lead = Text[I];
        // The high bits give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14, so three;
        // 0xF0 >> 3 is 30, so four. A continuation byte such as 0x80 fits none of these and gives
        // 0, which is refused below.
        const int Length = Lead < 0x80 ? 1 : (Lead >> 5) == 6 ? 2 : (Lead >> 4) == 14 ? 3 : (Lead >> 3) == 30 ? 4 : 0;
        // The length is compared with what is left before the inner loop reads ahead, so a
        // character cut off at the end of the text is refused without reading past it. Refusing 0
        // also keeps the outer loop from standing still.
        if (Length == 0 || I + Length > Text.size())
            return false;
        // Every byte after the lead must have 10 as its top two bits, which a shift by six turns
        // into 2.
        for (int K = 1; K < Length; ++K)
            if ((static_cast<unsigned char>(Text[I + K]) >> 6) != 2)
                return false;
        I += Length;
    }
    return true;
}

// What every document must satisfy, whatever the input: valid UTF-8 without control
// characters except tab and line break, no empty runs, neighbouring runs in different
// formats, sizes within range.
void ExpectWellFormed(const TRichDocument& Document)
{
    // Even an empty source gives one paragraph. The ASSERT macros here leave only this function,
    // not the test that called it, so a caller that wants to stop has to ask HasFatalFailure
    // itself.
    ASSERT_GE(Document.Paragraphs.size(), 1u);
    for (const TRichParagraph& Paragraph : Document.Paragraphs) {
        for (std::size_t Index = 0; Index < Paragraph.Runs.size(); ++Index) {
            const TRichRun& Run = Paragraph.Runs[Index];
            ASSERT_FALSE(Run.Text.empty());
            ASSERT_TRUE(ValidUtf8(Run.Text)) << Run.Text;
            // A line break inside a run comes from \line; paragraph breaks are not stored in the
            // runs but lie between the paragraphs.
            for (char C : Run.Text)
                ASSERT_FALSE(static_cast<unsigned char>(C) < 0x20 && C != '\t' && C != '\n') << int(C);
            // The lower bound matters for \fs0, \fs-30 and \fs without a number, which must turn
            // into the default size and never reach a run as zero or less.
            ASSERT_GE(Run.Format.HalfPoints, 1);
            ASSERT_LE(Run.Format.HalfPoints, 1638);
            ASSERT_LE(Run.Format.FontName.size(), 31u);
            // Text in an unchanged format has to join the run before it: "\b a\pard b" is one run
            // "ab", not two. The first run has no neighbour to compare with.
            if (Index > 0) {
                ASSERT_NE(Run.Format, Paragraph.Runs[Index - 1].Format);
            }
        }
    }
}

}  // namespace

TEST(RichText, ReadsEachConstructAsTheFormatDefinesIt)
{
    for (const TReaderCase& Case : ReaderCases) {
        SCOPED_TRACE(Case.Name);
        // Found points into this document below, so it must live until the probes have been
        // checked.
        const TRichDocument Document = ParseRichText(Case.Source);
        // The general rules come before the row's own values, so a broken document is reported as
        // such even where its text happens to match.
        ExpectWellFormed(Document);
        EXPECT_EQ(PlainText(Document), Case.Text);
        EXPECT_EQ(Document.Paragraphs.size(), Case.Paragraphs);
        for (const TProbe& Probe : Case.Probes) {
            SCOPED_TRACE(Probe.Needle);
            // Reset for each probe, so that a run found for the last one cannot answer for text
            // that is missing.
            const TRichRun* Found = nullptr;
            for (const TRichParagraph& Paragraph : Document.Paragraphs) {
                for (const TRichRun& Run : Paragraph.Runs) {
                    // The search goes on after a match, so the last run holding the text is the
                    // one compared.
                    if (Run.Text.find(Probe.Needle) != std::string::npos)
                        Found = &Run;
                }
            }
            // Not fatal: the rows after this one are still read.
            if (Found == nullptr) {
                ADD_FAILURE() << "no run holds the text";
                continue;
            }
            // The whole format is compared, so a property that should have been left alone fails
            // the row as well as one that was not set.
            EXPECT_EQ(Found->Format, Probe.Format);
        }
    }
}

TEST(RichText, ParagraphsHoldRunsInTheirOrder)
{
    // Two \par in a row leave an empty paragraph between them, which must be kept without any run.
    // The space after the second \par ends the control word and is not text, so the last run is
    // "c" and not " c".
    const TRichDocument Document = ParseRichText(R"({\rtf1 a{\b b}\par\par c})");
    ASSERT_EQ(Document.Paragraphs.size(), 3u);
    EXPECT_EQ(Document.Paragraphs[0].Runs, (std::vector<TRichRun>{{"a", {}}, {"b", TFormat().Bold()}}));
    EXPECT_TRUE(Document.Paragraphs[1].Runs.empty());
    EXPECT_EQ(Document.Paragraphs[2].Runs, (std::vector<TRichRun>{{"c", {}}}));
}

// Groups 3,000 deep, each switching bold the other way: after each closing brace the text must
// be in the format of the group around it, at every depth. The text says what it expects: "B"
// bold, "n" not.
TEST(RichText, EveryGroupGetsItsStateBackAtAnyDepth)
{
    // Odd levels switch bold on and write B, even ones switch it off and write n. Closing level
    // 3000 returns to level 2999, which is odd, so a B follows that brace; closing level 1 returns
    // to the plain document, so the last letter is n.
    constexpr int Depth = 3000;
    std::string Source = R"({\rtf1 )";
    for (int Level = 1; Level <= Depth; ++Level)
        Source += Level % 2 == 1 ? R"({\b B)" : R"({\b0 n)";
    for (int Level = Depth; Level >= 1; --Level)
        Source += Level % 2 == 1 ? "}n" : "}B";
    Source += "}";
    const TRichDocument Document = ParseRichText(Source);
    // Fatal, because the loop below indexes the first paragraph.
    ASSERT_EQ(Document.Paragraphs.size(), 1u);
    std::size_t Letters = 0;
    for (const TRichRun& Run : Document.Paragraphs[0].Runs) {
        SCOPED_TRACE(Run.Text.substr(0, 40));
        // A run must consist of the one letter that matches its own format. A group restored
        // wrongly puts a B into a run that is not bold, or an n into one that is.
        ASSERT_EQ(Run.Text.find_first_not_of(Run.Format.Bold ? "B" : "n"), std::string::npos);
        Letters += Run.Text.size();
    }
    // One letter after each opening and one after each closing brace make 2 * 3000 = 6000. Without
    // this count, text that was dropped altogether would pass the loop above.
    EXPECT_EQ(Letters, std::size_t(2 * Depth));
}

// Where unrtf reads a construct as the format defines it, ours reads the same text: an object's
// result, the code pages it has tables for, a table's rows (one line each), nested groups. It
// shows hidden text, reads on after the document's closing brace and lacks several code pages,
// so those are checked against the format alone, above. Each document starts with a letter,
// before which unrtf writes no body.
TEST(RichText, AgreesWithUnrtfWhereItReadsTheFormatRight)
{
    // The table document is written as two adjacent strings, which the compiler joins, so it is
    // one document with two rows.
    const std::string Documents[] = {
        R"({\rtf1\ansi x{\object\objemb{\*\objclass Paint}{\*\objdata 01050000}{\result shown}}b})",
        R"({\rtf1\ansi\ansicpg1250 x\'8a\'e8\'b9})",
        R"({\rtf1\ansi\ansicpg1251 x\'cf\'f0\'e8\'e2\'e5\'f2})",
        R"({\rtf1\ansi\ansicpg1254 x\'f0\'fe\'dd})",
        R"({\rtf1\ansi\ansicpg1256 x\'c7\'e1\'d3})",
        R"({\rtf1\ansi x\par\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row)"
        R"(\trowd\cellx1000\cellx2000\pard\intbl c\cell d\cell\row})",
        R"({\rtf1\ansi a{\b b{\i c}d}e\par f})",
    };
    for (const std::string& Document : Documents) {
        SCOPED_TRACE(Document);
        // Document is the source text here. Both readers get the same bytes and their results are
        // compared as lines, so no expected text is written down and a disagreement shows both
        // sides.
        EXPECT_EQ(NormalisedLines(PlainText(ParseRichText(Document))), UnrtfLines(Document));
    }
}

// Each input is built to make one kind of output grow as fast as it can: runs, paragraphs,
// multi-byte characters, font entries, skipped and overflowing groups.
TEST(RichText, OutputStaysWithinASmallMultipleOfTheInput)
{
    // Builds the long inputs from one short piece, so the growth of the output can be judged per
    // piece.
    auto Repeat = [](const std::string& Piece, int Times) {
        std::string Text;
        for (int I = 0; I < Times; ++I)
            Text += Piece;
        return Text;
    };
    // The name is far over the 31 characters a font name may keep, and in the input that uses it
    // 20,000 repeats each switch bold on and off again behind it.
    const std::string LongFont = R"({\fonttbl{\f0 )" + std::string(5000, 'F') + ";}}";
    const std::string Hostile[] = {
        Repeat(R"({\b a}a)", 20000),
        Repeat(R"(\par)", 20000),
        Repeat("\\\n", 20000),
        Repeat(R"(\'80)", 20000),
        Repeat("\x80", 20000),
        Repeat(R"(\_)", 20000),
        Repeat(R"(\u-1 )", 20000),
        LongFont + Repeat(R"(\b a\b0 a)", 20000),
        Repeat(R"({\fonttbl\f1 x;})", 20000),
        Repeat("{", 50000) + Repeat(R"(\b a\b0 a)", 1000),
        Repeat(R"({\*\x)", 50000),
    };
    for (const std::string& Source : Hostile) {
        // Only the beginning is shown on a failure, since the inputs run to hundreds of thousands
        // of bytes.
        SCOPED_TRACE(Source.substr(0, 40));
        const TRichDocument Document = ParseRichText(Source);
        std::size_t TextBytes = 0, Runs = 0;
        for (const TRichParagraph& Paragraph : Document.Paragraphs) {
            Runs += Paragraph.Runs.size();
            for (const TRichRun& Run : Paragraph.Runs)
                TextBytes += Run.Text.size();
        }
        // Three is the ratio of the raw 0x80 input, 20,000 bytes for at most 60,000, so the bound
        // leaves it no slack: a reader that wrote anything extra per character would fail.
        EXPECT_LE(TextBytes, 3 * Source.size());
        // Runs and paragraphs are counted together because each costs memory even with little
        // text. The one added is the paragraph that exists before anything has been read.
        EXPECT_LE(Runs + Document.Paragraphs.size(), Source.size() + 1);
    }
}

// Random sequences of the format's pieces, some of them broken. Under the sanitizers this is
// where a stray read or an unbalanced stack would show.
TEST(RichText, RandomPiecesAlwaysGiveAWellFormedDocument)
{
    // A mix of whole constructs, words without their number, numbers out of range, openings of
    // groups that no piece closes by itself, and raw bytes. Joined without separators, they also
    // form new words, such as \b followed by 9.
    const char* Pieces[] = {"{", "}", "\\", "\\b", "\\b0", "\\i", "\\ul", "\\fs", "\\fs-7", "\\fs99999999999",
                            "\\cf", "\\cf3", "\\cf-2147483648", "\\f", "\\f2", "\\deff1", "\\plain", "\\pard",
                            "\\par", "\\line", "\\tab", "\\emdash", "\\'", "\\'8", "\\'80", "\\'e9", "\\'zz", "\\u",
                            "\\u-10179", "\\u-8704", "\\u65535", "\\uc", "\\uc5", "\\uc-1", "\\*", "\\bin", "\\bin3",
                            "\\bin99999999", "{\\fonttbl", "{\\colortbl", "\\red300", ";", " ", "a", "\xE9", "\r\n",
                            "\\~", "\\-", "\\_", "\\{", "\\}", "\\\\", "{\\info", "{\\pict", "\x00", "\x7F", "9"};
    // The seed is fixed, so a run can be repeated with the same documents and a failing one comes
    // back.
    std::mt19937 Random(20240607);
    // Both ends of the range can be drawn, hence the minus one; the size itself would read past
    // the table.
    std::uniform_int_distribution<std::size_t> Pick(0, std::size(Pieces) - 1);
    std::uniform_int_distribution<int> Length(0, 60);
    for (int Round = 0; Round < 3000; ++Round) {
        std::string Source;
        // The length is drawn once, as the loop starts. It can be 0, which tests the empty source
        // too.
        for (int I = Length(Random); I > 0; --I) {
            const char* Piece = Pieces[Pick(Random)];
            // The piece "\x00" looks like an empty string to the length function, so it is given
            // the length 1 to put a real NUL byte into the source. The other pieces hold no NUL
            // and are measured as usual.
            Source.append(Piece, *Piece ? std::char_traits<char>::length(Piece) : 1);
        }
        // Prints the whole source, which is at most 60 short pieces, so a failing document can be
        // copied into a test of its own.
        SCOPED_TRACE(Source);
        ExpectWellFormed(ParseRichText(Source));
        // A fatal failure inside ExpectWellFormed ends only that function. Without this the loop
        // would go on and bury the first bad document under reports on later ones.
        if (HasFatalFailure())
            return;
    }
}
