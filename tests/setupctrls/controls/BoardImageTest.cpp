// The board picture: where the picture is drawn, centring on the parent, the kept first
// position, auto-sizing, the setters and the guided-tour message.
#include <gtest/gtest.h>

#include "platform/graphics/Jpeg.h"
#include "platform/testing/TestDriver.h"
#include "platform/widgets/ExtCtrls.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/controls/PopupForm.h"
#include "tests/setupctrls/controls/BoardPhoto.h"

namespace {

// Exposes the protected answers of the control to the tests.
class TOpenBoardImage : public TBoardImage {
public:
    using TBoardImage::CanAutoSize;
    using TBoardImage::TBoardImage;
};

// Puts a 400 x 400 picture control with a 600 x 636 photograph on an 812 x 600 panel. Tests change
// the panel's size or the control's settings and then read the geometry, either directly or after
// Paint. The form owns the panel and the control, so deleting it is the whole cleanup.
class BoardImageTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 812, 612);
        Host = new TPanel(Form);
        Host->SetParent(Form);
        Host->SetBounds(0, 0, 812, 600);
        Image = new TOpenBoardImage(Form);
        Image->SetParent(Host);
        // Must come before the picture is assigned; with AutoSize on, SetPicture would change the
        // control to 600 x 636.
        Image->SetAutoSize(false);
        // Deliberately not the centred position, which is 206, 100 on this panel, so that the kept
        // position and the centred one can be told apart.
        Image->SetBounds(222, 42, 400, 400);
        Image->SetPicture(&Photo());
        Form->Show();
    }
    void TearDown() override { delete Form; }

    // Pump handles what is already queued, and Repaint then paints the control at once even if
    // nothing had marked it for painting.
    void Paint()
    {
        Driver.Pump();
        Image->Repaint();
    }

    TTestDriver Driver;
    TForm* Form{nullptr};
    TPanel* Host{nullptr};
    TOpenBoardImage* Image{nullptr};
};

struct TPlacementCase {
    const char* Name;
    bool Stretch;
    bool Center;
    TRect Expected;
};

// TRect braces give left, top, right and bottom, while Bounds takes left, top, width and height.
// Centred, the photograph starts at (400 - 600) / 2 = -100 and (400 - 636) / 2 = -118.
const TPlacementCase PlacementCases[] = {
    {"stretch fills the client area, aspect not kept", true, false, {0, 0, 400, 400}},
    {"stretch wins over center", true, true, {0, 0, 400, 400}},
    {"center cuts a larger picture on both sides", false, true, Bounds(-100, -118, 600, 636)},
    {"neither: full size at the origin", false, false, Bounds(0, 0, 600, 636)},
};

}  // namespace

TEST_F(BoardImageTest, PictureRectByStretchAndCenter)
{
    // Each row sets both flags, so its result does not depend on the row before.
    for (const TPlacementCase& Case : PlacementCases) {
        SCOPED_TRACE(Case.Name);
        Image->SetStretch(Case.Stretch);
        Image->SetCenter(Case.Center);
        EXPECT_EQ(Image->PictureRect(), Case.Expected);
    }
}

TEST_F(BoardImageTest, StretchedPhotographCoversTheWholeArea)
{
    Image->SetStretch(true);
    auto Shot = Driver.Grab(Image);
    ASSERT_EQ(Shot->Width(), 400);
    // The photograph's own corners land in the control's corners: the board's edge rows differ
    // from the panel's face colour everywhere along the border.
    const TColor Face = ColorToRGB(clBtnFace);
    for (TPoint Corner : {TPoint{0, 0}, TPoint{399, 0}, TPoint{0, 399}, TPoint{399, 399}, TPoint{200, 399}})
        EXPECT_NE(Shot->Pixel(Corner), Face) << Corner.X << "," << Corner.Y;
}

struct TCentringCase {
    const char* Name;
    int ParentWidth;
    int ParentHeight;
    TPoint Expected;
};

// Offsets are (parent - 400) / 2 with integer division. A parent of 399 gives -1 / 2 = 0, where
// rounding down would give -1; 401 gives 0 and 403 gives 1, leaving the odd pixel on the right or
// at the bottom.
const TCentringCase CentringCases[] = {
    {"812 wide parent", 812, 600, {206, 100}},
    {"399 wide parent truncates toward zero", 399, 399, {0, 0}},
    {"odd extra pixel goes right", 401, 403, {0, 1}},
    {"smaller parent gives negative offsets", 300, 200, {-50, -100}},
};

