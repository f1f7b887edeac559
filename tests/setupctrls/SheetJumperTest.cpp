// SheetJumperTest.cpp: a jumper drawn on a page. On a bitmap it is the screen's very pixels; on
// a PDF page it is the same shapes, turned by the page, so poppler's rendering of the page at
// screen resolution agrees with the screen everywhere but on anti-aliased edges. Odd sizes keep
// a wrong turn from passing by symmetry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/PageOutput.h"
#include "setupctrls/TwoJumper.h"
#include "tests/CommandRun.h"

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

// A pixel whose eight neighbours share its colour: no edge passes through it.
bool Inner(const TBitmap& Bitmap, int X, int Y)
{
    for (int DY = -1; DY <= 1; ++DY)
        for (int DX = -1; DX <= 1; ++DX)
            if (Bitmap.Pixel(X + DX, Y + DY) != Bitmap.Pixel(X, Y))
                return false;
    return true;
}

}  // namespace

TEST_P(SheetJumper, PdfShapesAgreeWithTheScreensPixels)
{
    constexpr TPoint At{13, 9};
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

    char Name[] = "/tmp/sheet-jumper-XXXXXX";
    const std::string Folder = mkdtemp(Name);
    WritePageFile(Folder + "/jumper.pdf", "jumper", Page,
                  [&DrawOnPage](TCanvas& Canvas, TPageSize) { DrawOnPage(Canvas); });
    const TCommandResult Render = RunCommand(
        {"/usr/bin/pdftoppm", "-r", "96", "-png", "-singlefile", Folder + "/jumper.pdf", Folder + "/jumper"});
    ASSERT_EQ(Render.ExitCode, 0) << Render.Errors;
    const std::unique_ptr<TBitmap> Paper = LoadPngFile(Folder + "/jumper.png");
    fs::remove_all(Folder);
    ASSERT_NE(Paper, nullptr);
    ASSERT_EQ(Paper->Width(), Page.Width);

    int Checked = 0, Different = 0;
    for (int Y = 1; Y < Page.Height - 1; ++Y)
        for (int X = 1; X < Page.Width - 1; ++X)
            if (Inner(Screen, X, Y)) {
                ++Checked;
                Different += !Near(Paper->Pixel(X, Y), Screen.Pixel(X, Y));
            }
    EXPECT_GT(Checked, Page.Width * Page.Height / 2);
    EXPECT_EQ(Different, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryTurn, SheetJumper,
                         testing::Values(TJumperCase{"UpOpen", otUp, false}, TJumperCase{"UpClosed", otUp, true},
                                         TJumperCase{"DownOpen", otDown, false}, TJumperCase{"LeftOpen", otLeft, false},
                                         TJumperCase{"LeftClosed", otLeft, true},
                                         TJumperCase{"RightOpen", otRight, false},
                                         TJumperCase{"RightClosed", otRight, true}),
                         [](const testing::TestParamInfo<TJumperCase>& Info) { return std::string(Info.param.Name); });
