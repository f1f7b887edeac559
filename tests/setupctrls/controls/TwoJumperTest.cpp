// The two-pin jumper: the pixels of its drawing, the turn by orientation, the width/height
// exchange after an axis change, setters that repaint only on a change, and clicks with and
// without a radio panel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/ExtCtrls.h"
#include "setupctrls/controls/RadioPanel.h"
#include "setupctrls/controls/TwoJumper.h"

namespace {

// clBtnFace is a system colour; resolved, it can be compared with a pixel. Face has to stand above
// the probe tables that copy it, since these constants are initialised in the order of the file.
const TColor Face = ColorToRGB(clBtnFace);

// The jumper's own pixels, read from a grab of the parent it paints on.
class TJumperShot {
public:
    // The members are initialised in the order they are declared, so the grab, which paints the
    // jumper, comes before its size is read. If that paint exchanges width and height, the shot
    // holds the new size.
    TJumperShot(TTestDriver& Driver, TTwoJumper* Jumper)
        : FImage(Driver.Grab(Jumper->Parent())), FOrigin{Jumper->Left(), Jumper->Top()},
          FWidth(Jumper->Width()), FHeight(Jumper->Height())
    {
    }
    TColor Pixel(int X, int Y) const
    {
        // Outside the jumper the answer is -1, not a pixel of the parent: on a 34 x 18 jumper (34,
        // 9) is already outside.
        if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
            return -1;
        // The image shows the whole parent, so pixel (11, 9) of a jumper at (10, 10) is read at
        // (21, 19).
        return FImage->Pixel(FOrigin.X + X, FOrigin.Y + Y);
    }
    TColor Pixel(TPoint P) const { return Pixel(P.X, P.Y); }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

private:
    std::unique_ptr<TBitmap> FImage;
    TPoint FOrigin;
    int FWidth;
    int FHeight;
};

// A jumper that counts its paints. Its class name is its own, so radio panels ignore it.
class TCountingJumper : public TTwoJumper {
    CLASS_NAME(TCountingJumper)
public:
    using TTwoJumper::TTwoJumper;
    int Paints{0};

protected:
    void Paint() override
    {
        ++Paints;
        TTwoJumper::Paint();
    }
};

// A shown form with a plain, bevel-less panel to place jumpers on.
class TwoJumperTest : public testing::Test {
protected:
    void SetUp() override
    {
        Driver.MovePointer({799, 599});
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 300, 200);
        Host = new TPanel(Form);
        Host->SetParent(Form);
        Host->SetBounds(0, 0, 280, 160);
        Host->SetBevelOuter(bvNone);
        // White sets the host apart from Face: a probe that finds Face sees background the jumper
        // painted, not the host showing through.
        Host->SetColor(clWhite);
        Form->Show();
        Driver.Pump();
    }
    void TearDown() override { delete Form; }

    template <class T = TTwoJumper>
    T* AddJumper(TWinControl* Parent, TRect Where, TOrientationType Orientation = otUp)
    {
        // Bounds and orientation are set while the jumper is unpainted, so the orientation
        // exchanges nothing: Where is the size as shown, 18 x 34 for a block turned to otLeft.
        auto* Jumper = new T(Form);
        Jumper->SetBounds(Where.Left, Where.Top, Where.Width(), Where.Height());
        Jumper->SetOrientation(Orientation);
        Jumper->SetParent(Parent);
        return Jumper;
    }

    void PaintHost()
    {
        // Repainting the host repaints the jumpers on it as well; Pump then lets the queued paints
        // run.
        Host->Repaint();
        Driver.Pump();
    }

    TTestDriver Driver;
    TForm* Form{nullptr};
    TPanel* Host{nullptr};
};

struct TProbe {
    const char* Name;
    TPoint Where;
    TColor Expected;
};

