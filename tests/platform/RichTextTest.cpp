// The rich-text reader: what each construct of the format turns into, what malformed and
// hostile input turns into (never a crash, a hang or unbounded output), and agreement with an
// independent reader (unrtf) on the plain text of a help document.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/RichText.h"
#include "tests/RichTextRuns.h"

// Checks ParseRichText in three ways. Small sources with known answers are compared by text,
// paragraph count and run format; mass-produced and random sources are held only to general rules
// on size and form; and one realistic help document is checked by format, then line by line
// against what the unrtf program makes of the same bytes. That last check writes a temporary file,
// runs unrtf as a child process with this process's environment, and reduces its HTML and our
// plain text to the same normalised lines before comparing them.
extern char** environ;

namespace {

// A run that must exist (its text containing Needle) with exactly this format.
struct TProbe {
    std::string Needle;
    TRichFormat Format;
};

// One source with its expected plain text and number of paragraphs. Probes may be empty, and then
// no format is checked. Paragraphs is at least 1, since even an empty source gives one paragraph.
struct TReaderCase {
    const char* Name;
    std::string Source;
    std::string Text;
    std::size_t Paragraphs;
    std::vector<TProbe> Probes;
};

// A format built from the default one change at a time: TFormat().Bold().Size(32).
class TFormat {
public:
    // Like the other setters here, it returns the object itself, so that calls can be chained in
    // one expression.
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
    // Implicit on purpose: a chain such as TFormat().Bold() can then stand directly in a braced
    // list where a TRichFormat is expected.
    operator TRichFormat() const { return FValue; }

private:
    TRichFormat FValue;
};

const TRichFormat Normal{};
constexpr TColor Red = RGB(255, 0, 0);
// The semicolon right after \colortbl closes an empty entry 0, so \cf0 means the default colour
// and \cf1 is red.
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

    {"extra closing braces are ignored", R"(}}{\rtf1 a}}}b)", "ab", 1, {}},
    {"missing closing braces are fine", R"({\rtf1{\b a)", "a", 1, {{"a", TFormat().Bold()}}},
    {"a huge toggle parameter is on", R"({\rtf1\b99999999999999999999999 a\b0 b})", "ab", 1,
     {{"a", TFormat().Bold()}, {"b", Normal}}},
    {"a truncated \\' at the end", R"({\rtf1 a\')", "a", 1, {}},
    {"a \\' with one digit at the end", R"({\rtf1 a\'4)", "a", 1, {}},
    {"a \\' with one good digit", R"({\rtf1 a\'4z})", "az", 1, {}},
    {"a backslash at the end", "{\\rtf1 a\\", "a", 1, {}},
    {"empty source", "", "", 1, {}},
    {"nesting 100,000 deep", std::string(100000, '{') + R"(\b x)" + std::string(100000, '}') + "y", "xy", 1,
     {{"x", TFormat().Bold()}, {"y", Normal}}},
};

// Checks the shape of the byte sequences, lead byte and continuation bytes, not which code points
// they spell.
bool ValidUtf8(const std::string& Text)
{
    for (std::size_t I = 0; I < Text.size();) {
        // Must be unsigned: where char is signed, bytes from 0x80 up would be negative and pass as
        // ASCII in the test below.
        const unsigned char Lead = Text[I];
        // The top bits of the lead byte give the length: 0xE2 >> 4 is 14, so three bytes. A stray
        // continuation byte such as 0x80 matches no pattern and gives 0.
        const int Length = Lead < 0x80 ? 1 : (Lead >> 5) == 6 ? 2 : (Lead >> 4) == 14 ? 3 : (Lead >> 3) == 30 ? 4 : 0;
        // Rejects a sequence cut off by the end of the text, which also keeps the reads of Text[I
        // + K] below within bounds.
        if (Length == 0 || I + Length > Text.size())
            return false;
        for (int K = 1; K < Length; ++K)
            if ((static_cast<unsigned char>(Text[I + K]) >> 6) != 2)
                return false;
        // The loop header has no step of its own. Length is at least 1 here, so the scan moves on.
        I += Length;
    }
    return true;
}

