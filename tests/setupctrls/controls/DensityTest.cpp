// The drawn controls on screens of device pixel ratios above 1: jumpers, the photograph and
// the circles' rings are drawn at device resolution by the same rules, not drawn small and
// enlarged. The back buffers are rendered as a screen of each density gets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/graphics/Jpeg.h"
#include "platform/testing/TestDriver.h"
#include "platform/widgets/ExtCtrls.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/controls/RingShading.h"
#include "setupctrls/controls/TwoJumper.h"
#include "tests/setupctrls/controls/BoardPhoto.h"

namespace {

std::unique_ptr<TBitmap> Crop(const TBitmap& Source, const TRect& Area)
{
    auto Result = std::make_unique<TBitmap>(Area.Width(), Area.Height(), clBlack);
    Result->Canvas()->BlockCopy(0, 0, Source, Area);
    return Result;
}

long DifferingPixels(const TBitmap& A, const TBitmap& B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return -1;
    long Count = 0;
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            Count += A.Pixel(X, Y) != B.Pixel(X, Y);
    return Count;
}

class DensityTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 700, 700);
    }

    // A 400 x 400 board picture stretching the real photograph, as the main window has it.
    TBoardImage* AddBoard()
    {
        auto* Board = new TBoardImage(Form.get());
        Board->SetParent(Form.get());
        Board->SetAutoSize(false);
        Board->SetStretch(true);
        Board->SetBounds(0, 0, 400, 400);
        Board->SetPicture(&Photo());
        return Board;
    }

    TTestDriver Driver;
    std::unique_ptr<TForm> Form;
};

struct TPinCase {
    const char* Name;
    double Ratio;
    int Diameter;
};

const TPinCase PinCases[] = {
    {"ratio 1: the 6-pixel pin of the worked example", 1.0, 6},
    {"ratio 2: twice the diameter", 2.0, 12},
};

}  // namespace

// The left pin of a default open jumper is a disk: each row holds exactly the pixels whose
// centres lie within its radius. A pin drawn at 6 pixels and doubled would be 12 wide too, but
// its rows come in equal pairs and miss the disk at its top and bottom.
TEST_F(DensityTest, AJumpersPinIsASmoothCircleAtDeviceResolution)
{
    auto* Panel = new TPanel(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetBounds(0, 0, 60, 40);
    auto* Jumper = new TTwoJumper(Form.get());
    Jumper->SetBounds(5, 4, 34, 18);
    Jumper->SetParent(Panel);
    for (const TPinCase& Case : PinCases) {
        SCOPED_TRACE(Case.Name);
        auto Shot = Driver.Render(Panel, Case.Ratio);
        const TRect Block = ToDevice(Jumper->BoundsRect(), Case.Ratio);
        // The left half of the block holds the left pin only.
        TRect Pin{Block.Right, Block.Bottom, Block.Left, Block.Top};
        for (int Y = Block.Top; Y < Block.Bottom; ++Y)
            for (int X = Block.Left; X < Block.Left + Block.Width() / 2; ++X)
                if (Shot->Pixel(X, Y) == clYellow)
                    Pin = {std::min(Pin.Left, X), std::min(Pin.Top, Y), std::max(Pin.Right, X + 1),
                           std::max(Pin.Bottom, Y + 1)};
        ASSERT_EQ(Pin.Width(), Case.Diameter);
        ASSERT_EQ(Pin.Height(), Case.Diameter);
        const double Radius = Case.Diameter / 2.0;
        for (int Y = Pin.Top; Y < Pin.Bottom; ++Y) {
            const double DY = Y + 0.5 - Pin.Top - Radius;
            int InDisk = 0, Yellow = 0;
            for (int X = Pin.Left; X < Pin.Right; ++X) {
                const double DX = X + 0.5 - Pin.Left - Radius;
                InDisk += DX * DX + DY * DY <= Radius * Radius;
                Yellow += Shot->Pixel(X, Y) == clYellow;
            }
            EXPECT_EQ(Yellow, InDisk) << "row " << Y - Pin.Top;
        }
    }
}

// At any density the photograph is scaled once, from its own 600 x 636 pixels straight to the
// device pixels of its area: at 1.5 the 400-wide area is exactly the photograph's 600 pixels,
// and at 2 no two neighbouring device pixels are copies of one smaller pixel.
TEST_F(DensityTest, ThePhotographIsScaledFromItsSourceStraightToDevicePixels)
{
    TBoardImage* Board = AddBoard();
    for (double Ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(Ratio);
        auto Shot = Driver.Render(Board, Ratio);
        const int Side = ToDevice(400, Ratio);
        ASSERT_EQ(Shot->Width(), Side);
        TBitmap Straight(Side, Side, clBlack);
        Straight.Canvas()->StretchDraw({0, 0, Side, Side}, Photo().Graphic());
        EXPECT_EQ(DifferingPixels(*Shot, Straight), 0);
    }
    EXPECT_EQ(ToDevice(400, 1.5), Photo().Width());

    auto Shot = Driver.Render(Board, 2.0);
    long Doubled = 0, Blocks = 0;
    for (int Y = 0; Y + 1 < Shot->Height(); Y += 2)
        for (int X = 0; X + 1 < Shot->Width(); X += 2, ++Blocks) {
            const TColor C = Shot->Pixel(X, Y);
            Doubled += C == Shot->Pixel(X + 1, Y) && C == Shot->Pixel(X, Y + 1) && C == Shot->Pixel(X + 1, Y + 1);
        }
    EXPECT_LT(Doubled * 4, Blocks) << "fewer than a quarter of the 2 x 2 blocks are one flat colour";
}

// A circle's ring at ratio 2 is the shading rule run over the device pixels of the photograph
// beneath it, not a shaded small ring enlarged.
TEST_F(DensityTest, RingsAreShadedOverTheDevicePixelsOfThePhotograph)
{
    TBoardImage* Board = AddBoard();
    auto* Circle = new TBoardHighlight(Form.get());
    Circle->SetBounds(120, 90, 65, 65);
    Circle->SetVisible(false);
    Circle->SetParent(Board);
    const TRect Area = ToDevice(Circle->BoundsRect(), 2.0);
    auto Beneath = Crop(*Driver.Render(Board, 2.0), Area);
    Circle->SetVisible(true);
    auto Shaded = Crop(*Driver.Render(Board, 2.0), Area);
    ShadeRing(*Beneath, false, clYellow, 0.5f);
    EXPECT_EQ(DifferingPixels(*Shaded, *Beneath), 0);
}