// The default 34 x 18 jumper: base (1, 1, 33, 17) with 9 x 9 corners, pins in the boxes
// (8, 6, 14, 12) and (20, 6, 26, 12).
const TProbe OpenProbes[] = {
    {"top-left corner is background", {0, 0}, Face},
    {"column 0 is background", {0, 9}, Face},
    {"the rounded corner leaves (1, 1) to the background", {1, 1}, Face},
    {"left outline", {1, 9}, clBlack},
    {"right outline", {32, 9}, clBlack},
    {"column 33 is background", {33, 9}, Face},
    {"top outline", {16, 1}, clBlack},
    {"bottom outline", {16, 16}, clBlack},
    {"row 17 is background", {16, 17}, Face},
    {"base fill left of the pins", {4, 9}, clGray},
    {"base fill between the pins", {16, 9}, clGray},
    {"left pin", {11, 9}, clYellow},
    {"right pin", {23, 9}, clYellow},
};

// Closed, the cap fills the full 34 x 18 bounds from (0, 0) to (33, 17) and hides the base and its
// background. The pins keep their places on top of it.
const TProbe ClosedProbes[] = {
    {"the cap's outline reaches the top-left corner", {0, 0}, clBlack},
    {"and the bottom-right corner", {33, 17}, clBlack},
    {"cap fill at (1, 1)", {1, 1}, clMaroon},
    {"cap fill between the pins", {16, 9}, clMaroon},
    {"left pin over the cap", {11, 9}, clYellow},
    {"right pin over the cap", {23, 9}, clYellow},
};

const TProbe ClosedBorderlessProbes[] = {
    {"no black line at the top-left corner", {0, 0}, clMaroon},
    {"nor at the bottom-right corner", {33, 17}, clMaroon},
    {"nor along the top edge", {16, 0}, clMaroon},
    {"pins stay", {11, 9}, clYellow},
};

const TProbe OpenBorderlessProbes[] = {
    {"outline takes the base colour", {1, 9}, clGray},
    {"top outline too", {16, 1}, clGray},
    {"outside is still background", {0, 0}, Face},
};

void ExpectProbes(const TJumperShot& Shot, const TProbe* Begin, const TProbe* End)
{
    for (const TProbe* Probe = Begin; Probe != End; ++Probe) {
        SCOPED_TRACE(Probe->Name);
        EXPECT_EQ(Shot.Pixel(Probe->Where), Probe->Expected);
    }
}

// Where a pixel (X, Y) of the W x H upright drawing shows for each orientation.
TPoint Target(TOrientationType Orientation, int W, int H, int X, int Y)
{
    // For W = 34 and H = 18 the left pin's centre (11, 9) goes to (22, 8) for otDown, (9, 22) for
    // otLeft and (8, 11) for otRight. The last two land in an 18 x 34 picture, so the result must
    // be read from a jumper of exchanged size.
    switch (Orientation) {
    case otUp: return {X, Y};
    case otDown: return {W - 1 - X, H - 1 - Y};
    case otLeft: return {Y, W - 1 - X};
    case otRight: return {H - 1 - Y, X};
    }
    return {};
}

}  // namespace

TEST_F(TwoJumperTest, DefaultsAreAnOpenHorizontal34By18Block)
{
    // The probe tables rest on these defaults: gray base, yellow pins, maroon cap. A changed
    // default changes the expected pixels there and the equal values in SetterCases.
    TTwoJumper Jumper(nullptr);
    EXPECT_EQ(Jumper.Width(), 34);
    EXPECT_EQ(Jumper.Height(), 18);
    EXPECT_EQ(Jumper.Orientation(), otUp);
    EXPECT_FALSE(Jumper.Closed());
    EXPECT_EQ(Jumper.BaseColor(), clGray);
    EXPECT_EQ(Jumper.PinColor(), clYellow);
    EXPECT_EQ(Jumper.JumperColor(), clMaroon);
    EXPECT_EQ(Jumper.BorderStyle(), bsSingle);
    EXPECT_TRUE(Jumper.ControlStyle() & csReplicatable);
}