TEST_F(BoardImageTest, CentresOnTheParentsOuterSizeAtEveryPaint)
{
    for (const TCentringCase& Case : CentringCases) {
        SCOPED_TRACE(Case.Name);
        Host->SetBounds(0, 0, Case.ParentWidth, Case.ParentHeight);
        Paint();
        EXPECT_EQ(Image->Left(), Case.Expected.X);
        EXPECT_EQ(Image->Top(), Case.Expected.Y);
    }
}

// Showing the window sizes the picture's parent, which centres it before its first frame; the
// position it had before that is kept and never changes afterwards.
TEST_F(BoardImageTest, KeepsThePositionItHadBeforeItWasFirstCentred)
{
    EXPECT_TRUE(Image->PositionKept());
    EXPECT_EQ(Image->DesignLeft(), 222);
    EXPECT_EQ(Image->DesignTop(), 42);
    EXPECT_EQ(Image->Left(), 206) << "centred when shown";
    // The new centred place is (500 - 400) / 2 = 50, and the recentring must not overwrite the
    // position kept earlier.
    Host->SetBounds(0, 0, 500, 500);
    Paint();
    EXPECT_EQ(Image->Left(), 50);
    EXPECT_EQ(Image->DesignLeft(), 222) << "never changes afterwards";
}

// The parent's new size centres the picture at once, before anything is painted, so the frame
// that follows already shows it centred.
TEST_F(BoardImageTest, CentresWhenItsParentResizesBeforeAnyPaint)
{
    Host->SetBounds(0, 0, 500, 460);
    EXPECT_EQ(Image->Left(), 50);
    EXPECT_EQ(Image->Top(), 30);
    Image->SetCenterOnForm(false);
    // With centring still on, this width would have moved the control to 100.
    Host->SetBounds(0, 0, 600, 460);
    EXPECT_EQ(Image->Left(), 50) << "without CenterOnForm it follows its anchors only";
}

TEST_F(BoardImageTest, CenterOnFormOffStaysPut)
{
    Image->SetCenterOnForm(false);
    // The control was already centred at 206 when the form was shown, so it is put back by hand.
    // Centring on the 700 wide panel would then give 150.
    Image->SetLeft(222);
    Host->SetBounds(0, 0, 700, 600);
    Paint();
    EXPECT_EQ(Image->Left(), 222);
}

TEST_F(BoardImageTest, SettersRunPictureChangedOnlyOnARealChange)
{
    // With AutoSize on, PictureChanged resizes the control to the picture; that shows when it ran.
    Image->SetAutoSize(true);
    using TSetter = void (*)(TBoardImage&, bool);
    // The lambdas capture nothing and so convert to plain function pointers, which lets one table
    // drive four setters. Current is the value each property has when its row starts.
    struct TSetterCase {
        const char* Name;
        TSetter Set;
        bool Current;
    };
    const TSetterCase Cases[] = {
        {"Stretch", [](TBoardImage& I, bool V) { I.SetStretch(V); }, false},
        {"Center", [](TBoardImage& I, bool V) { I.SetCenter(V); }, false},
        {"Scale", [](TBoardImage& I, bool V) { I.SetScale(V); }, true},
        {"Transparent", [](TBoardImage& I, bool V) { I.SetTransparent(V); }, false},
    };
    for (const TSetterCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A size that differs from the photograph's, so a jump to 600 reveals that PictureChanged
        // ran.
        Image->SetBounds(0, 0, 50, 50);
        Case.Set(*Image, Case.Current);
        EXPECT_EQ(Image->Width(), 50) << "equal value: nothing";
        Case.Set(*Image, !Case.Current);
        EXPECT_EQ(Image->Width(), 600) << "new value: PictureChanged";
        // Puts the property back, so the next row starts from the settings the table assumes.
        Case.Set(*Image, Case.Current);
    }
}

// Position and size are checked together: assigning a picture changes the size but leaves 30, 40
// alone. No paint or parent resize comes in between, so CenterOnForm, on by default, does not move
// the control.
TEST_F(BoardImageTest, AutoSizeTakesThePicturesSizeWithinConstraints)
{
    auto* Fresh = new TBoardImage(Form);
    Fresh->SetParent(Host);
    Fresh->SetBounds(30, 40, 105, 105);
    EXPECT_TRUE(Fresh->AutoSize());
    Fresh->SetPicture(&Photo());
    EXPECT_EQ(Fresh->BoundsRect(), Bounds(30, 40, 600, 636));
    Fresh->Constraints()->SetMaxWidth(400);
    Fresh->Constraints()->SetMaxHeight(400);
    // Assigning the picture again runs the sizing with the limits in place; 600 and 636 are both
    // cut to 400, so the proportions are not kept.
    Fresh->SetPicture(&Photo());
    EXPECT_EQ(Fresh->BoundsRect(), Bounds(30, 40, 400, 400));
}

