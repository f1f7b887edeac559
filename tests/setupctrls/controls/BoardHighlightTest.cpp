// The highlight circle: its ring shading, the three looks and when they are made, pointer
// entry and exit with the relay to linked circles, the panel assignment rule with its
// design-mode boxes, and the names made from a title.
#include <gtest/gtest.h>

#include <string>

#include "tests/NamedRows.h"
#include "tests/setupctrls/controls/RingShadingModel.h"

#include "platform/testing/TestDriver.h"
#include "platform/widgets/ExtCtrls.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/controls/PopupForm.h"
#include "setupctrls/controls/RadioPanel.h"
#include "setupctrls/controls/RingShading.h"

namespace {

// The channels differ and none is at 0 or 255, so yellow, blue or red mixed in moves all three of
// them, and swapped channels give a different result.
constexpr TColor Background = RGB(100, 50, 200);
constexpr TColor White = RGB(255, 255, 255);

// A 33-pixel square puts the pixels of row 16 at x = column / 16 - 1, exactly representable:
// column 28 is d = 0.75 (interior), 29 is 0.8125, 30 the ring peak 0.875, 31 is 0.9375, 32 the
// edge. The expected colours are mixed by hand from Background and the kind's ring colour.
struct TShadeCase {
    // Shown by SCOPED_TRACE when a row fails, because all rows run inside a single test.
    const char* Name;
    THighlightType Kind;
    bool Glow;
    int Column;
    TColor Expected;
};

// Each channel is background + weight x (ring - background), rounded with halves to even. Yellow
// at weight 0.08 gives 100 + 0.08 x 155 = 112.4, so 112; 50 + 0.08 x 205 = 66.4, so 66; and 200 -
// 0.08 x 200 = 184. At the resting peak 177.5 becomes 178 but 152.5 becomes 152, which a plain
// round-half-up would turn into 153.
const TShadeCase ShadeCases[] = {
    {"settings rest interior: weight 0.08", htSettings, false, 16, RGB(112, 66, 184)},
    {"settings rest d=0.75 is still interior", htSettings, false, 28, RGB(112, 66, 184)},
    {"settings rest d=0.8125: weight 0.25", htSettings, false, 29, RGB(139, 101, 150)},
    {"settings rest peak: half and half, halves to even", htSettings, false, 30, RGB(178, 152, 100)},
    {"settings rest d=0.9375: weight 0.25", htSettings, false, 31, RGB(139, 101, 150)},
    {"settings rest edge column unchanged", htSettings, false, 32, Background},
    {"settings glow interior not doubled: weight 0.16", htSettings, true, 16, RGB(125, 83, 168)},
    {"settings glow d=0.8125 pure yellow", htSettings, true, 29, RGB(255, 255, 0)},
    {"settings glow peak white", htSettings, true, 30, White},
    {"settings glow d=0.9375 pure yellow", htSettings, true, 31, RGB(255, 255, 0)},
    {"settings glow edge column unchanged", htSettings, true, 32, Background},
    {"options rest interior: weight 0.04", htOptions, false, 16, RGB(96, 48, 202)},
    {"options rest peak: weight 0.25", htOptions, false, 30, RGB(75, 38, 214)},
    {"options glow d=0.8125 pure blue", htOptions, true, 29, RGB(0, 0, 255)},
    {"options glow peak white", htOptions, true, 30, White},
    {"options glow d=0.9375 pure blue", htOptions, true, 31, RGB(0, 0, 255)},
    {"calibration rest interior: weight 0.08", htCalibration, false, 16, RGB(112, 46, 184)},
    {"calibration rest peak: half and half", htCalibration, false, 30, RGB(178, 25, 100)},
    {"calibration glow d=0.8125 pure red", htCalibration, true, 29, RGB(255, 0, 0)},
    {"calibration glow peak white", htCalibration, true, 30, White},
    {"calibration glow d=0.9375 pure red", htCalibration, true, 31, RGB(255, 0, 0)},
};

// Shades as a look of the circle's kind: the rest look, or the active look with Glow.
void ShadeRingLook(TBitmap& Bitmap, const TBoardHighlight& Kind, bool Glow)
{
    // The strengths come from the circle, so a row's expected colour depends on the kind's own
    // settings as well as on the mixing. The lit look, which has a third strength, is not
    // reachable through this helper.
    ShadeRing(Bitmap, Glow, Kind.RingColor(), Glow ? Kind.ActiveStrength() : Kind.RestStrength());
}

// One 38 x 89 circle (the size of the base-address circle) on a plain panel of a known colour.
class HighlightLooksTest : public testing::Test {
protected:
    // The kind must be set before Show and Pump, because the first paint shades the looks and
    // later run-time changes leave them as they are. The form is passed as owner to the panel and
    // the circle, so TearDown deletes the form alone.
    void SetUp() override
    {
        // The form starts at 200, 200, so a pointer at the origin is outside it and the circle is
        // not lit merely by being shown.
        Driver.MovePointer({0, 0});
        Form = new TForm(nullptr);
        Form->SetBounds(200, 200, 200, 200);
        Host = new TPanel(Form);
        Host->SetParent(Form);
        // Without a bevel no frame colours are drawn on the panel, and the pixels around the
        // circle are plain Background.
        Host->SetBevelOuter(bvNone);
        Host->SetColor(Background);
        Host->SetBounds(0, 0, 150, 150);
        Circle = new TBoardHighlight(Form);
        Circle->SetCreatePopup(false);
        Circle->SetHighlightType(Kind);
        Circle->SetBounds(20, 30, 38, 89);
        Circle->SetParent(Host);
        Form->Show();
        Driver.Pump();
    }
    void TearDown() override { delete Form; }

