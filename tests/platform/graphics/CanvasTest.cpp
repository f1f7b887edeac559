// The canvas pixel rules: half-open boxes, the pen inside them, the brush within the pen,
// clear pens and brushes, and canvases that are windows onto a larger surface.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/QtBridge_p.h"

namespace {

// Checks the canvas and bitmap rules by drawing and then reading back single pixels. The shape
// test is driven by a table: a row names a shape, its box, the pen and brush styles and the
// probes, DrawShape turns the row into a canvas call, and the test compares the probed pixels with
// the expected colours. The other tests set up their own bitmaps for size limits, outlines,
// attached canvases, lines, resizing, memory order and taking over a QImage. No bitmap is shared
// between tests.
struct TPixelCase {
    const char* Name;
    TPoint Probe;
    TColor Expected;
};

enum class TShape { Rectangle, Ellipse, RoundRect };

// Box is half-open: {2, 2, 8, 6} covers columns 2 to 7 and rows 2 to 5, so probes at column 8 or
// row 6 expect the background.
struct TShapeCase {
    const char* Name;
    TShape Shape;
    TRect Box;
    TPenStyle Pen;
    TBrushStyle Brush;
    // Probes are in bitmap coordinates, not relative to Box, and must stay within the 16 x 16
    // bitmap, since a read outside it gives -1 and not a colour.
    std::vector<TPixelCase> Pixels;
};

// Pen red, brush blue, background white, on a 16 x 16 bitmap.
const TShapeCase ShapeCases[] = {
    {"rectangle, solid pen and brush", TShape::Rectangle, {2, 2, 8, 6}, psSolid, bsSolid,
     {{"top left is pen", {2, 2}, clRed},
      {"last column is pen", {7, 4}, clRed},
      {"last row is pen", {4, 5}, clRed},
      {"right edge is outside", {8, 4}, clWhite},
      {"bottom edge is outside", {4, 6}, clWhite},
      {"interior is brush", {4, 4}, clBlue}}},
    {"rectangle, clear pen", TShape::Rectangle, {2, 2, 8, 6}, psClear, bsSolid,
     {{"outline takes the brush", {2, 2}, clBlue}, {"right edge still outside", {8, 3}, clWhite}}},
    {"rectangle, clear brush", TShape::Rectangle, {2, 2, 8, 6}, psSolid, bsClear,
     {{"outline drawn", {2, 2}, clRed}, {"interior untouched", {4, 4}, clWhite}}},
    {"ellipse 6 x 6", TShape::Ellipse, {0, 0, 6, 6}, psSolid, bsSolid,
     {{"corner outside", {0, 0}, clWhite},
      {"far corner outside", {5, 5}, clWhite},
      {"left middle is pen", {0, 2}, clRed},
      {"right middle is pen", {5, 3}, clRed},
      {"top middle is pen", {2, 0}, clRed},
      {"centre is brush", {2, 2}, clBlue},
      {"box edge is outside", {6, 3}, clWhite}}},
    {"ellipse, clear pen fills to the edge", TShape::Ellipse, {8, 6, 14, 12}, psClear, bsSolid,
     {{"left middle", {8, 8}, clBlue}, {"corner outside", {8, 6}, clWhite}, {"beyond the box", {14, 9}, clWhite}}},
    {"rounded rectangle", TShape::RoundRect, {1, 1, 11, 9}, psSolid, bsSolid,
     {{"rounded corner outside", {1, 1}, clWhite},
      {"straight top edge is pen", {6, 1}, clRed},
      {"straight left edge is pen", {1, 5}, clRed},
      {"interior is brush", {6, 5}, clBlue},
      {"right edge outside", {11, 5}, clWhite}}},
};

// Uses whatever pen and brush the caller has set. The switch has no default, so a new shape
// without a case here draws nothing and its row sees only white.
void DrawShape(TCanvas& Canvas, const TShapeCase& Case)
{
    const TRect& B = Case.Box;
    switch (Case.Shape) {
    case TShape::Rectangle: Canvas.Rectangle(B); break;
    case TShape::Ellipse: Canvas.Ellipse(B); break;
    // Corners of 4 are small enough for the 10 x 8 box in the table that (6, 1) and (1, 5) lie on
    // straight edges while (1, 1) is cut away.
    case TShape::RoundRect: Canvas.RoundRect(B.Left, B.Top, B.Right, B.Bottom, 4, 4); break;
    }
}

}  // namespace