// What every document must satisfy, whatever the input: valid UTF-8 without control
// characters except tab and line break, no empty runs, neighbouring runs in different
// formats, sizes within range.
void ExpectWellFormed(const TRichDocument& Document)
{
    // A failed ASSERT leaves only this function, not the test that called it; a caller that wants
    // to stop has to ask HasFatalFailure.
    ASSERT_GE(Document.Paragraphs.size(), 1u);
    for (const TRichParagraph& Paragraph : Document.Paragraphs) {
        for (std::size_t Index = 0; Index < Paragraph.Runs.size(); ++Index) {
            const TRichRun& Run = Paragraph.Runs[Index];
            ASSERT_FALSE(Run.Text.empty());
            ASSERT_TRUE(ValidUtf8(Run.Text)) << Run.Text;
            // The cast keeps bytes of multi-byte characters, negative where char is signed, from
            // counting as control characters.
            for (char C : Run.Text)
                ASSERT_FALSE(static_cast<unsigned char>(C) < 0x20 && C != '\t' && C != '\n') << int(C);
            // The range 1 to 1638 half-points and the 31-byte font name below are the limits that
            // the \fs and font name cases in ReaderCases expect, so a changed limit has to be
            // changed in both places.
            ASSERT_GE(Run.Format.HalfPoints, 1);
            ASSERT_LE(Run.Format.HalfPoints, 1638);
            ASSERT_LE(Run.Format.FontName.size(), 31u);
            if (Index > 0) {
                // Two equal neighbours should have been one run. The comparison stays within a
                // paragraph, so the last run of one and the first of the next may share a format.
                ASSERT_NE(Run.Format, Paragraph.Runs[Index - 1].Format);
            }
        }
    }
}

}  // namespace

TEST(RichText, ReadsEachConstructAsTheFormatDefinesIt)
{
    for (const TReaderCase& Case : ReaderCases) {
        // Adds the case's name to any failure message, since all cases fail on the same source
        // lines.
        SCOPED_TRACE(Case.Name);
        const TRichDocument Document = ParseRichText(Case.Source);
        ExpectWellFormed(Document);
        EXPECT_EQ(PlainText(Document), Case.Text);
        EXPECT_EQ(Document.Paragraphs.size(), Case.Paragraphs);
        for (const TProbe& Probe : Case.Probes) {
            SCOPED_TRACE(Probe.Needle);
            // The search does not stop at a hit, so the last run containing the needle is the one
            // checked. A needle should therefore occur in one run only.
            const TRichRun* Found = nullptr;
            for (const TRichParagraph& Paragraph : Document.Paragraphs) {
                for (const TRichRun& Run : Paragraph.Runs) {
                    if (Run.Text.find(Probe.Needle) != std::string::npos)
                        Found = &Run;
                }
            }
            // Found is dereferenced next, so a missing run has to end the test here, and the cases
            // after it are not tried.
            ASSERT_NE(Found, nullptr);
            EXPECT_EQ(Found->Format, Probe.Format);
        }
    }
}

TEST(RichText, ParagraphsHoldRunsInTheirOrder)
{
    // The first \par ends "ab" and the second ends a paragraph with nothing in it, so "c" lands in
    // the third. The space before c only delimits the control word and is not text.
    const TRichDocument Document = ParseRichText(R"({\rtf1 a{\b b}\par\par c})");
    ASSERT_EQ(Document.Paragraphs.size(), 3u);
    EXPECT_EQ(Document.Paragraphs[0].Runs, (std::vector<TRichRun>{{"a", {}}, {"b", TFormat().Bold()}}));
    EXPECT_TRUE(Document.Paragraphs[1].Runs.empty());
    EXPECT_EQ(Document.Paragraphs[2].Runs, (std::vector<TRichRun>{{"c", {}}}));
}

