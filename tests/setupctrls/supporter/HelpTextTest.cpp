// The help window's document: its exact text for the combinations of names and options, and
// what the rich-text box shows of it: the bold title, the sizes and the three circle colours.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/RichEdit.h"
#include "setupctrls/supporter/HelpText.h"
#include "tests/RichTextRuns.h"
#include "tests/Unrtf.h"

namespace {

// The piece stops inside the open bold group, so that the product's name can follow directly. The
// colour table has no empty first entry: \cf0 is therefore the grey 64, 64, 64, and \cf1, \cf2 and
// \cf3 are yellow, blue and red. Sizes count half points, so \fs32 is 16 point.
const std::string Head =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
    "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;\\red255\\green64\\blue64;}"
    "\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n{\\b ";
// The first brace closes the bold group that Head leaves open, and \fs24 stands outside it, so
// that size holds for the text that follows. Each coloured phrase has a group of its own, whose
// end brings back \cf0. The document's last brace is left to the cases, because the optional
// pieces may still follow.
const std::string Body =
    " Settings Program}\\par\\par\\fs24\r\n"
    "This program will help you configure the option jumpers and settings associated with this product. You should "
    "have the product in-hand when first using this program.\\par\\par\r\n"
    "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
    "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional "
    "features of the product family.\\par\\par\r\n"
    "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually controlling "
    "the hardware device. Run this settings program again once the card is installed. "
    "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform the "
    "{\\cf3 calibration circles}.\\par\\par\r\n"
    "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, {\\cf2 "
    "features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. "
    "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par\r\n";
// Only the word Note: is bold and 16 point; the end of its group brings back the 12 point set in
// Body, so this piece has to come after Body.
const std::string Note =
    "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration options for "
    "each port are handled identically; this program only shows the setup once, but you need to perform this "
    "setup for each group of options on your device.\\par\\par\r\n";

// Card goes in twice and unchanged, so the caller passes the name as it stands in the markup: for
// a card named X\1 that is X\\1.
std::string CardsSentence(const std::string& Card)
{
    return "To see a list of " + Card + " cards installed, click \"Display " + Card +
           " Cards Installed\" under the File menu.\\par\\par\r\n";
}

// Settings is filled by position: company, card name, then the flags for the word Series, for the
// note and for the cards sentence.
struct THelpCase {
    const char* Name;
    THelpTextSettings Settings;
    std::string Expected;
};

const THelpCase HelpCases[] = {
    {"this program", {"Marvost", "KT-VARNE", true, false, false}, Head + "Marvost KT-VARNE Series" + Body + "}"},
    {"no series", {"Marvost", "KT-VARNE", false, false, false}, Head + "Marvost KT-VARNE" + Body + "}"},
    {"multi-port note", {"Marvost", "KT-VARNE", true, true, false}, Head + "Marvost KT-VARNE Series" + Body + Note + "}"},
    {"cards sentence", {"Marvost", "KT-HOLTE", true, false, true},
     Head + "Marvost KT-HOLTE Series" + Body + CardsSentence("KT-HOLTE") + "}"},
    {"note before cards", {"Marvost", "KT-VARNE", false, true, true},
     Head + "Marvost KT-VARNE" + Body + Note + CardsSentence("KT-VARNE") + "}"},
    // Names are text: markup characters are escaped and letters beyond ASCII become escapes.
    {"names with markup and accents", {"M\xC3\xBCller {R&D}", "X\\1", true, false, true},
     Head + "M\\u252?ller \\{R&D\\} X\\\\1 Series" + Body + CardsSentence("X\\\\1") + "}"},
};

}  // namespace

TEST(HelpText, IsTheDocumentForEachCombination)
{
    for (const THelpCase& Case : HelpCases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(BuildHelpText(Case.Settings), Case.Expected);
    }
}

TEST(HelpText, NamesReadBackAsTyped)
{
    const TRichDocument Read = ParseRichText(BuildHelpText({"M\xC3\xBCller {R&D}", "X\\1 \xF0\x9F\x94\xA7", true}));
    // Name, Series and the fixed words share one format, so the whole title has to come back as a
    // single run.
    EXPECT_EQ(Read.Paragraphs[0].Runs[0].Text, "M\xC3\xBCller {R&D} X\\1 \xF0\x9F\x94\xA7 Series Settings Program");
}


struct TShownRun {
    const char* Text;
    bool Bold;
    int HalfPoints;
    TColor Color;
};