TEST_F(TwoJumperTest, WorkedExamplePixels)
{
    struct TLook {
        const char* Name;
        bool Closed;
        TBorderStyle Border;
        const TProbe* Begin;
        const TProbe* End;
    };
    const TLook Looks[] = {
        {"open, bsSingle", false, bsSingle, std::begin(OpenProbes), std::end(OpenProbes)},
        {"closed, bsSingle", true, bsSingle, std::begin(ClosedProbes), std::end(ClosedProbes)},
        {"closed, bsNone", true, bsNone, std::begin(ClosedBorderlessProbes), std::end(ClosedBorderlessProbes)},
        {"open, bsNone", false, bsNone, std::begin(OpenBorderlessProbes), std::end(OpenBorderlessProbes)},
    };
    // One jumper serves for all looks. Each look sets both properties, so none depends on what the
    // one before left.
    TTwoJumper* Jumper = AddJumper(Host, Bounds(10, 10, 34, 18));
    for (const TLook& Look : Looks) {
        SCOPED_TRACE(Look.Name);
        Jumper->SetClosed(Look.Closed);
        Jumper->SetBorderStyle(Look.Border);
        ExpectProbes(TJumperShot(Driver, Jumper), Look.Begin, Look.End);
    }
}

namespace {

// Pins: a = round(W / 3.5), cx = a + 1, r = min(a div 3, round(H / 4)), cy = H div 2.
struct TPinCase {
    const char* Name;
    int Width;
    int Height;
    // Right and Bottom of a box are exclusive: {8, 6, 14, 12} covers columns 8 to 13 and rows 6 to
    // 11.
    TRect Left;
    TRect Right;
};

// Row one: 34 / 3.5 rounds to 10, so cx = 11; r is the smaller of 3 and round(4.5) = 4, so 3; cy =
// 9. The left box runs from 8 to 14, and the right pin's centre mirrors the left at 34 - 11 = 23.
// In row two the height sets the limit, r = 2. In row three 41 / 3.5 rounds to 12, so cx = 13, r =
// 4 and the right centre is 28.
const TPinCase PinCases[] = {
    {"the worked example", 34, 18, {8, 6, 14, 12}, {20, 6, 26, 12}},
    {"round(2.5) is 2, halves going to the even neighbour", 34, 10, {9, 3, 13, 7}, {21, 3, 25, 7}},
    {"a wider block: larger pins further out", 41, 18, {9, 5, 17, 13}, {24, 5, 32, 13}},
};

}  // namespace

TEST_F(TwoJumperTest, PinsFillExactlyTheirBoxes)
{
    // Each pin is an ellipse inscribed in its box: it touches every row and column of the
    // box, and the pin colour appears nowhere outside the two boxes.
    for (const TPinCase& Case : PinCases) {
        for (bool Closed : {false, true}) {
            SCOPED_TRACE(std::string(Case.Name) + (Closed ? ", closed" : ", open"));
            TTwoJumper* Jumper = AddJumper(Host, Bounds(10, 10, Case.Width, Case.Height));
            Jumper->SetClosed(Closed);
            TJumperShot Shot(Driver, Jumper);
            // Stray pixels reveal a pin too large or out of place; the row and column checks below
            // reveal one too small.
            int Stray = 0;
            for (int Y = 0; Y < Case.Height; ++Y)
                for (int X = 0; X < Case.Width; ++X)
                    Stray += !Case.Left.Contains({X, Y}) && !Case.Right.Contains({X, Y}) &&
                             Shot.Pixel(X, Y) == clYellow;
            EXPECT_EQ(Stray, 0) << "pin colour outside the boxes";
            for (const TRect& Box : {Case.Left, Case.Right}) {
                for (int Y = Box.Top; Y < Box.Bottom; ++Y) {
                    bool Found = false;
                    for (int X = Box.Left; X < Box.Right; ++X)
                        Found = Found || Shot.Pixel(X, Y) == clYellow;
                    EXPECT_TRUE(Found) << "row " << Y;
                }
                for (int X = Box.Left; X < Box.Right; ++X) {
                    bool Found = false;
                    for (int Y = Box.Top; Y < Box.Bottom; ++Y)
                        Found = Found || Shot.Pixel(X, Y) == clYellow;
                    EXPECT_TRUE(Found) << "column " << X;
                }
            }
            delete Jumper;
        }
    }
}