// Each input is built to make one kind of output grow as fast as it can: runs, paragraphs,
// multi-byte characters, font entries, skipped and overflowing groups.
TEST(RichText, OutputStaysWithinASmallMultipleOfTheInput)
{
    auto Repeat = [](const std::string& Piece, int Times) {
        std::string Text;
        for (int I = 0; I < Times; ++I)
            Text += Piece;
        return Text;
    };
    // The name is far longer than the 31 bytes a font name may keep, and the source that uses it
    // goes on to change format 40,000 times.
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
        // Only the first 40 bytes are shown on a failure, as the sources run to tens of thousands
        // of bytes.
        SCOPED_TRACE(Source.substr(0, 40));
        const TRichDocument Document = ParseRichText(Source);
        std::size_t TextBytes = 0, Runs = 0;
        for (const TRichParagraph& Paragraph : Document.Paragraphs) {
            Runs += Paragraph.Runs.size();
            for (const TRichRun& Run : Paragraph.Runs)
                TextBytes += Run.Text.size();
        }
        // The factor 3 is reached exactly by the raw 0x80 source: each byte becomes the euro sign,
        // three bytes in UTF-8, so 20,000 bytes give 60,000.
        EXPECT_LE(TextBytes, 3 * Source.size());
        // Runs and paragraphs are each allowed to cost no less than a byte of source on average.
        // The extra 1 is for the paragraph that exists even when the source is empty.
        EXPECT_LE(Runs + Document.Paragraphs.size(), Source.size() + 1);
    }
}

// Random sequences of the format's pieces, some of them broken. Under the sanitizers this is
// where a stray read or an unbalanced stack would show.
TEST(RichText, RandomPiecesAlwaysGiveAWellFormedDocument)
{
    // Pieces join up across their borders, which gives more forms than the list shows: "\\fs"
    // followed by "9" is a complete \fs9, and "\\'8" followed by "9" a complete hex escape.
    const char* Pieces[] = {"{", "}", "\\", "\\b", "\\b0", "\\i", "\\ul", "\\fs", "\\fs-7", "\\fs99999999999",
                            "\\cf", "\\cf3", "\\cf-2147483648", "\\f", "\\f2", "\\deff1", "\\plain", "\\pard",
                            "\\par", "\\line", "\\tab", "\\emdash", "\\'", "\\'8", "\\'80", "\\'e9", "\\'zz", "\\u",
                            "\\u-10179", "\\u-8704", "\\u65535", "\\uc", "\\uc5", "\\uc-1", "\\*", "\\bin", "\\bin3",
                            "\\bin99999999", "{\\fonttbl", "{\\colortbl", "\\red300", ";", " ", "a", "\xE9", "\r\n",
                            "\\~", "\\-", "\\_", "\\{", "\\}", "\\\\", "{\\info", "{\\pict", "\x00", "\x7F", "9"};
    // The fixed seed makes a failing round come back on the next run with the same standard
    // library.
    std::mt19937 Random(20240607);
    // Both ends of the range are included, hence the - 1.
    std::uniform_int_distribution<std::size_t> Pick(0, std::size(Pieces) - 1);
    // A length of 0 is allowed, so empty sources are tried too.
    std::uniform_int_distribution<int> Length(0, 60);
    for (int Round = 0; Round < 3000; ++Round) {
        std::string Source;
        for (int I = Length(Random); I > 0; --I) {
            const char* Piece = Pieces[Pick(Random)];
            // The piece "\x00" looks like an empty string to the length function, so its one NUL
            // byte is appended by an explicit length of 1.
            Source.append(Piece, *Piece ? std::char_traits<char>::length(Piece) : 1);
        }
        SCOPED_TRACE(Source);
        ExpectWellFormed(ParseRichText(Source));
        // Stops at the first bad source; otherwise the loop would go on and could report thousands
        // more.
        if (HasFatalFailure())
            return;
    }
}