TEST(BoardImage, NewControlIsAnEmpty105Square)
{
    TTestDriver Driver;
    TBoardImage Image(nullptr);
    EXPECT_EQ(Image.Width(), 105);
    EXPECT_EQ(Image.Height(), 105);
    EXPECT_TRUE(Image.AutoSize());
    EXPECT_TRUE(Image.CenterOnForm());
    EXPECT_TRUE(Image.Scale());
    EXPECT_FALSE(Image.Stretch() || Image.Center() || Image.Transparent() || Image.PositionKept());
    EXPECT_EQ(Image.Aspect(), 1.0);
    EXPECT_EQ(Image.Picture()->Graphic(), nullptr);
    EXPECT_EQ(Image.GetPalette(), 0u);
}

TEST(BoardImage, EmptyPictureChangesNothingButOpacity)
{
    TTestDriver Driver;
    TBoardImage Image(nullptr);
    // A default bitmap has no width or height. Taking its size would shrink the control to
    // nothing, and an aspect computed from it would divide by zero, so both keep their earlier
    // values.
    Image.Picture()->SetGraphic(std::make_unique<TBitmap>());
    EXPECT_EQ(Image.Width(), 105) << "an empty picture does not resize";
    EXPECT_EQ(Image.Aspect(), 1.0);
    EXPECT_FALSE(Image.ControlStyle() & csOpaque);
}

TEST(BoardImage, OpaqueWhenTheGraphicCoversTheControl)
{
    TTestDriver Driver;
    TBoardImage Image(nullptr);
    // Otherwise the control would take the photograph's size and could not be made smaller or
    // larger than it.
    Image.SetAutoSize(false);
    Image.SetBounds(0, 0, 400, 400);
    Image.SetPicture(&Photo());
    EXPECT_TRUE(Image.ControlStyle() & csOpaque) << "600 x 636 covers 400 x 400";
    Image.SetBounds(0, 0, 700, 700);
    // This is a real change of a property, so PictureChanged runs and the opaque flag is worked
    // out again for the larger control.
    Image.SetCenter(true);
    EXPECT_FALSE(Image.ControlStyle() & csOpaque) << "a smaller unstretched picture leaves gaps";
    Image.SetStretch(true);
    EXPECT_TRUE(Image.ControlStyle() & csOpaque);
    // Transparency is passed on to the graphic and outweighs coverage: the picture is still
    // stretched over the whole control, yet the control no longer counts as opaque.
    Image.SetTransparent(true);
    EXPECT_TRUE(Image.Picture()->Graphic()->Transparent());
    EXPECT_FALSE(Image.ControlStyle() & csOpaque);
}

struct TAutoSizeCase {
    const char* Name;
    TAlign Align;
    bool Designing;
    bool EmptyPicture;
    int ExpectedWidth;
    int ExpectedHeight;
};

// An aligned control has one side set by its parent, so only the free side takes the picture's
// size, and with alClient neither does. An empty picture proposes zero at run time but is ignored
// in design mode.
const TAutoSizeCase AutoSizeCases[] = {
    {"alNone proposes both", alNone, false, false, 600, 636},
    {"alLeft proposes the width", alLeft, false, false, 600, 10},
    {"alRight proposes the width", alRight, false, false, 600, 10},
    {"alTop proposes the height", alTop, false, false, 10, 636},
    {"alBottom proposes the height", alBottom, false, false, 10, 636},
    {"alClient proposes nothing", alClient, false, false, 10, 10},
    {"design mode, empty picture: untouched", alNone, true, true, 10, 10},
    {"run time, empty picture: zero", alNone, false, true, 0, 0},
    {"design mode with a picture", alNone, true, false, 600, 636},
};