    // Grabs the panel rather than the circle, so the result is what ends up on screen over the
    // background. The point is relative to the circle and is moved by its position: {18, 44} is
    // read at 38, 74 of the panel.
    TColor Shown(TPoint InCircle)
    {
        auto Shot = Driver.Grab(Host);
        return Shot->Pixel(Circle->Left() + InCircle.X, Circle->Top() + InCircle.Y);
    }

    TTestDriver Driver;
    // The circle's kind, set before its first paint, where its looks are shaded.
    THighlightType Kind{htSettings};
    TForm* Form{nullptr};
    TPanel* Host{nullptr};
    TBoardHighlight* Circle{nullptr};
};

// What each kind draws in the middle of its three looks: its ring colour over the background
// at 0.16 times the look's strength, mixed by hand. Options circles are blue and fainter at
// rest and lit; setup circles are yellow and calibration circles red, at the same strengths.
struct TKindCase : TNamedRow {
    THighlightType Kind;
    // The middle of a look has weight 0.16 times its strength.
    TColor Rest, Lit, Active;
};

// The strengths behind these rows are 0.25, 0.5 and 1 for options, and 0.5, 0.75 and 1 for the
// other two kinds. Lit settings therefore has weight 0.12, and its red is 100 + 0.12 x 155 =
// 118.6, so 119. Lit options has weight 0.08, and its red is 100 - 8 = 92.
const TKindCase KindCases[] = {
    {"options", htOptions, RGB(96, 48, 202), RGB(92, 46, 204), RGB(84, 42, 209)},
    {"settings", htSettings, RGB(112, 66, 184), RGB(119, 75, 176), RGB(125, 83, 168)},
    {"calibration", htCalibration, RGB(112, 46, 184), RGB(119, 44, 176), RGB(125, 42, 168)},
};

class HighlightKindTest : public HighlightLooksTest, public testing::WithParamInterface<TKindCase> {
protected:
    // GoogleTest runs the fixture's constructor before SetUp, and the parameter is already
    // available here, so the kind is in place when SetUp creates and paints the circle.
    HighlightKindTest() { Kind = GetParam().Kind; }
};

}  // namespace

