// The real program, started headless from its embedded layout.
#include <gtest/gtest.h>

#include "tests/app/RunningProgram.h"

#include "app/template.h"
#include "platform/testing/TestDriver.h"
#include "setupctrls/controls/PopupForm.h"

namespace {

// Adds nothing to the fixture: the tests read the started window through Form and drive it through
// Driver. A test that deletes Form itself has to null the pointer too, as the exit test does.
class MainFormTest : public RunningProgram {};

}  // namespace

TEST_F(MainFormTest, OpensMaximisedWhiteAndTitledSetup)
{
    EXPECT_EQ(Form->Caption(), "Setup");
    EXPECT_EQ(Form->WindowState(), wsMaximized);
    EXPECT_EQ(Form->Color(), clWhite);
    EXPECT_EQ(Form->Width(), Screen->Width());
    EXPECT_EQ(Form->Height(), Screen->Height());
    // Two pixels in from the bottom right corner lies well clear of the centred 400-pixel picture,
    // so the pixel grabbed there is the window's own background.
    auto Shot = Driver.Grab(Form);
    EXPECT_EQ(Shot->Pixel(Shot->Width() - 2, Shot->Height() - 2), clWhite);
}

TEST_F(MainFormTest, MenusAsStoredWithTheSettingsMenuOfTheCircles)
{
    EXPECT_EQ(Driver.MenuBarCaptions(Form), (std::vector<std::string>{"&File", "&Settings", "&Help"}));
    // The setup sheet's two commands, the stack plan's and their separator come from code, above
    // Exit.
    ASSERT_EQ(Form->File1->Count(), 5);
    EXPECT_EQ(Form->File1->Items(4), Form->Exit2);
    EXPECT_EQ(Form->Exit2->Caption(), "&Exit");
    ASSERT_EQ(Form->Help1->Count(), 2);
    EXPECT_EQ(Form->Howtousethisprogram1->Caption(), "H&ow to use this program");
    EXPECT_EQ(Form->TechnicalSupport1->Caption(), "&Technical Support");
}

TEST_F(MainFormTest, PictureIsA400SquareCentredOnTheWindow)
{
    TBoardImage* Image = Form->BoardImage1;
    EXPECT_EQ(Image->Width(), 400);
    EXPECT_EQ(Image->Height(), 400);
    EXPECT_EQ(Image->Picture()->Width(), 600);
    EXPECT_EQ(Image->Picture()->Height(), 636);
    // The stored position stays readable after the picture has been centred, so the design values
    // and the actual Left and Top are checked separately.
    EXPECT_EQ(Image->DesignLeft(), 222);
    EXPECT_EQ(Image->DesignTop(), 42);
    EXPECT_EQ(Image->Left(), (Form->Width() - 400) / 2);
    EXPECT_EQ(Image->Top(), (Form->Height() - 400) / 2);
    EXPECT_EQ(Image->Menu(), Form->MainMenu1);
}

TEST_F(MainFormTest, ResizingRecentresThePictureAtItsNextPaint)
{
    // The window starts maximised, so it goes back to normal before it is given a size of its own.
    // A 700 by 560 window puts the picture at (700 - 400) / 2 = 150 and (560 - 400) / 2 = 80.
    Form->SetWindowState(wsNormal);
    Form->SetBounds(10, 10, 700, 560);
    Driver.Pump();
    Form->BoardImage1->Update();
    EXPECT_EQ(Form->BoardImage1->Left(), 150);
    EXPECT_EQ(Form->BoardImage1->Top(), 80);
}

TEST_F(MainFormTest, ExitEndsTheRunAlsoWithPopupsOpenAndPinned)
{
    Application->SetMainForm(Form);
    // The base address popup is pinned by the click, while the interrupt popup is only open under
    // the pointer, so Exit meets both states at once.
    RestOn(Form->BaseHighlight);
    Driver.ClickControl(Form->BaseHighlight);
    RestOn(Form->IRQHighlight);
    ASSERT_TRUE(Form->BaseHighlight->Popup()->Visible());
    ASSERT_TRUE(Form->IRQHighlight->Popup()->Visible());
    Form->Exit2->Click();
    EXPECT_FALSE(Form->Visible());
    EXPECT_TRUE(Application->Terminated());
    // Cleared before the delete, so that Application is not left pointing at a window that is
    // gone.
    Application->SetMainForm(nullptr);
    // The window goes with everything it owns, popups and adopted panels included.
    delete Form;
    Form = nullptr;
    Driver.Pump();
    // Popups left behind would still be listed by Screen, so the class name of each remaining
    // window is enough to find one.
    for (int Index = 0; Index < Screen->FormCount(); ++Index)
        EXPECT_NE(Screen->Forms(Index)->ClassName(), "TPopupForm");
}