TEST(BoardImage, CanAutoSizeProposesThePictureByAlign)
{
    TTestDriver Driver;
    for (const TAutoSizeCase& Case : AutoSizeCases) {
        SCOPED_TRACE(Case.Name);
        TOpenBoardImage Image(nullptr);
        if (!Case.EmptyPicture)
            Image.SetPicture(&Photo());
        Image.SetAlign(Case.Align);
        Image.SetDesigning(Case.Designing);
        // Both are passed by reference and overwritten only where a size is proposed. Starting at
        // 10 separates "left alone" from the zero of an empty picture.
        int Width = 10, Height = 10;
        EXPECT_TRUE(Image.CanAutoSize(Width, Height));
        EXPECT_EQ(Width, Case.ExpectedWidth);
        EXPECT_EQ(Height, Case.ExpectedHeight);
    }
}

// Scale is on by default, so the same control is painted twice and only design mode makes the
// difference. Its width stays 400 and the height follows the photograph's proportions.
TEST_F(BoardImageTest, ScaleActsOnlyInDesignMode)
{
    Image->SetCenterOnForm(false);
    Paint();
    EXPECT_EQ(Image->Height(), 400) << "run time: the picture is stretched, the control keeps its size";
    // Zero means no limit, so nothing holds back the growth from 400 to 424.
    Image->Constraints()->SetMaxHeight(0);
    Image->SetDesigning(true);
    Image->Invalidate();
    Paint();
    EXPECT_EQ(Image->Height(), 424) << "design mode: round(400 x 636 / 600)";
}

TEST_F(BoardImageTest, StartTourWithoutFirstDoesNothing)
{
    EXPECT_EQ(Image->Perform(WM_STARTTOUR, 0, 0), 0);
    EXPECT_TRUE(Driver.MessageBoxes().empty());
}

TEST_F(BoardImageTest, StartTourOpensAndPinsTheFirstCirclesPopupSentOrPosted)
{
    for (const bool Posted : {false, true}) {
        SCOPED_TRACE(Posted ? "posted" : "sent");
        auto* Circle = new TBoardHighlight(Form);
        // The circle of the first round stays on the board, so the second needs another title;
        // equal titles would link the two into one group.
        Circle->SetTitle(Posted ? "&Posted" : "&Sent");
        Circle->SetBounds(20, 20, 40, 40);
        Circle->SetParent(Image);
        Image->SetFirst(Circle);
        // With the pointer away from the circle, its lit and pinned state can come only from the
        // tour message.
        Driver.MovePointer({0, 0});
        if (Posted) {
            PostMessage(Image, WM_STARTTOUR, 0, 0);
            // PostMessage only queues the message; it is handled when Pump runs below.
            EXPECT_EQ(Circle->Popup(), nullptr) << "nothing before the message is handled";
            Driver.Pump();
        } else {
            Image->Perform(WM_STARTTOUR, 0, 0);
        }
        ASSERT_NE(Circle->Popup(), nullptr);
        EXPECT_TRUE(Circle->Popup()->Visible());
        EXPECT_TRUE(Circle->Pinned());
        EXPECT_TRUE(Circle->Lit());
        // Closes the pinned popup so the second round begins without one showing.
        Circle->Popup()->Close();
    }
}

TEST_F(BoardImageTest, PaletteChangeIsHandledWithoutAPalette)
{
    // Graphics here are true colour: a modified-palette flag is cleared and no palette
    // message goes to the form.
    Image->Picture()->Graphic()->SetPaletteModified(true);
    // Inverting the value guarantees a real change, so PictureChanged runs and deals with the
    // flag.
    Image->SetStretch(!Image->Stretch());
    EXPECT_FALSE(Image->Picture()->Graphic()->PaletteModified());
}

TEST_F(BoardImageTest, DesignModeDrawsADashedOutlineAndNeverCentres)
{
    Image->SetDesigning(true);
    Image->SetStretch(false);
    // A small bitmap without stretching leaves the bottom edge of the control free, so the picture
    // cannot cover the outline sampled there.
    Image->Picture()->SetGraphic(std::make_unique<TBitmap>(10, 10, clWhite));
    // Showing the form had centred the control at 206, 100. Back at 222, any centring during the
    // design-mode paint would show in Left.
    Image->SetBounds(222, 42, 400, 400);
    Paint();
    EXPECT_EQ(Image->Left(), 222);
    auto Shot = Driver.Grab(Image);
    int Dark = 0, Light = 0;
    // Samples 200 pixels of the bottom row. A missing outline would give no dark pixels and a
    // solid one no light pixels, so the two limits together call for dashes.
    for (int X = 0; X < 200; ++X)
        (Shot->Pixel(X, Shot->Height() - 1) == clBlack ? Dark : Light)++;
    EXPECT_GT(Dark, 100) << "the outline runs along the edge";
    EXPECT_GT(Light, 10) << "in dashes";
}