// One circle passes through all three looks, so each round first clears the lit state left by the
// round before and then sets both flags itself. The active look needs both flags: the pointer
// entry makes the circle lit, and SetPopupActive adds the rest.
TEST_P(HighlightKindTest, EachKindDrawsItsColourAtTheStrengthOfEachLook)
{
    const TKindCase& Case = GetParam();
    struct TLookCase {
        const char* Name;
        bool Lit;
        bool Active;
        TColor Centre;
    };
    const TLookCase Looks[] = {
        {"rest", false, false, Case.Rest},
        {"lit", true, false, Case.Lit},
        {"active", true, true, Case.Active},
    };
    for (const TLookCase& Look : Looks) {
        SCOPED_TRACE(Look.Name);
        Circle->Unlight();
        if (Look.Lit)
            Circle->Perform(CM_MOUSEENTER, 0, 0);
        // The second argument turns off the relay to linked circles; only this circle's flag
        // changes.
        Circle->SetPopupActive(Look.Active, false);
        EXPECT_EQ(Shown({18, 44}), Look.Centre);
        EXPECT_EQ(Shown({0, 0}), Background) << "the corner stays the background";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HighlightKindTest, testing::ValuesIn(KindCases), RowName);

// The driver is declared before the circle and so is destroyed after it; the other tests without a
// fixture keep the same order.
TEST(BoardHighlight, ANewCircleIsASetupCircleOfSixtyFivePixels)
{
    TTestDriver Driver;
    TBoardHighlight Circle(nullptr);
    EXPECT_EQ(Circle.HighlightType(), htSettings);
    EXPECT_EQ(Circle.Width(), 65);
    EXPECT_EQ(Circle.Height(), 65);
}

// The circle here is never shown or painted. It only supplies the ring colour and the strengths of
// its kind, while the shading goes into a separate bitmap.
TEST(BoardHighlight, ShadeRingMixesByDistanceFromTheCentre)
{
    TTestDriver Driver;
    for (const TShadeCase& Case : ShadeCases) {
        SCOPED_TRACE(Case.Name);
        TBoardHighlight Kind(nullptr);
        Kind.SetHighlightType(Case.Kind);
        // A fresh bitmap for each row is needed because ShadeRing mixes into the pixels already
        // there; a second pass would start from shaded colours instead of Background.
        TBitmap Bitmap(33, 33, Background);
        ShadeRingLook(Bitmap, Kind, Case.Glow);
        EXPECT_EQ(Bitmap.Pixel(Case.Column, 16), Case.Expected);
    }
}

// Compares each pixel of a tall, narrow bitmap with an independent model, which also covers the
// unequal half-axes that the square 33-pixel cases cannot show.
TEST(BoardHighlight, ShadeRingTouchesOnlyTheInscribedEllipse)
{
    TTestDriver Driver;
    struct TLookCase {
        const char* Name;
        bool Glow;
        float Strength;
    };
    const TLookCase Looks[] = {{"rest", false, 0.5f}, {"lit", false, 0.75f}, {"active", true, 1.0f}};
    for (const TLookCase& Look : Looks) {
        SCOPED_TRACE(Look.Name);
        TBitmap Bitmap(38, 89, Background);
        ShadeRing(Bitmap, Look.Glow, clYellow, Look.Strength);
        for (TPoint Corner : {TPoint{0, 0}, TPoint{37, 0}, TPoint{0, 88}, TPoint{37, 88}})
            EXPECT_EQ(Bitmap.Pixel(Corner), Background) << Corner.X << "," << Corner.Y;
        // Differences are counted and checked once per look, so a wrong formula gives one failure
        // instead of thousands. One colour step of difference from the model is tolerated for
        // rounding.
        int Changed = 0, Mismatches = 0;
        for (int Row = 0; Row < 89; ++Row)
            for (int Column = 0; Column < 38; ++Column) {
                const TColor Expected =
                    ModelRingShade(Background, Column, Row, 38, 89, Look.Glow, clYellow, Look.Strength);
                Changed += Bitmap.Pixel(Column, Row) != Background;
                Mismatches += !WithinOneStep(Bitmap.Pixel(Column, Row), Expected);
            }
        EXPECT_EQ(Mismatches, 0);
        // Half the bitmap is 1691 pixels, while an inscribed ellipse covers about 78 percent of
        // it, roughly 2650. The limit leaves room for edge pixels whose mix rounds back to the
        // background, yet fails if only a thin ring was drawn.
        EXPECT_GT(Changed, 38 * 89 / 2) << "the ellipse touches all four sides";
        // The ring fades out at the edge but reaches the pixels next to each side's middle.
        EXPECT_NE(Bitmap.Pixel(18, 1), Background);
        // This pixel is 17.5 of 18.5 half-widths from the centre, at d of about 0.95, so it lies
        // past the ring's peak but still inside the ellipse.
        EXPECT_NE(Bitmap.Pixel(1, 44), Background);
    }
}

// Distances are measured in half-extents of (size - 1) / 2. For a side of one pixel that is zero,
// so there is no distance to compute and the bitmap has to stay as it was.
TEST(BoardHighlight, ShadeRingLeavesAThinBitmapAlone)
{
    TTestDriver Driver;
    for (TPoint Size : {TPoint{1, 40}, TPoint{40, 1}, TPoint{1, 1}}) {
        TBitmap Bitmap(Size.X, Size.Y, Background);
        ShadeRing(Bitmap, true, clYellow, 1.0f);
        EXPECT_EQ(Bitmap.Pixel(0, 0), Background) << Size.X << " x " << Size.Y;
    }
}

TEST_F(HighlightLooksTest, LooksAreShadedFromTheBackgroundAtTheFirstPaint)
{
    // SetUp has already shown the form and pumped the messages, so the first paint is over when
    // the test body starts.
    ASSERT_TRUE(Circle->Prepared());
    struct TLookCase {
        const char* Name;
        // A reference to the circle's own bitmap, so the row reads the stored look and not a copy.
        const TBitmap& Look;
        TColor Centre;
    };
    const TLookCase Cases[] = {
        {"rest", Circle->RestLook(), RGB(112, 66, 184)},
        {"lit", Circle->LitLook(), RGB(119, 75, 176)},
        {"active", Circle->ActiveLook(), RGB(125, 83, 168)},
    };
    for (const TLookCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The size is asserted before pixels are read, because the coordinates below make sense
        // only in a 38 x 89 picture.
        ASSERT_EQ(Case.Look.Width(), 38);
        ASSERT_EQ(Case.Look.Height(), 89);
        EXPECT_EQ(Case.Look.Pixel(18, 44), Case.Centre);
        for (TPoint Corner : {TPoint{0, 0}, TPoint{37, 0}, TPoint{0, 88}, TPoint{37, 88}})
            EXPECT_EQ(Case.Look.Pixel(Corner), Background);
    }
}

// Either flag alone gives the lit look, and only both together give the active one. The rows hold
// references to the looks while the flags change, which works because changing flags at run time
// does not shade the looks again.
TEST_F(HighlightLooksTest, LookFollowsLitAndPopupActive)
{
    struct TFlagCase {
        const char* Name;
        bool Lit;
        bool Active;
        const TBitmap& Expected;
    };
    const TFlagCase Cases[] = {
        {"neither: rest", false, false, Circle->RestLook()},
        {"lit only: lit", true, false, Circle->LitLook()},
        {"popup active only: lit", false, true, Circle->LitLook()},
        {"both: active", true, true, Circle->ActiveLook()},
    };
    for (const TFlagCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Circle->Unlight();
        if (Case.Lit)
            Circle->Perform(CM_MOUSEENTER, 0, 0);
        Circle->SetPopupActive(Case.Active, false);
        // The centre and the ring near the top, at d of about 0.91, tell the looks apart; the
        // corner is background in all of them and shows that nothing spills out of the ellipse.
        for (TPoint Probe : {TPoint{18, 44}, TPoint{18, 4}, TPoint{0, 0}})
            EXPECT_EQ(Shown(Probe), Case.Expected.Pixel(Probe)) << Probe.X << "," << Probe.Y;
    }
}

TEST_F(HighlightLooksTest, LooksAreNotShadedAgainAtRunTime)
{
    // Taken by value before the changes, so it stays the old colour even if the look itself were
    // shaded again.
    const TColor Rest = Circle->RestLook().Pixel(18, 44);
    Circle->SetHighlightType(htOptions);
    Host->SetColor(clWhite);
    // The new size still contains the probe at {18, 44}, so the last check reads a point where the
    // old 38 x 89 picture is drawn.
    Circle->SetBounds(20, 30, 50, 50);
    Driver.Pump();
    EXPECT_EQ(Circle->RingColor(), RGB(0, 0, 255)) << "the stored colour follows the kind";
    EXPECT_EQ(Circle->RestLook().Pixel(18, 44), Rest) << "the picture does not";
    EXPECT_EQ(Circle->RestLook().Width(), 38);
    EXPECT_EQ(Shown({18, 44}), Rest);
}

// The counterpart of the run-time test: the same kind of changes made after the first paint do
// reach the looks. The weight is 0.04, so red and green become 255 - 10.2 = 244.8, shown as 245,
// while blue stays at 255.
TEST_F(HighlightLooksTest, DesignModeShadesAtEveryPaint)
{
    Form->SetDesigning(true);
    Circle->SetHighlightType(htOptions);
    Host->SetColor(clWhite);
    Driver.Pump();
    // Forces a paint after both the kind and the panel colour have changed.
    Host->Repaint();
    // White mixed with blue at 0.16 x 0.25.
    EXPECT_EQ(Circle->RestLook().Pixel(18, 44), RGB(245, 245, 255));
    EXPECT_EQ(Shown({18, 44}), RGB(245, 245, 255));
}

namespace {

// Circles on a board picture, where linking applies. The circles do not open popups, so only
// their lit state shows what the pointer handling did.
class HighlightLinkTest : public testing::Test {
protected:
    // The circles are 40 wide and start at 10, 60 and 110, so x = 30, 80 and 130 on the board fall
    // inside the first, second and third, and x = 250 hits none. The first two share a title and
    // form a group; the third stands apart.
    void SetUp() override
    {
        Driver.MovePointer({0, 0});
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Board = new TBoardImage(Form);
        Board->SetName("Board");
        // Centring would move the board off the origin given below when it is shown or its parent
        // is resized.
        Board->SetCenterOnForm(false);
        Board->SetBounds(0, 0, 300, 200);
        Board->SetParent(Form);
        First = AddCircle("UpgradeHighlight0", "&Upgrade Connector", 10);
        Second = AddCircle("UpgradeHighlight1", "&Upgrade Connector", 60);
        Other = AddCircle("BaseHighlight", "&Base Address", 110);
        Panel = new TRadioPanel(Form);
        // The design-mode boxes quote component names, so the names of the panel and the circles
        // are part of the expected texts.
        Panel->SetName("UpgradePanel");
        Form->Show();
        Driver.Pump();
    }
    void TearDown() override
    {
        // A test that ends in run-time mode fails here if any box was shown. Tests that expect
        // boxes leave the form in design mode, which exempts them from this check.
        EXPECT_TRUE(Driver.MessageBoxes().empty() || Form->Designing()) << "no error box at run time";
        delete Form;
    }

    TBoardHighlight* AddCircle(const std::string& Name, const std::string& Title, int Left)
    {
        auto* Circle = new TBoardHighlight(Form);
        Circle->SetName(Name);
        Circle->SetTitle(Title);
        Circle->SetCreatePopup(false);
        Circle->SetBounds(Left, 10, 40, 40);
        Circle->SetParent(Board);
        return Circle;
    }

    // One letter per circle in the fixed order First, Second, Other, so "LL-" means that the
    // linked pair is lit and the third circle is dark.
    std::string LitPattern() const
    {
        std::string Pattern;
        for (const TBoardHighlight* Circle : {First, Second, Other})
            Pattern += Circle->Lit() ? 'L' : '-';
        return Pattern;
    }

    TTestDriver Driver;
    TForm* Form{nullptr};
    TBoardImage* Board{nullptr};
    TBoardHighlight* First{nullptr};
    TBoardHighlight* Second{nullptr};
    TBoardHighlight* Other{nullptr};
    TRadioPanel* Panel{nullptr};
};

}  // namespace

// A circle's group includes the circle itself, so a circle without partners returns a list of one
// and not an empty one.
TEST_F(HighlightLinkTest, LinkedCirclesShareTitleAndKindOnABoardPicture)
{
    EXPECT_EQ(First->LinkedCircles(), (std::vector<TBoardHighlight*>{First, Second}));
    EXPECT_EQ(Other->LinkedCircles(), (std::vector<TBoardHighlight*>{Other}));
    Second->SetHighlightType(htOptions);
    EXPECT_EQ(First->LinkedCircles(), (std::vector<TBoardHighlight*>{First})) << "another kind is not linked";
    // Restores the kind, so that in the next check only the title differs.
    Second->SetHighlightType(htSettings);
    Second->SetTitle("&upgrade connector");
    EXPECT_EQ(First->LinkedCircles(), (std::vector<TBoardHighlight*>{First})) << "titles compare exactly";
}

// Both circles move to the same panel with equal title and kind, so only the type of parent can
// separate them. The entry has WParam 0 and would have spread to the second circle on a board
// picture.
TEST_F(HighlightLinkTest, UnderAnotherParentACircleActsAlone)
{
    auto* Plain = new TPanel(Form);
    Plain->SetParent(Form);
    First->SetParent(Plain);
    Second->SetParent(Plain);
    EXPECT_EQ(First->LinkedCircles(), (std::vector<TBoardHighlight*>{First}));
    First->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(LitPattern(), "L--");
}

struct TPointerCase {
    const char* Name;
    const char* LitBefore;  // circles lit by relayed entries first
    unsigned Msg;
    // 0 for a notification from the pointer itself, 1 for one passed on by a linked circle.
    // Without this mark two linked circles would keep sending the same entry to each other.
    std::uintptr_t WParam;
    const char* LitAfter;
};

// The patterns start uneven where a relay must not happen. Entering with "L--" must leave "L--":
// had the lit circle relayed again, the second one would be lit too.
const TPointerCase PointerCases[] = {
    {"entry lights the circle and relays to its group", "---", CM_MOUSEENTER, 0, "LL-"},
    {"a relayed entry is not relayed again", "---", CM_MOUSEENTER, 1, "L--"},
    {"entering a lit circle relays nothing", "L--", CM_MOUSEENTER, 0, "L--"},
    {"exit unlights a circle without popups and relays", "LL-", CM_MOUSELEAVE, 0, "---"},
    {"a relayed exit is not relayed again", "LL-", CM_MOUSELEAVE, 1, "-L-"},
    {"leaving an unlit circle relays nothing", "-L-", CM_MOUSELEAVE, 0, "-L-"},
};

TEST_F(HighlightLinkTest, PointerNotificationsAndTheirRelay)
{
    TBoardHighlight* const Circles[] = {First, Second, Other};
    for (const TPointerCase& Case : PointerCases) {
        SCOPED_TRACE(Case.Name);
        for (int Index = 0; Index < 3; ++Index) {
            Circles[Index]->Unlight();
            // WParam 1 lights just this circle; with 0 the entry would spread to its partner and a
            // start such as "L--" could not be set up.
            if (Case.LitBefore[Index] == 'L')
                Circles[Index]->Perform(CM_MOUSEENTER, 1, 0);
        }
        // Confirms the start pattern before the message under test, since clearing one circle
        // after lighting another must not disturb the first.
        ASSERT_EQ(LitPattern(), Case.LitBefore);
        First->Perform(Case.Msg, Case.WParam, 0);
        EXPECT_EQ(LitPattern(), Case.LitAfter);
    }
}

// Moving straight from the first circle to the third makes the pair go dark through the relayed
// exit while the third lights up. Nothing is left lit once the pointer is over bare board.
TEST_F(HighlightLinkTest, RealPointerLightsTheGroupItPasses)
{
    Driver.MovePointerTo(Board, {30, 30});
    EXPECT_EQ(LitPattern(), "LL-");
    Driver.MovePointerTo(Board, {130, 30});
    EXPECT_EQ(LitPattern(), "--L");
    Driver.MovePointerTo(Board, {250, 150});
    EXPECT_EQ(LitPattern(), "---");
}

TEST_F(HighlightLinkTest, ACircleWithoutPopupStaysLitWhileItsGroupShowsAPopup)
{
    // Only the first circle can build a popup; the second has to find out through its group that
    // one is showing.
    First->SetCreatePopup(true);
    First->Perform(CM_MOUSEENTER, 0, 0);
    First->Click();
    ASSERT_TRUE(First->Popup() != nullptr && First->Popup()->Visible());
    Second->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(LitPattern(), "LL-") << "beside the group's pinned popup";
    First->Popup()->Close();
    EXPECT_EQ(LitPattern(), "---") << "closing the popup unlights the group";
    // Entry and exit are both marked as relayed here, so they act on the second circle alone and
    // the first plays no part in the result.
    Second->Perform(CM_MOUSEENTER, 1, 0);
    Second->Perform(CM_MOUSELEAVE, 1, 0);
    EXPECT_EQ(LitPattern(), "---") << "with the popup hidden the circle unlights as the pointer goes";
}

// "A&B" and "AB" show the same caption but are two groups: the second circle's entry builds its
// own popup instead of taking the first one's for its group's.
TEST_F(HighlightLinkTest, GroupsShowingTheSameCaptionEachBuildTheirPopup)
{
    // A single ampersand is only the shortcut mark and drops out of the caption, so this title
    // reads "AB" as well, while the group comparison still sees two different strings.
    First->SetTitle("A&B");
    Second->SetTitle("AB");
    First->SetCreatePopup(true);
    Second->SetCreatePopup(true);
    Driver.MovePointerTo(Board, {30, 30});
    Driver.MovePointerTo(Board, {80, 30});
    // The popups are examined only after the waiting timers have run out, so the second circle's
    // entry has been fully handled by then.
    Driver.ElapseTimers();
    ASSERT_NE(First->Popup(), nullptr);
    ASSERT_NE(Second->Popup(), nullptr);
    EXPECT_NE(Second->Popup(), First->Popup());
    EXPECT_TRUE(Second->Popup()->Visible());
    EXPECT_EQ(Second->Popup()->Caption(), "AB");
}

TEST_F(HighlightLinkTest, SetPopupActiveReachesTheWholeGroupOnce)
{
    // Bringing circles to the front reorders the children; each linked circle is still handled.
    Second->SetPopupActive(true, true);
    EXPECT_TRUE(First->PopupActive());
    EXPECT_TRUE(Second->PopupActive());
    EXPECT_FALSE(Other->PopupActive());
    // The last child is the topmost one. Other was created last and would be here if nothing had
    // moved; the call began at Second, and First came to the front after it.
    EXPECT_EQ(Board->Controls(Board->ControlCount() - 1), First) << "the last one handled is on top";
    First->SetPopupActive(false, false);
    EXPECT_TRUE(Second->PopupActive()) << "without relay only the circle itself";
}

TEST_F(HighlightLinkTest, LinkedCirclesMayShareAPanel)
{
    First->SetRadioPanel(Panel);
    Second->SetRadioPanel(Panel);
    EXPECT_EQ(First->RadioPanel(), Panel);
    EXPECT_EQ(Second->RadioPanel(), Panel);
}

// The third circle gets a panel of its own first, so that a refusal which keeps the old panel can
// be told from one that clears it.
TEST_F(HighlightLinkTest, APanelOfAnotherGroupIsRefusedSilentlyAtRunTime)
{
    auto* Own = new TRadioPanel(Form);
    Other->SetRadioPanel(Own);
    First->SetRadioPanel(Panel);
    Other->SetRadioPanel(Panel);
    EXPECT_EQ(Other->RadioPanel(), Own) << "keeps its old panel";
    EXPECT_TRUE(Driver.MessageBoxes().empty());
    // Changing the kind takes this circle out of the first one's group, so the panel is now held
    // by a stranger even though the titles match.
    Second->SetHighlightType(htCalibration);
    Second->SetRadioPanel(Panel);
    EXPECT_EQ(Second->RadioPanel(), nullptr) << "same title, other kind";
    Other->SetRadioPanel(nullptr);
    EXPECT_EQ(Other->RadioPanel(), nullptr) << "clearing is always allowed";
}

TEST_F(HighlightLinkTest, DesignModeNamesTheCircleThatHoldsThePanel)
{
    // Assigned while still in run-time mode. In design mode this call would ask about the linked
    // second circle, and there would be more than the one box expected below.
    First->SetRadioPanel(Panel);
    Form->SetDesigning(true);
    Other->SetRadioPanel(Panel);
    EXPECT_EQ(Other->RadioPanel(), nullptr);
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Text, "UpgradePanel has already been assigned to UpgradeHighlight0.");
    // The low four bits of the message box flags hold the button set; the mask leaves out icon and
    // other bits.
    EXPECT_EQ(Driver.MessageBoxes()[0].Flags & 0xF, MB_OK);
}

