// The KT-SOLAN main window as its layout and the module make it: the menu bar the circles and
// the supporter extend, and the shaded rings of its options and calibration circles.
#include <gtest/gtest.h>

#include "tests/setupctrls/controls/RingShadingModel.h"
#include "tests/solan/SolanProgram.h"

#include <string>
#include <vector>

namespace {

using MainWindowTest = SolanProgram;

// Reads one level of the menu, in order: entries below an item are not followed, and a separator
// counts as an entry with the caption "-".
std::vector<std::string> Captions(const TMenuItem* Menu)
{
    std::vector<std::string> Result;
    for (int Index = 0; Index < Menu->Count(); ++Index)
        Result.push_back(Menu->Items(Index)->Caption());
    return Result;
}

}  // namespace

TEST_F(MainWindowTest, IsTheMaximisedWhiteSetupWindow)
{
    EXPECT_EQ(Form->Caption(), "Setup");
    EXPECT_EQ(Form->Color(), clWhite);
    EXPECT_EQ(Form->WindowState(), wsMaximized);
}

TEST_F(MainWindowTest, MenuBarReadsFileSettingsCalibrationOptionsHelp)
{
    // The installed-cards entry joins the File menu only at the first idle moment, so without this
    // step the File list below would lack its first caption.
    Driver.RunIdle();
    const std::vector<std::string> Bar = {"&File", "&Settings", "&Calibration", "&Options", "&Help"};
    EXPECT_EQ(Captions(Form->MainMenu1->Items()), Bar);
    // The same five captions are expected from the form's menu object and from the bar as the
    // driver reports it.
    EXPECT_EQ(Driver.MenuBarCaptions(Form), Bar);

    const TMenuItem* Items = Form->MainMenu1->Items();
    const std::vector<std::string> File = {"Display KT-SOLAN Cards Installed", "Save Setup &Sheet...",
                                           "&Print Setup Sheet...", "Stac&k Plan...", "-", "&Exit"};
    // Whole lists are compared, so a missing or extra entry, a changed order or a moved ampersand
    // fails here.
    EXPECT_EQ(Captions(Items->Items(0)), File);
    EXPECT_EQ(Captions(Items->Items(1)), std::vector<std::string>{"&Input Range"});
    EXPECT_EQ(Captions(Items->Items(2)), std::vector<std::string>{"&Calibrate Inputs"})
        << "the linked pair has one entry";
    EXPECT_EQ(Captions(Items->Items(3)), std::vector<std::string>{"Optional &D/A Outputs"});
    const std::vector<std::string> Help = {"H&ow to use this program", "&Technical Support"};
    EXPECT_EQ(Captions(Items->Items(4)), Help);
}

TEST_F(MainWindowTest, HelpCommandsShowTheSupporterWindows)
{
    StartUp();
    Form->Howtousethisprogram1->Click();
    EXPECT_TRUE(Form->SetSup->HelpForm->Visible());
    Form->TechnicalSupport1->Click();
    EXPECT_TRUE(Form->SetSup->TechForm->Visible());
    EXPECT_EQ(Form->SetSup->HeaderLabel->Caption(), "KT-SOLAN Series Settings Program");
}

// Each circle at rest over the photograph: outside its ellipse the photograph unchanged, inside
// it mixed with the ring colour of its kind at the kind's rest strength. The photograph beneath
// is seen by hiding the circle.
struct TLookCase {
    const char* Name;
    // A pointer to member lets the table exist before any form does; the test binds it to the
    // fixture's form with ->*.
    TBoardHighlight* TSolanForm::*Circle;
    TColor Ring;
    double Strength;
};

const TLookCase LookCases[] = {
    {"options circle is blue", &TSolanForm::OutputsHighlight, RGB(0, 0, 255), 0.25},
    {"first calibration circle is red", &TSolanForm::CalHighlight0, RGB(255, 0, 0), 0.5},
    {"second calibration circle is red", &TSolanForm::CalHighlight1, RGB(255, 0, 0), 0.5},
    {"settings circle is yellow", &TSolanForm::RangeHighlight, RGB(255, 255, 0), 0.5},
};

TEST_F(MainWindowTest, CirclesShadeTheirRingInTheColourOfTheirKind)
{
    for (const TLookCase& Case : LookCases) {
        SCOPED_TRACE(Case.Name);
        TBoardHighlight* Circle = Form->*Case.Circle;
        // The shaded picture has to be taken before the circle is hidden, as both grabs are of the
        // same image and differ only by that circle.
        auto Shaded = Driver.Grab(Form->BoardImage1);
        Circle->SetVisible(false);
        Driver.Pump();
        auto Photo = Driver.Grab(Form->BoardImage1);
        // All rows share one form, so the circle is shown again to leave the next row the window
        // as this one found it.
        Circle->SetVisible(true);
        Driver.Pump();

        const int Width = Circle->Width(), Height = Circle->Height();
        int Mismatches = 0, Tinted = 0;
        for (int Row = 0; Row < Height; ++Row) {
            for (int Column = 0; Column < Width; ++Column) {
                // The grabs are addressed from the image's corner and the model from the circle's
                // own: Column 0, Row 0 is the pixel at Left, Top.
                const TPoint At{Circle->Left() + Column, Circle->Top() + Row};
                const TColor Expected = ModelRingShade(Photo->Pixel(At), Column, Row, Width, Height, false, Case.Ring,
                                                      Case.Strength);
                // Each comparison adds 0 or 1, so a wrong ring gives one failure with a pixel
                // count instead of one per pixel.
                Mismatches += !WithinOneStep(Shaded->Pixel(At), Expected);
                Tinted += Shaded->Pixel(At) != Photo->Pixel(At);
            }
        }
        EXPECT_EQ(Mismatches, 0);
        // An ellipse filling its box covers about 78% of it, so half leaves room for the untouched
        // corners: a 100 by 60 box has 6000 pixels, about 4712 inside, and needs more than 3000.
        // Two identical grabs would give 0.
        EXPECT_GT(Tinted, Width * Height / 2) << "the ring and the tint cover most of the circle";
    }
}
