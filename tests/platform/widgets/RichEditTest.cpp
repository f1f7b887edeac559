// The formatted-text box: what its native widget really shows after a load (runs read back with
// text, style, size, colour and face), that content loaded before the window exists survives,
// and its read-only, background and layout behaviour.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Layout.h"
#include "platform/testing/TestDriver.h"
#include "platform/widgets/RichEdit.h"

namespace {

// Faces and colours of every kind, a size per run, empty paragraphs, a line break, a tab and a
// no-break space: the things a widget document might merge, split or convert.
const char* const Sample =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Verdana;}{\f1\fnil Courier New;}{\f2\fnil Nowhere Sans;}})"
    R"({\colortbl;\red255\green255\blue64;\red64\green64\blue255;}\fs32)"
    "\r\n"
    R"({\b Marvost KT-VARNE Series Settings Program}\par\par\fs24)"
    R"({\cf1\b Yellow} and {\cf2\i blue\line circles}\tab end\~of\par)"
    R"({\f1\ul mono} {\f2 unknown} {\plain plain} caf\'e9 \emdash  \'80})";

// The document the box should show for a source: what the reader gives, with each face as the
// platform substitutes it.
TRichDocument ExpectedShown(const std::string& Source)
{
    // Faces are matched by exact name, so Nowhere Sans stays as the source gives it. The rest
    // comes straight from ParseRichText, so a comparison with this finds what the widget changes,
    // not what the parser gets wrong.
    TRichDocument Expected = ParseRichText(Source);
    for (TRichParagraph& Paragraph : Expected.Paragraphs)
        for (TRichRun& Run : Paragraph.Runs)
            if (Run.Format.FontName == "Verdana")
                Run.Format.FontName = "DejaVu Sans";
            else if (Run.Format.FontName == "Courier New")
                Run.Format.FontName = "Liberation Mono";
    return Expected;
}

class RichEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Parks the pointer in the corner, clear of the form at 100,100.
        Driver.MovePointer({0, 0});
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 360, 260);
        Form->Show();
        Driver.Pump();
    }
    // TearDown runs before the fixture's members are destroyed, so the form goes while the driver
    // still exists.
    void TearDown() override { delete Form; }

    // The form is already showing, so the box joins a live window before its text is loaded. A
    // test of content loaded earlier has to build its own box and set the parent later.
    TRichEdit* AddBox()
    {
        auto* Box = new TRichEdit(Form);
        Box->SetBounds(10, 10, 305, 173);
        Box->SetParent(Form);
        return Box;
    }

    TTestDriver Driver;
    TForm* Form{nullptr};
};

}  // namespace

TEST_F(RichEditTest, ShowsEachRunWithItsFormat)
{
    TRichEdit* Box = AddBox();
    Box->LoadRichText(Sample);
    Driver.Pump();
    const TRichDocument Shown = Box->ShownDocument();
    EXPECT_EQ(Shown, ExpectedShown(Sample));

    // Literal values back up the comparison above, whose expected side comes from the parser
    // itself. Two \par in a row make an empty second paragraph, so Yellow opens the one at index
    // 2; \line breaks a line without starting a paragraph.
    ASSERT_EQ(Shown.Paragraphs.size(), 4u);
    ASSERT_FALSE(Shown.Paragraphs[0].Runs.empty());
    const TRichRun& Title = Shown.Paragraphs[0].Runs[0];
    EXPECT_EQ(Title.Text, "Marvost KT-VARNE Series Settings Program");
    EXPECT_TRUE(Title.Format.Bold);
    EXPECT_EQ(Title.Format.HalfPoints, 32) << "\\fs32 is 16 pt";
    EXPECT_EQ(Title.Format.Color, clWindowText);
    EXPECT_EQ(Title.Format.FontName, "DejaVu Sans");
    ASSERT_FALSE(Shown.Paragraphs[2].Runs.empty());
    const TRichRun& Yellow = Shown.Paragraphs[2].Runs[0];
    EXPECT_EQ(Yellow.Text, "Yellow");
    // The colour table opens with an empty entry, number 0, so \cf1 is the first colour written
    // out: 255, 255, 64.
    EXPECT_EQ(Yellow.Format.Color, RGB(255, 255, 64));
    EXPECT_EQ(Yellow.Format.HalfPoints, 24);

    // Paragraph ends and \line both read back as a newline. The first space after \emdash only
    // ends the control word, so just one of the two is text.
    EXPECT_EQ(Box->Text(), "Marvost KT-VARNE Series Settings Program\n\n"
                           "Yellow and blue\ncircles\tend\u00A0of\n"
                           "mono unknown plain caf\u00E9 \u2014 \u20AC");
}