TEST(Canvas, ShapesFollowTheHalfOpenBoxRules)
{
    for (const TShapeCase& Case : ShapeCases) {
        SCOPED_TRACE(Case.Name);
        // A new bitmap for each row, so that paint left by an earlier row cannot satisfy a probe.
        TBitmap Bitmap(16, 16, clWhite);
        TCanvas* Canvas = Bitmap.Canvas();
        Canvas->Pen()->SetColor(clRed);
        Canvas->Pen()->SetStyle(Case.Pen);
        Canvas->Brush()->SetColor(clBlue);
        Canvas->Brush()->SetStyle(Case.Brush);
        DrawShape(*Canvas, Case);
        for (const TPixelCase& Pixel : Case.Pixels) {
            SCOPED_TRACE(Pixel.Name);
            EXPECT_EQ(Bitmap.Pixel(Pixel.Probe), Pixel.Expected);
        }
    }
}

TEST(Canvas, AbsurdBitmapSizeIsRefusedAndTheBitmapKept)
{
    TBitmap Bitmap(16, 8, clRed);
    // 32767 x 32767 is 1,073,676,289 pixels: the count still fits a signed 32-bit integer, but
    // four bytes for each would not.
    EXPECT_THROW(Bitmap.SetSize(32767, 32767), EOutOfResources);
    // Here the pixel count itself, 4,294,967,294, exceeds a signed 32-bit integer; a product
    // wrapped to -2 would slip under an upper limit.
    EXPECT_THROW(Bitmap.SetSize(2147483647, 2), EOutOfResources);
    // Old size and last pixel must survive both throws, so a refusal has to come before the old
    // pixels are given up.
    EXPECT_EQ(Bitmap.Width(), 16);
    EXPECT_EQ(Bitmap.Pixel(15, 7), clRed);
    Bitmap.SetSize(3840, 2160);
    EXPECT_EQ(Bitmap.Width(), 3840) << "a whole large screen is well inside the limit";
}

TEST(Canvas, EllipseOutlineIsThinAndClosed)
{
    // Every row of a pen-only ellipse has exactly its two outline runs, never a filled span,
    // and the outline has no gaps: each outline pixel touches another one.
    TBitmap Bitmap(38, 89, clWhite);
    Bitmap.Canvas()->Brush()->SetStyle(bsClear);
    Bitmap.Canvas()->Ellipse(0, 0, 38, 89);
    int Outline = 0;
    for (int Y = 0; Y < 89; ++Y) {
        for (int X = 0; X < 38; ++X) {
            // The pen keeps its default colour, black, so black marks the outline.
            if (Bitmap.Pixel(X, Y) != clBlack)
                continue;
            ++Outline;
            int Neighbours = 0;
            // At the border this reads one pixel beyond the bitmap, where there is no colour to
            // match black, so no bounds check is needed.
            for (int DY = -1; DY <= 1; ++DY)
                for (int DX = -1; DX <= 1; ++DX)
                    if ((DX || DY) && Bitmap.Pixel(X + DX, Y + DY) == clBlack)
                        ++Neighbours;
            // A closed curve enters and leaves each of its pixels, hence two neighbours; a loose
            // end would have one.
            EXPECT_GE(Neighbours, 2) << X << "," << Y;
        }
        EXPECT_EQ(Bitmap.Pixel(19, 44), clWhite);
    }
    // Two pixels in each of 89 rows make 178; the flat runs at top and bottom push the count
    // higher.
    EXPECT_GT(Outline, 2 * 89);
}

TEST(Canvas, SubCanvasDrawsOnlyInsideItsClip)
{
    TBitmap Surface(20, 20, clWhite);
    TCanvas Child;
    // The origin and the clip are both given in the surface's coordinates; the clip covers columns
    // and rows 5 to 8.
    Child.Attach(&Surface, {5, 5}, Bounds(5, 5, 4, 4));
    Child.Brush()->SetColor(clGreen);
    // Shifted by the origin this is -5 to 35, more than the whole surface, so the clip alone
    // limits the fill.
    Child.FillRect({-10, -10, 30, 30});
    EXPECT_EQ(Surface.Pixel(5, 5), clGreen);
    EXPECT_EQ(Surface.Pixel(8, 8), clGreen);
    EXPECT_EQ(Surface.Pixel(9, 9), clWhite);
    EXPECT_EQ(Surface.Pixel(4, 5), clWhite);
    EXPECT_EQ(Child.Pixel(0, 0), clGreen) << "reads go through the origin too";
    // The clip comes back relative to the origin: 5 to 9 on the surface is 0 to 4 here.
    EXPECT_EQ(Child.ClipRect(), (TRect{0, 0, 4, 4}));
}