namespace {

// The expected texts in the tests below spell out this name and the card's as literals, so a
// change here has to be made there too.
const char* const CompanyName = "Marvost";
const char* const CardName = "KT-VARNE";

// The help window's document for a multi-port series card with a card list, every optional
// sentence present.
std::string HelpDocument()
{
    const std::string Card = CardName;
    // The markup is in raw literals, and the line ends are ordinary "\r\n" literals between them,
    // which the reader drops. Unlike ColorTable, this colour table has no empty first entry: \cf0
    // is grey, \cf1 yellow, \cf2 blue and \cf3 red. Wrapping the first literals in std::string is
    // what lets + join the rest.
    return std::string(
               R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
               R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;)"
               R"(\red64\green64\blue255;\red255\green64\blue64;})"
               R"(\viewkind4\uc1\pard\f0\fs32\cf0)") +
           "\r\n" + R"({\b )" + CompanyName + " " + Card + " Series" + R"( Settings Program}\par\par\fs24)" + "\r\n" +
           R"(This program will help you configure the option jumpers and settings associated with this product. )"
           R"(You should have the product in-hand when first using this program.\par\par)" "\r\n"
           R"({\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.\par\par)" "\r\n"
           R"({\cf2\fs24\b Blue circles} are informational only. They provide information on standard and optional )"
           R"(features of the product family.\par\par)" "\r\n"
           R"({\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually )"
           R"(controlling the hardware device. Run this settings program again once the card is installed. )"
           R"(Repeat the {\cf1 setup circles} (using the same settings) to configure this program, then perform the )"
           R"({\cf3 calibration circles}.\par\par)" "\r\n"
           R"(Mouse over the highlight circles to see configuration or information popups for {\cf1 setup}, )"
           R"({\cf2 features}, and {\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. )"
           R"(You can have all or as many of these popups onscreen at the same time as you desire.\par\par)" "\r\n"
           R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the configuration options )"
           R"(for each port are handled identically; )"
           R"(this program only shows the setup once, but you need to perform this setup for each group of options )"
           R"(on your device.\par\par)" "\r\n" +
           "To see a list of " + Card + " cards installed, click \"Display " + Card +
           " Cards Installed\" under the File menu." + R"(\par\par)" + "\r\n" + "}";
}


}  // namespace

TEST(RichText, HelpDocumentReadsWithItsFormats)
{
    const TRichDocument Document = ParseRichText(HelpDocument());
    ExpectWellFormed(Document);
    // These repeat entries 0, 1 and 2 of the colour table in HelpDocument.
    const TColor Grey = RGB(64, 64, 64), Yellow = RGB(255, 255, 64), Blue = RGB(64, 64, 255);
    struct TRunCase {
        const char* Text;
        TRichFormat Format;
    };
    // Between them the runs cover inherited and local settings: "Note:" takes size and bold from
    // its own group but grey and the font from the text around it, while "features" changes
    // nothing but the colour.
    const TRunCase Runs[] = {
        {"Marvost KT-VARNE Series Settings Program", TFormat().Bold().Size(32).Color(Grey).Font("Verdana")},
        {"Yellow circles", TFormat().Bold().Size(24).Color(Yellow).Font("Verdana")},
        {"features", TFormat().Size(24).Color(Blue).Font("Verdana")},
        {"Note:", TFormat().Bold().Size(32).Color(Grey).Font("Verdana")},
    };
    for (const TRunCase& Case : Runs) {
        SCOPED_TRACE(Case.Text);
        const TRichRun* Run = RunWithText(Document, Case.Text);
        ASSERT_NE(Run, nullptr);
        EXPECT_EQ(Run->Format, Case.Format);
    }
    // The source has two spaces after \emdash. The first ends the control word and the second is
    // text, so exactly one must remain after the dash.
    EXPECT_NE(PlainText(Document).find("option group \u2014 the configuration"), std::string::npos);
    // Eight times \par\par makes 16 paragraph ends, and the last of them opens the 17th paragraph,
    // which stays empty.
    EXPECT_EQ(Document.Paragraphs.size(), 17u) << "eight paragraphs, each followed by an empty one";
}