namespace {

// Each orientation shows the upright drawing turned by the target-pixel rule. The odd
// height puts the pins one row above the middle, so a turn the wrong way round shows.
struct TTurnCase {
    const char* Name;
    TOrientationType Orientation;
    int UprightWidth;
    int UprightHeight;
};

// At height 18 the pins take rows 6 to 11, with six rows above and six below. At height 19 they
// take the same rows, leaving six above and seven below.
const TTurnCase TurnCases[] = {
    {"otUp, the worked example", otUp, 34, 18},
    {"otDown", otDown, 34, 18},
    {"otLeft, a filter jumper 18 x 34", otLeft, 34, 18},
    {"otRight", otRight, 34, 18},
    {"otDown, odd height", otDown, 34, 19},
    {"otLeft, odd height", otLeft, 34, 19},
    {"otRight, odd height", otRight, 34, 19},
};

}  // namespace

TEST_F(TwoJumperTest, OrientationTurnsTheUprightDrawing)
{
    for (const TTurnCase& Case : TurnCases) {
        for (bool Closed : {false, true}) {
            SCOPED_TRACE(std::string(Case.Name) + (Closed ? ", closed" : ", open"));
            const int W = Case.UprightWidth, H = Case.UprightHeight;
            TTwoJumper* Upright = AddJumper(Host, Bounds(10, 10, W, H));
            Upright->SetClosed(Closed);
            const bool Vertical = Case.Orientation == otLeft || Case.Orientation == otRight;
            // At column 60 it stands clear of the upright one, which ends at column 44, so one
            // host carries both.
            TTwoJumper* Turned =
                AddJumper(Host, Bounds(60, 10, Vertical ? H : W, Vertical ? W : H), Case.Orientation);
            Turned->SetClosed(Closed);
            TJumperShot UprightShot(Driver, Upright);
            TJumperShot TurnedShot(Driver, Turned);
            // A size exchanged by mistake would send reads outside the shot, so the test stops
            // before comparing.
            ASSERT_EQ(TurnedShot.Width(), Vertical ? H : W) << "a first paint keeps the size";
            int Mismatches = 0;
            for (int Y = 0; Y < H; ++Y)
                for (int X = 0; X < W; ++X)
                    if (TurnedShot.Pixel(Target(Case.Orientation, W, H, X, Y)) != UprightShot.Pixel(X, Y))
                        ++Mismatches;
            EXPECT_EQ(Mismatches, 0);
            delete Upright;
            delete Turned;
        }
    }
}

TEST_F(TwoJumperTest, OddHeightDrawingIsNotVerticallySymmetric)
{
    // Guards the odd-height rows above: if this drawing were symmetric they could not tell
    // a half turn from none, nor otLeft from otRight.
    TTwoJumper* Jumper = AddJumper(Host, Bounds(10, 10, 34, 19));
    TJumperShot Shot(Driver, Jumper);
    int Differences = 0;
    // Row 6 touches the pins and its mirror, row 12, does not. Row 9 is its own mirror and adds
    // nothing.
    for (int Y = 0; Y < 19; ++Y)
        for (int X = 0; X < 34; ++X)
            Differences += Shot.Pixel(X, Y) != Shot.Pixel(X, 18 - Y);
    EXPECT_GT(Differences, 0);
}

namespace {

// Orientation changes before and after paints, and the size they leave. Steps: P paints,
// U, D, L and R set otUp, otDown, otLeft and otRight.
struct TSizeCase {
    const char* Name;
    const char* Steps;
    int Width;
    int Height;
};

// Each jumper starts as otUp at 34 x 18. An axis change on a painted jumper leads to an exchange
// at the next paint; on an unpainted one it leads to none. In "P L U P" the turn back to otUp
// neither cancels the waiting exchange nor adds a second, so the size ends at 18 x 34. In "P L P U
// P" a paint lies between, so there are two exchanges and the size is back at 34 x 18.
const TSizeCase SizeCases[] = {
    {"within the horizontal axis after a paint keeps the size", "P D P", 34, 18},
    {"an axis change after a paint exchanges at the next paint", "P L P", 18, 34},
    {"the exchange waits for that paint", "P L", 34, 18},
    {"an axis change before the first paint keeps the size", "L P", 34, 18},
    {"that first paint leaves nothing pending", "L P P", 34, 18},
    {"two axis changes between paints still exchange once", "P L U P", 18, 34},
    {"turning back after a paint exchanges back", "P L P U P", 34, 18},
    {"within the vertical axis keeps the size", "P R P L P", 18, 34},
    {"to otRight after a paint exchanges too", "P D P R P", 18, 34},
};

}  // namespace