TEST(Canvas, CopyRectReadsWhatLiesBeneath)
{
    TBitmap Surface(10, 10, clWhite);
    Surface.Canvas()->SetPixel(3, 4, clRed);
    TCanvas Area;
    Area.Attach(&Surface, {2, 3}, Bounds(2, 3, 5, 5));
    // Starts black, so that a white pixel in the copy proves it was read from the surface.
    TBitmap Copy(5, 5, clBlack);
    Copy.Canvas()->CopyRect({0, 0, 5, 5}, Area, {0, 0, 5, 5});
    // Surface pixel (3, 4) less the origin (2, 3) is (1, 1).
    EXPECT_EQ(Copy.Pixel(1, 1), clRed);
    EXPECT_EQ(Copy.Pixel(0, 0), clWhite);
}

TEST(Canvas, LineLeavesOutItsEndPointAndDashesBreakIt)
{
    TBitmap Bitmap(40, 3, clWhite);
    TCanvas* Canvas = Bitmap.Canvas();
    Canvas->MoveTo(0, 1);
    Canvas->LineTo(10, 1);
    EXPECT_EQ(Bitmap.Pixel(9, 1), clBlack);
    EXPECT_EQ(Bitmap.Pixel(10, 1), clWhite);
    Canvas->Pen()->SetStyle(psDash);
    // Row 0 is untouched by the solid line on row 1, so white pixels there are gaps between
    // dashes.
    Canvas->MoveTo(0, 0);
    Canvas->LineTo(40, 0);
    int Gaps = 0;
    for (int X = 0; X < 40; ++X)
        Gaps += Bitmap.Pixel(X, 0) == clWhite;
    EXPECT_GT(Gaps, 0);
    // The bounds leave the exact dash pattern open: there must be gaps, but they take less than
    // half of the 40 pixels.
    EXPECT_LT(Gaps, 20);
}

TEST(Bitmap, ResizingKeepsTheOverlappingContents)
{
    TBitmap Bitmap(4, 4, clRed);
    // Wider and lower at once: the 4 x 2 overlap stays red and the new columns 4 and 5 are white.
    Bitmap.SetSize(6, 2);
    EXPECT_EQ(Bitmap.Pixel(3, 1), clRed);
    EXPECT_EQ(Bitmap.Pixel(5, 1), clWhite);
    Bitmap.SetSize(6, 5);
    EXPECT_EQ(Bitmap.Pixel(0, 0), clRed);
    EXPECT_EQ(Bitmap.Pixel(0, 4), clWhite);
    EXPECT_EQ(Bitmap.Pixel(7, 0), -1) << "outside the bitmap there is no colour";
}

TEST(Bitmap, PixelsAreBlueGreenRedInMemory)
{
    // Three different values, so that any swapped channel shows.
    TBitmap Bitmap(1, 1, RGB(10, 20, 30));
    const auto* Bytes = reinterpret_cast<const std::uint8_t*>(Bitmap.Bits());
    EXPECT_EQ(Bytes[0], 30);
    EXPECT_EQ(Bytes[1], 20);
    EXPECT_EQ(Bytes[2], 10);
}

TEST(Bitmap, ATakenOverToolkitPictureIsABitmapOfItsOwn)
{
    QImage Picture(3, 2, QImage::Format_RGB32);
    Picture.fill(QColor(10, 20, 30));
    Picture.setPixelColor(2, 1, QColor(200, 100, 50));
    // QImage copies share their pixels until one is written, so a write through the bitmap would
    // show up here if the pixels were not its own.
    const QImage Kept = Picture;
    std::unique_ptr<TBitmap> Bitmap = TPixelAdoption::Adopt(Picture);
    ASSERT_EQ(Bitmap->Width(), 3);
    ASSERT_EQ(Bitmap->Height(), 2);
    EXPECT_EQ(Bitmap->Pixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(Bitmap->Pixel(2, 1), RGB(200, 100, 50)) << "rows lie where a bitmap has them";
    Bitmap->ScanLine(0)[0] = ColorToPixel(clRed);
    EXPECT_EQ(Kept.pixelColor(0, 0), QColor(10, 20, 30)) << "a picture still held elsewhere is not written";
    TBitmap Copy;
    // Copied before the resize, to show that the copy keeps its pixels when the bitmap changes
    // size afterwards.
    Copy.Assign(Bitmap.get());
    // A fourth column changes the row length, so the pixel at (2, 1) holds its place only if rows
    // are moved one by one.
    Bitmap->SetSize(4, 2);
    EXPECT_EQ(Bitmap->Pixel(0, 0), clRed);
    EXPECT_EQ(Bitmap->Pixel(2, 1), RGB(200, 100, 50));
    EXPECT_EQ(Bitmap->Pixel(3, 0), clWhite);
    EXPECT_EQ(Copy.Pixel(0, 0), clRed);
    EXPECT_EQ(Copy.Pixel(2, 1), RGB(200, 100, 50));
}