// The bold entries carry \b in their own group; the phrases coloured inside running text change
// only the colour and keep the 12 point around them.
const TShownRun ShownRuns[] = {
    {"Marvost KT-VARNE Series Settings Program", true, 32, RGB(64, 64, 64)},
    {"Yellow circles", true, 24, RGB(255, 255, 64)},
    {"Blue circles", true, 24, RGB(64, 64, 255)},
    {"Red circles", true, 24, RGB(255, 64, 64)},
    {"setup circles", false, 24, RGB(255, 255, 64)},
    {"calibration circles", false, 24, RGB(255, 64, 64)},
    {"features", false, 24, RGB(64, 64, 255)},
    {"Note:", true, 32, RGB(64, 64, 64)},
};

TEST(HelpText, BoxShowsTheTitleSizesAndCircleColours)
{
    // Declared before the form, the driver outlives it, since locals are destroyed in reverse
    // order.
    TTestDriver Driver;
    TForm Form(nullptr);
    auto* Box = new TRichEdit(&Form);
    Box->SetParent(&Form);
    Box->LoadRichText(BuildHelpText({"Marvost", "KT-VARNE", true, true, false}));
    Form.Show();
    Driver.Pump();
    const TRichDocument Shown = Box->ShownDocument();
    for (const TShownRun& Expected : ShownRuns) {
        SCOPED_TRACE(Expected.Text);
        const TRichRun* Run = RunWithText(Shown, Expected.Text);
        ASSERT_NE(Run, nullptr);
        EXPECT_EQ(Run->Format.Bold, Expected.Bold);
        EXPECT_EQ(Run->Format.HalfPoints, Expected.HalfPoints);
        EXPECT_EQ(Run->Format.Color, Expected.Color);
    }
    const std::string Text = Box->Text();
    // Neither name used here holds a brace or a backslash, so one found in the text could only be
    // markup.
    EXPECT_EQ(Text.find('{'), std::string::npos) << "no markup shows as text";
    EXPECT_EQ(Text.find('\\'), std::string::npos);
    // The space after a control word ends it; the second one stays as text.
    EXPECT_NE(Text.find("option group \xE2\x80\x94 the configuration"), std::string::npos) << "the dash";
}

TEST(HelpText, ReadsWithItsFormats)
{
    const TRichDocument Document = ParseRichText(BuildHelpText({"Marvost", "KT-VARNE", true, true, true}));
    const TColor Grey = RGB(64, 64, 64), Yellow = RGB(255, 255, 64), Blue = RGB(64, 64, 255);
    struct TRunCase {
        const char* Text;
        TRichFormat Format;
    };
    const TRunCase Runs[] = {
        {"Marvost KT-VARNE Series Settings Program", {.Bold = true, .HalfPoints = 32, .Color = Grey, .FontName = "Verdana"}},
        {"Yellow circles", {.Bold = true, .HalfPoints = 24, .Color = Yellow, .FontName = "Verdana"}},
        {"features", {.HalfPoints = 24, .Color = Blue, .FontName = "Verdana"}},
        {"Note:", {.Bold = true, .HalfPoints = 32, .Color = Grey, .FontName = "Verdana"}},
    };
    for (const TRunCase& Case : Runs) {
        SCOPED_TRACE(Case.Text);
        const TRichRun* Run = RunWithText(Document, Case.Text);
        ASSERT_NE(Run, nullptr);
        // The whole format is compared, so what a case leaves out, such as Bold for "features",
        // has to be at its default.
        EXPECT_EQ(Run->Format, Case.Format);
    }
    // Eight paragraphs with two \par marks each make 16 marks, and the empty rest after the last
    // mark counts as the seventeenth.
    EXPECT_EQ(Document.Paragraphs.size(), 17u) << "eight paragraphs, each followed by an empty one";
}

// An independent reader finds the same text in every variant of the document. (It loses the
// letters after a Unicode escape, so names beyond ASCII are left to the reader's own tests.)
TEST(HelpText, PlainTextAgreesWithUnrtf)
{
    for (const THelpCase& Case : HelpCases) {
        SCOPED_TRACE(Case.Name);
        if (Case.Expected.find("\\u") != std::string::npos)
            continue;
        const std::string Document = BuildHelpText(Case.Settings);
        const std::vector<std::string> Theirs = UnrtfLines(Document);
        const std::vector<std::string> Ours = NormalisedLines(PlainText(ParseRichText(Document)));
        EXPECT_EQ(Ours, Theirs);
        EXPECT_GE(Theirs.size(), 11u) << "every paragraph of the help text is compared";
    }
}