TEST_F(TwoJumperTest, AxisChangesExchangeWidthAndHeightOnlyOnAPaintedJumper)
{
    for (const TSizeCase& Case : SizeCases) {
        SCOPED_TRACE(Case.Name);
        // A new jumper for each case, since the outcome depends on whether it has been painted.
        // Nothing is pumped until the first P, so in "L P" the turn comes before any paint.
        TTwoJumper* Jumper = AddJumper(Host, Bounds(10, 10, 34, 18));
        std::istringstream Steps(Case.Steps);
        for (char Step; Steps >> Step;) {
            switch (Step) {
            case 'P': PaintHost(); break;
            case 'U': Jumper->SetOrientation(otUp); break;
            case 'D': Jumper->SetOrientation(otDown); break;
            case 'L': Jumper->SetOrientation(otLeft); break;
            case 'R': Jumper->SetOrientation(otRight); break;
            }
        }
        EXPECT_EQ(Jumper->Width(), Case.Width);
        EXPECT_EQ(Jumper->Height(), Case.Height);
        delete Jumper;
    }
}

TEST_F(TwoJumperTest, ExchangedJumperIsRepaintedTurnedAtItsNewSize)
{
    TTwoJumper* Upright = AddJumper(Host, Bounds(10, 10, 34, 18));
    TTwoJumper* Jumper = AddJumper(Host, Bounds(60, 10, 34, 18));
    // This paint makes the later axis change count as one on a painted jumper; the second
    // PaintHost carries out the exchange.
    PaintHost();
    Jumper->SetOrientation(otLeft);
    PaintHost();
    TJumperShot UprightShot(Driver, Upright);
    TJumperShot Shot(Driver, Jumper);
    ASSERT_EQ(Shot.Width(), 18);
    int Mismatches = 0;
    // The loop runs over the upright 34 x 18 picture; (33, 0) there is expected at (0, 0) of the
    // 18 x 34 one.
    for (int Y = 0; Y < 18; ++Y)
        for (int X = 0; X < 34; ++X)
            Mismatches += Shot.Pixel(Target(otLeft, 34, 18, X, Y)) != UprightShot.Pixel(X, Y);
    EXPECT_EQ(Mismatches, 0);
}

namespace {

struct TSetterCase {
    const char* Name;
    // SetCurrent repeats the value a new jumper has, so it must follow the defaults; SetNew sets a
    // different one.
    std::function<void(TTwoJumper&)> SetCurrent;
    std::function<void(TTwoJumper&)> SetNew;
};

// The Orientation row stays on the horizontal axis, so no exchange of width and height is mixed
// into its paint count.
const TSetterCase SetterCases[] = {
    {"Closed", [](TTwoJumper& J) { J.SetClosed(false); }, [](TTwoJumper& J) { J.SetClosed(true); }},
    {"BaseColor", [](TTwoJumper& J) { J.SetBaseColor(clGray); }, [](TTwoJumper& J) { J.SetBaseColor(clGreen); }},
    {"PinColor", [](TTwoJumper& J) { J.SetPinColor(clYellow); }, [](TTwoJumper& J) { J.SetPinColor(clSilver); }},
    {"JumperColor", [](TTwoJumper& J) { J.SetJumperColor(clMaroon); },
     [](TTwoJumper& J) { J.SetJumperColor(clNavy); }},
    {"BorderStyle", [](TTwoJumper& J) { J.SetBorderStyle(bsSingle); },
     [](TTwoJumper& J) { J.SetBorderStyle(bsNone); }},
    {"Orientation", [](TTwoJumper& J) { J.SetOrientation(otUp); }, [](TTwoJumper& J) { J.SetOrientation(otDown); }},
};

}  // namespace

