// The canvas on a surface of a device pixel ratio above 1, as the back buffer of a high-density
// screen is: every shape is the same rule run on the device pixels of its scaled box, shapes
// that meet in the program's coordinates still meet without a seam, and block copies land at
// the scaled position.
#include <gtest/gtest.h>

#include "platform/graphics/Graphics.h"

namespace {

enum class TShape { Rectangle, Ellipse, RoundRect };

struct TDensityCase {
    const char* Name;
    TShape Shape;
    TRect Box;
    TPenStyle Pen;
};

const TDensityCase DensityCases[] = {
    {"rectangle with outline", TShape::Rectangle, {2, 2, 8, 6}, psSolid},
    {"ellipse with outline", TShape::Ellipse, {1, 0, 8, 7}, psSolid},
    {"ellipse without outline (a jumper's pin)", TShape::Ellipse, {8, 6, 14, 12}, psClear},
    {"rounded rectangle (a jumper's base)", TShape::RoundRect, {1, 1, 15, 9}, psSolid},
    {"dashed rectangle", TShape::Rectangle, {0, 0, 16, 12}, psDash},
};

void Draw(TCanvas& Canvas, const TDensityCase& Case, int Scale)
{
    Canvas.Pen()->SetColor(clRed);
    Canvas.Pen()->SetStyle(Case.Pen);
    Canvas.Brush()->SetColor(clBlue);
    const TRect B{Case.Box.Left * Scale, Case.Box.Top * Scale, Case.Box.Right * Scale, Case.Box.Bottom * Scale};
    switch (Case.Shape) {
    case TShape::Rectangle: Canvas.Rectangle(B); break;
    case TShape::Ellipse: Canvas.Ellipse(B); break;
    case TShape::RoundRect: Canvas.RoundRect(B.Left, B.Top, B.Right, B.Bottom, 4 * Scale, 4 * Scale); break;
    }
}

bool SamePixels(const TBitmap& A, const TBitmap& B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return false;
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            if (A.Pixel(X, Y) != B.Pixel(X, Y))
                return false;
    return true;
}

}  // namespace

// Drawn at ratio 2, a shape is the shape of the doubled box drawn by the same rules, pixel for
// pixel: an outline stays one device pixel thin and a circle gets its full finer resolution,
// which an enlarged small drawing (2 x 2 blocks) would not.
TEST(CanvasDensity, AtRatioTwoAShapeIsTheDoubledShapeDrawnAnew)
{
    for (const TDensityCase& Case : DensityCases) {
        SCOPED_TRACE(Case.Name);
        TBitmap Dense(32, 24, clWhite);
        Dense.SetPixelRatio(2);
        Draw(*Dense.Canvas(), Case, 1);
        TBitmap Reference(32, 24, clWhite);
        Draw(*Reference.Canvas(), Case, 2);
        EXPECT_TRUE(SamePixels(Dense, Reference));
    }
}

// At 1.25 edges fall between device pixels; each edge is rounded on its own, so two boxes that
// share an edge share it on the device too, without a gap or an overlap.
TEST(CanvasDensity, NeighbouringBoxesMeetWithoutASeamAtFractionalRatios)
{
    for (double Ratio : {1.25, 1.5, 1.75}) {
        SCOPED_TRACE(Ratio);
        TBitmap Dense(30, 12, clWhite);
        Dense.SetPixelRatio(Ratio);
        TCanvas* Canvas = Dense.Canvas();
        Canvas->Pen()->SetStyle(psClear);
        for (int Left = 0; Left < 12; Left += 3) {
            Canvas->Brush()->SetColor(Left % 2 ? clRed : clBlue);
            Canvas->Rectangle(Left, 0, Left + 3, 5);
        }
        const TRect Device = ToDevice(TRect{0, 0, 12, 5}, Ratio);
        for (int Y = Device.Top; Y < Device.Bottom; ++Y)
            for (int X = Device.Left; X < Device.Right; ++X)
                ASSERT_NE(Dense.Pixel(X, Y), clWhite) << X << "," << Y;
        EXPECT_EQ(Dense.Pixel(Device.Right, 0), clWhite);
        EXPECT_EQ(Dense.Pixel(0, Device.Bottom), clWhite);
    }
}

TEST(CanvasDensity, BlockCopyLandsAtTheScaledPositionUnscaled)
{
    TBitmap Dense(20, 20, clWhite);
    Dense.SetPixelRatio(2);
    TBitmap Block(3, 2, clRed);
    Dense.Canvas()->BlockCopy(4, 1, Block, {0, 0, 3, 2});
    EXPECT_EQ(Dense.Pixel(8, 2), clRed);
    EXPECT_EQ(Dense.Pixel(10, 3), clRed);
    EXPECT_EQ(Dense.Pixel(11, 2), clWhite) << "three device pixels wide, not six";
    EXPECT_EQ(Dense.Pixel(8, 4), clWhite);
    EXPECT_EQ(Dense.Pixel(7, 2), clWhite);
}

// A canvas window onto a dense surface answers in the program's coordinates.
TEST(CanvasDensity, ClipAndPixelsReadInTheProgramsCoordinates)
{
    TBitmap Dense(40, 40, clWhite);
    Dense.SetPixelRatio(2);
    TCanvas Child;
    Child.Attach(&Dense, {10, 6}, Bounds(10, 6, 8, 6));
    EXPECT_EQ(Child.ClipRect(), (TRect{0, 0, 4, 3}));
    Child.Brush()->SetColor(clGreen);
    Child.FillRect({-5, -5, 50, 50});
    EXPECT_EQ(Dense.Pixel(10, 6), clGreen);
    EXPECT_EQ(Dense.Pixel(17, 11), clGreen);
    EXPECT_EQ(Dense.Pixel(18, 11), clWhite);
    Child.SetPixel(1, 1, clRed);
    EXPECT_EQ(Child.Pixel(1, 1), clRed);
    EXPECT_EQ(Dense.Pixel(13, 9), clRed) << "one pixel of the program's is two by two";
}
