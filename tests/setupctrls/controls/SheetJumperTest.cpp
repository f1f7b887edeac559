// SheetJumperTest.cpp: a jumper drawn on a page. On a bitmap it is the screen's very pixels; on
// a PDF page it is the same shapes, turned by the page, so poppler's fine rendering of the page,
// read at each screen pixel's centre, agrees with the screen. Odd sizes and pins of their own
// colour keep a wrong turn from passing by symmetry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/PageOutput.h"
#include "setupctrls/controls/TwoJumper.h"
#include "tests/CommandRun.h"
#include "tests/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

struct TJumperCase {
    const char* Name;
    TOrientationType Orientation;
    bool Closed;
};

void PrintTo(const TJumperCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class SheetJumper : public testing::TestWithParam<TJumperCase> {
protected:
    TTestDriver Driver;
};

bool Near(TColor A, TColor B)
{
    return std::abs(GetRValue(A) - GetRValue(B)) <= 40 && std::abs(GetGValue(A) - GetGValue(B)) <= 40 &&
           std::abs(GetBValue(A) - GetBValue(B)) <= 40;
}

}  // namespace

TEST_P(SheetJumper, PdfShapesAgreeWithTheScreensPixels)
{
    constexpr TPoint At{13, 9};
    constexpr int Fine = 8;
    TTwoJumper Jumper(nullptr);
    Jumper.SetOrientation(GetParam().Orientation);
    const bool Horizontal = GetParam().Orientation == otUp || GetParam().Orientation == otDown;
    Jumper.SetBounds(0, 0, Horizontal ? 35 : 19, Horizontal ? 19 : 35);
    Jumper.SetClosed(GetParam().Closed);
    // Pins of another colour than the base, so that a misplaced pin shows.
    Jumper.SetPinColor(clLime);

    const TPageSize Page{64, 64};
    // The page's other drawing may leave the canvas with a clear pen and brush.
    const auto DrawOnPage = [&Jumper, At](TCanvas& Canvas) {
        Canvas.Pen()->SetStyle(psClear);
        Canvas.Brush()->SetStyle(bsClear);
        Jumper.DrawOn(Canvas, At);
    };
    TBitmap Screen(Page.Width, Page.Height, clWhite);
    DrawOnPage(*Screen.Canvas());

    const TScratchFolder Scratch("sheet-jumper");
    const std::string& Folder = Scratch.Path();
    WritePageFile(Folder + "/jumper.pdf", {"jumper", "Sheet Jumper Test"}, Page,
                  [&DrawOnPage](TCanvas& Canvas, TPageSize) { DrawOnPage(Canvas); });
    const TCommandResult Render = RunCommand(
        {"/usr/bin/pdftoppm", "-r", std::to_string(96 * Fine), "-aa", "no", "-aaVector", "no", "-png", "-singlefile",
         Folder + "/jumper.pdf", Folder + "/jumper"});
    ASSERT_EQ(Render.ExitCode, 0) << Render.Errors;
    const std::unique_ptr<TBitmap> Paper = LoadPngFile(Folder + "/jumper.png");
    ASSERT_NE(Paper, nullptr);
    ASSERT_EQ(Paper->Width(), Page.Width * Fine);

    // The screen decides each pixel by whether its centre lies in a shape; the fine rendering's
    // pixel at that centre says the same of the page's shapes. Outline and fill are one part here:
    // along a curve the screen's one-pixel outline and the page's one-unit band differ in
    // thickness. The page's corners are Bezier curves, which may pass one pixel centre per
    // corner on the other side of the screen's true ellipse.
    const auto Part = [](TColor Color) {
        return Color == clLime ? 2 : (Color == ColorToRGB(clBtnFace) || Color == clWhite) ? 0 : 1;
    };
    int Different = 0;
    for (int Y = 0; Y < Page.Height; ++Y)
        for (int X = 0; X < Page.Width; ++X) {
            const TColor Sampled = Paper->Pixel(X * Fine + Fine / 2, Y * Fine + Fine / 2);
            const TColor Shown = Screen.Pixel(X, Y);
            if (Part(Sampled) != Part(Shown)) {
                ++Different;
            } else if (Part(Shown) != 1) {
                EXPECT_TRUE(Near(Sampled, Shown)) << X << "," << Y;
            }
        }
    EXPECT_LE(Different, GetParam().Closed ? 0 : 4);
}

INSTANTIATE_TEST_SUITE_P(EveryTurn, SheetJumper,
                         testing::Values(TJumperCase{"UpOpen", otUp, false}, TJumperCase{"UpClosed", otUp, true},
                                         TJumperCase{"DownOpen", otDown, false}, TJumperCase{"LeftOpen", otLeft, false},
                                         TJumperCase{"LeftClosed", otLeft, true},
                                         TJumperCase{"RightOpen", otRight, false},
                                         TJumperCase{"RightClosed", otRight, true}),
                         [](const testing::TestParamInfo<TJumperCase>& Info) { return std::string(Info.param.Name); });