TEST_F(TwoJumperTest, SettersRepaintOnlyOnARealChange)
{
    for (const TSetterCase& Case : SetterCases) {
        SCOPED_TRACE(Case.Name);
        auto* Jumper = AddJumper<TCountingJumper>(Host, Bounds(10, 10, 34, 18));
        int Clicks = 0;
        Jumper->OnClick = TNotifyEvent::FromCallable([&](TObject*) { ++Clicks; });
        // The first paint is let through before the counter is cleared; otherwise it would be
        // charged to the setter.
        Driver.Pump();
        Jumper->Paints = 0;
        Case.SetCurrent(*Jumper);
        Driver.Pump();
        EXPECT_EQ(Jumper->Paints, 0) << "equal value";
        Case.SetNew(*Jumper);
        Driver.Pump();
        EXPECT_GT(Jumper->Paints, 0) << "new value";
        EXPECT_EQ(Clicks, 0) << "a setter never raises OnClick";
        delete Jumper;
    }
}

namespace {

// Clicks through the pointer, on parents of each kind. A starts closed and B open; B is
// clicked twice. Only an exact TRadioPanel with RadioEnabled selects.
struct TParentCase {
    const char* Name;
    std::function<TWinControl*(TForm*)> Make;
    bool Selects;
};

// It is given RadioEnabled as the exact TRadioPanel is, so its class alone accounts for the
// different outcome.
class TDerivedRadioPanel : public TRadioPanel {
    CLASS_NAME(TDerivedRadioPanel)
public:
    using TRadioPanel::TRadioPanel;
};

TRadioPanel* MakeRadioPanel(TRadioPanel* Panel, bool RadioEnabled)
{
    Panel->SetRadioEnabled(RadioEnabled);
    return Panel;
}

const TParentCase ParentCases[] = {
    {"TRadioPanel with RadioEnabled", [](TForm* F) { return MakeRadioPanel(new TRadioPanel(F), true); }, true},
    {"TRadioPanel without RadioEnabled", [](TForm* F) { return MakeRadioPanel(new TRadioPanel(F), false); },
     false},
    {"a class derived from TRadioPanel", [](TForm* F) { return MakeRadioPanel(new TDerivedRadioPanel(F), true); },
     false},
    {"a plain panel", [](TForm* F) { return new TPanel(F); }, false},
};

}  // namespace

TEST_F(TwoJumperTest, ClickTogglesAndSelectsOnlyOnAnExactRadioPanel)
{
    for (const TParentCase& Case : ParentCases) {
        SCOPED_TRACE(Case.Name);
        TWinControl* Parent = Case.Make(Form);
        Parent->SetParent(Form);
        Parent->SetBounds(0, 0, 200, 100);
        // Radio panels start hidden and could not be clicked.
        Parent->Show();
        TTwoJumper* A = AddJumper(Parent, Bounds(10, 10, 34, 18));
        TTwoJumper* B = AddJumper(Parent, Bounds(60, 10, 34, 18));
        A->SetClosed(true);
        std::vector<std::string> Journal;
        B->OnClick = TNotifyEvent::FromCallable([&](TObject* Sender) {
            Journal.push_back(std::string("click ") + (As<TTwoJumper>(Sender)->Closed() ? "closed" : "open"));
        });
        // The cast also accepts the derived class, so a radio event raised there by mistake would
        // appear in Journal.
        if (auto* Radio = dynamic_cast<TRadioPanel*>(Parent))
            Radio->OnRadioChange = TRadioPanelChangeEvent::FromCallable([&](TObject*) { Journal.push_back("radio"); });
        Driver.Pump();

        Driver.ClickControl(B);
        EXPECT_TRUE(B->Closed());
        // A selecting parent opens A when B closes; on the others A stays closed beside B.
        EXPECT_EQ(A->Closed(), !Case.Selects);
        using TJournal = std::vector<std::string>;
        const TJournal Selected{"radio", "click closed"};
        EXPECT_EQ(Journal, Case.Selects ? Selected : TJournal{"click closed"});
        Journal.clear();
        Driver.ClickControl(B);
        // The second click opens B on an ordinary parent; with selection B ends closed and both
        // events are raised again.
        EXPECT_EQ(B->Closed(), Case.Selects) << "a radio jumper stays closed";
        EXPECT_EQ(A->Closed(), !Case.Selects);
        EXPECT_EQ(Journal, Case.Selects ? Selected : TJournal{"click open"});
        delete Parent;
    }
}