TEST_F(HighlightLinkTest, DesignModeOffersThePanelToLinkedCircles)
{
    struct TAnswerCase {
        const char* Name;
        int Answer;
    };
    const TAnswerCase Cases[] = {{"yes synchronises", IDYES}, {"no leaves it", IDNO}};
    for (const TAnswerCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Both circles are cleared in run-time mode, and design mode returns only for the
        // assignment under test, so each round starts from empty panels and counts a single box.
        Form->SetDesigning(false);
        First->SetRadioPanel(nullptr);
        Second->SetRadioPanel(nullptr);
        Form->SetDesigning(true);
        Driver.ClearMessageBoxes();
        // The answer has to be prepared beforehand, because the box is opened and answered inside
        // SetRadioPanel.
        Driver.AnswerMessageBoxesWith(Case.Answer);
        First->SetRadioPanel(Panel);
        ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(Driver.MessageBoxes()[0].Text,
                  "UpgradeHighlight0's RadioPanel property changed. Synchronize linked component UpgradeHighlight1?");
        EXPECT_EQ(Driver.MessageBoxes()[0].Flags & 0xF, MB_YESNO);
        EXPECT_EQ(First->RadioPanel(), Panel);
        EXPECT_EQ(Second->RadioPanel(), Case.Answer == IDYES ? Panel : nullptr);
    }
    Driver.ClearMessageBoxes();
    // After the "no" round only the first circle has the panel. Giving it to the second, clearing
    // the first and assigning it again must all stay silent, since the box list is checked only
    // after the three calls.
    Second->SetRadioPanel(Panel);
    First->SetRadioPanel(nullptr);
    First->SetRadioPanel(Panel);
    EXPECT_TRUE(Driver.MessageBoxes().empty()) << "a linked circle that already has the panel is not asked";
}