namespace {

// The unrtf program on the search path (or in /usr/bin), or empty.
std::string FindUnrtf()
{
    // Folders are tried in the order of PATH, and the first match wins.
    std::vector<std::string> Folders;
    if (const char* Path = std::getenv("PATH")) {
        std::stringstream Stream(Path);
        for (std::string Folder; std::getline(Stream, Folder, ':');)
            if (!Folder.empty())
                Folders.push_back(Folder);
    }
    // Added last, so it serves as the fallback and is searched even when PATH is not set.
    Folders.push_back("/usr/bin");
    for (const std::string& Folder : Folders) {
        const std::string Candidate = Folder + "/unrtf";
        if (access(Candidate.c_str(), X_OK) == 0)
            return Candidate;
    }
    return {};
}

// Runs a program without a shell and returns what it wrote to its standard output.
std::string RunProgram(const std::vector<std::string>& Arguments)
{
    int Pipe[2];
    // An empty result stands for a failed pipe, a failed start and a program that wrote nothing
    // alike. The exit status is not reported either, so the caller has to judge by the output.
    if (pipe(Pipe) != 0)
        return {};
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    // These actions run in the child: its standard output becomes the pipe's write end, and it
    // drops the read end, which it has no use for. Standard error is left alone, so messages do
    // not mix with the output.
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    std::vector<char*> Argv;
    // The pointers refer to the strings in Arguments, which outlive the call. The cast is there
    // only because the interface takes non-const pointers.
    for (const std::string& Argument : Arguments)
        Argv.push_back(const_cast<char*>(Argument.c_str()));
    // posix_spawn finds the end of the argument list by this null pointer.
    Argv.push_back(nullptr);
    pid_t Child = 0;
    // This form does not search PATH, so the first argument must be the path of the program. It
    // returns an error number, with 0 for success.
    const int Failed = posix_spawn(&Child, Argv[0], &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    // Must come before the read loop: while this process holds a write end open, read would not
    // report the end of the data and the loop would wait for ever.
    close(Pipe[1]);
    std::string Output;
    char Buffer[4096];
    // Skipped when nothing was started. Otherwise it reads until the child's end is closed (0) or
    // an error occurs (-1).
    for (ssize_t Count; !Failed && (Count = read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        Output.append(Buffer, std::size_t(Count));
    close(Pipe[0]);
    // Waiting comes after reading, because a child with more output than the pipe holds would
    // block in its write while this process waited for it. Without a child there must be no wait:
    // Child would still be 0, which waitpid takes as any child in the process group.
    if (!Failed)
        waitpid(Child, nullptr, 0);
    return Output;
}

// unrtf's HTML body as text: <br> is a line break, other tags vanish, source line ends are
// white space, and the entities it writes are decoded. (Its plain-text output drops \emdash
// and writes code page 1252 bytes, so it could not check either.)
std::string HtmlBodyText(const std::string& Html)
{
    // nbsp becomes an ordinary space so that NormalisedLines can collapse it with the others.
    static const std::pair<const char*, const char*> Entities[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"nbsp", " "}, {"mdash", "\u2014"}, {"ndash", "\u2013"},
    };
    const std::size_t BodyTag = Html.find("<body");
    // Searching for the closing bracket from the tag's start allows for attributes in the body
    // tag. Without a body tag the whole input is taken.
    const std::size_t Start = BodyTag == std::string::npos ? 0 : Html.find('>', BodyTag) + 1;
    // A missing end tag gives npos, which min turns into the end of the input.
    const std::size_t End = std::min(Html.find("</body>", Start), Html.size());
    std::string Text;
    for (std::size_t I = Start; I < End; ++I) {
        if (Html[I] == '<') {
            const std::size_t Close = Html.find('>', I);
            // Comparing three characters accepts <br>, <br/> and <br /> alike.
            if (Html.compare(I, 3, "<br") == 0)
                Text += '\n';
            I = Close == std::string::npos ? End : Close;
        } else if (Html[I] == '&') {
            const std::size_t Semicolon = std::min(Html.find(';', I), End);
            // The name lies between the ampersand and the semicolon: for "&amp;" at 10 the
            // semicolon is at 14, so 14 - 10 - 1 = 3 characters are taken.
            const std::string Name = Html.substr(I + 1, Semicolon - I - 1);
            bool Known = false;
            for (const auto& [Entity, Replacement] : Entities)
                if (Name == Entity) {
                    Text += Replacement;
                    Known = true;
                }
            // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used
            // in a function that returns a string.
            EXPECT_TRUE(Known) << "unrtf wrote an entity this test does not know: &" << Name << ";";
            I = Semicolon;
        } else {
            Text += Html[I] == '\n' ? ' ' : Html[I];
        }
    }
    return Text;
}

// Lines with their white space collapsed and trimmed, trailing empty lines dropped.
std::vector<std::string> NormalisedLines(const std::string& Text)
{
    std::vector<std::string> Lines;
    std::stringstream Stream(Text);
    for (std::string Line; std::getline(Stream, Line);) {
        std::string Collapsed;
        std::stringstream Words(Line);
        // Extraction by >> skips white space of any length, so leading and trailing space vanishes
        // and one space is put between words. A blank line yields no words and is kept as an empty
        // string, which keeps the later lines at their positions.
        for (std::string Word; Words >> Word;)
            Collapsed += (Collapsed.empty() ? "" : " ") + Word;
        Lines.push_back(Collapsed);
    }
    // The two readers may end with different numbers of blank lines, which should not count as a
    // difference.
    while (!Lines.empty() && Lines.back().empty())
        Lines.pop_back();
    return Lines;
}

}  // namespace

TEST(RichText, PlainTextAgreesWithUnrtf)
{
    const std::string Unrtf = FindUnrtf();
    ASSERT_FALSE(Unrtf.empty()) << "unrtf, the independent reader this test compares with, is not installed; "
                                   "scripts/install-deps.sh installs it (Debian package unrtf)";
    // The process id keeps test programs running at the same time from sharing a file.
    const std::string File = testing::TempDir() + "RichTextTest-help-" + std::to_string(getpid()) + ".rtf";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before unrtf opens it. Binary mode writes the bytes unchanged.
    std::ofstream(File, std::ios::binary) << HelpDocument();
    const std::string Html = RunProgram({Unrtf, "--html", File});
    // Removed before the next assertion, which could leave the test and the file behind.
    std::remove(File.c_str());
    ASSERT_NE(Html.find("<body"), std::string::npos) << "unrtf gave no HTML body:\n" << Html;

    const std::vector<std::string> Theirs = NormalisedLines(HtmlBodyText(Html));
    const std::vector<std::string> Ours = NormalisedLines(PlainText(ParseRichText(HelpDocument())));
    EXPECT_EQ(Ours, Theirs);
    // Eight texts with seven blank lines between them make 15. Without this check two equally
    // short results would agree, and the indexes below could run past the end.
    ASSERT_EQ(Theirs.size(), 15u) << "every paragraph of the help text is compared";
    // Texts stand at even positions, so 12 is the seventh and 14 the eighth, the last.
    EXPECT_NE(Theirs[12].find("option group \u2014 the configuration"), std::string::npos) << Theirs[12];
    EXPECT_NE(Theirs[14].find("click \"Display KT-VARNE Cards Installed\" under"), std::string::npos) << Theirs[14];
}