TEST_F(RichEditTest, ContentLoadedBeforeTheWindowExistsIsShownWhenItIsMade)
{
    auto* Box = new TRichEdit(Form);
    Box->SetBounds(10, 10, 305, 173);
    Box->LoadRichText(Sample);
    // With no parent yet there is no native widget, so Text has to answer from content the box
    // keeps itself.
    ASSERT_FALSE(Box->HandleAllocated());
    EXPECT_EQ(Box->Text(), PlainText(ParseRichText(Sample)));

    Box->SetParent(Form);
    Driver.Pump();
    ASSERT_TRUE(Box->HandleAllocated());
    EXPECT_EQ(Box->ShownDocument(), ExpectedShown(Sample));
}

TEST_F(RichEditTest, LoadingAgainReplacesEverything)
{
    TRichEdit* Box = AddBox();
    Box->LoadRichText(Sample);
    const std::string Second = R"({\rtf1 {\i only} this})";
    Box->LoadRichText(Second);
    // Equality with the second document alone means that no run of the first load may remain.
    EXPECT_EQ(Box->ShownDocument(), ExpectedShown(Second));
    Box->LoadRichText("");
    EXPECT_EQ(Box->ShownDocument(), TRichDocument{});
    EXPECT_EQ(Box->Text(), "");
}

TEST_F(RichEditTest, ReadOnlyBoxIgnoresTypingAndAnEditableOneTakesIt)
{
    TRichEdit* Box = AddBox();
    Box->LoadRichText(R"({\rtf1 fixed})");
    Box->SetReadOnly(true);
    // Typed keys go to the focused control; without focus the read-only check would pass for the
    // wrong reason.
    Box->SetFocus();
    Driver.Pump();
    Driver.Type("x");
    EXPECT_EQ(Box->Text(), "fixed");

    Box->SetReadOnly(false);
    Driver.Type("x");
    // Only a change is tested, so the result does not depend on where the caret puts the x.
    EXPECT_NE(Box->Text(), "fixed") << "Text reads what the box holds, edits included";
}

TEST_F(RichEditTest, ColorIsTheBackground)
{
    // No text is loaded, so the pixel at the centre is background and not part of a letter.
    TRichEdit* Box = AddBox();
    Box->SetColor(0xDDDDDD);
    Driver.Pump();
    std::unique_ptr<TBitmap> Shot = Driver.Grab(Box);
    ASSERT_TRUE(Shot);
    EXPECT_EQ(Shot->Pixel(Box->Width() / 2, Box->Height() / 2), TColor(0xDDDDDD));

    // A second colour on a box already drawn shows that a later change repaints it too.
    Box->SetColor(clWhite);
    Driver.Pump();
    Shot = Driver.Grab(Box);
    EXPECT_EQ(Shot->Pixel(Box->Width() / 2, Box->Height() / 2), clWhite);
}

TEST_F(RichEditTest, LayoutCreatesABoxWithItsStoredProperties)
{
    // The host is never shown; the stored properties have to be readable from the control all the
    // same.
    TForm Host(nullptr);
    ReadLayout(&Host, R"(object Host: TForm
  object HelpRich: TRichEdit
    Left = 0
    Top = 24
    Width = 305
    Height = 73
    Color = $DDDDDD
    ReadOnly = True
    ScrollBars = ssVertical
  end
end)");
    auto* Box = dynamic_cast<TRichEdit*>(Host.FindComponent("HelpRich"));
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Box->ClassName(), "TRichEdit");
    EXPECT_TRUE(Box->ReadOnly());
    EXPECT_EQ(Box->ScrollBars(), ssVertical);
    EXPECT_EQ(Box->Color(), TColor(0xDDDDDD));
    EXPECT_EQ(Box->Parent(), &Host);
}