// The caption drops single ampersands and turns a double one into "&". The identifier keeps
// letters, digits and underscores but skips leading digits: "16 &Inputs" becomes "Inputs",
// "2nd_Port" becomes "nd_Port", and "123" leaves nothing.
TEST(BoardHighlight, TitleGivesCaptionAndIdentifier)
{
    TTestDriver Driver;
    struct TTitleCase {
        const char* Title;
        const char* Plain;
        const char* Identifier;
    };
    const TTitleCase Cases[] = {
        {"&Base Address", "Base Address", "BaseAddress"},
        {"&IRQ Level", "IRQ Level", "IRQLevel"},
        {"Manual &Filter Selection", "Manual Filter Selection", "ManualFilterSelection"},
        {"&Upgrade Connector", "Upgrade Connector", "UpgradeConnector"},
        {"Rock && Roll", "Rock & Roll", "RockRoll"},
        {"R&&D", "R&D", "RD"},
        {"16 &Inputs", "16 Inputs", "Inputs"},
        {"2nd_Port", "2nd_Port", "nd_Port"},
        {"_Valid9", "_Valid9", "_Valid9"},
        {"Plain", "Plain", "Plain"},
        {"123", "123", ""},
        {"", "", ""},
    };
    for (const TTitleCase& Case : Cases) {
        SCOPED_TRACE(Case.Title);
        TBoardHighlight Circle(nullptr);
        Circle.SetTitle(Case.Title);
        EXPECT_EQ(Circle.PlainTitle(), Case.Plain);
        EXPECT_EQ(Circle.IdentTitle(), Case.Identifier);
        EXPECT_EQ(Circle.AccessibleLabel(), Case.Plain);
        // The static function takes the raw title with its ampersands and must agree with the
        // circle's own answer.
        EXPECT_EQ(TBoardHighlight::MakeIdentifier(Case.Title), Case.Identifier);
    }
}
