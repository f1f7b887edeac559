// PageOutputTest.cpp: a drawn page written as PDF or PNG: read back through poppler, and what a
// failed write leaves behind: never a partial file, and an earlier file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/graphics/Graphics.h"
#include "platform/testing/TestDriver.h"
#include "platform/widgets/PageOutput.h"
#include "tests/PdfReading.h"
#include "tests/PngReading.h"
#include "tests/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class PageOutput : public testing::Test {
protected:
    static void DrawWords(TCanvas& Canvas, TPageSize Page)
    {
        Canvas.Brush()->SetColor(clNavy);
        Canvas.Rectangle(10, 10, Page.Width - 10, 60);
        Canvas.Font()->SetName("Arial");
        Canvas.Font()->SetHeight(-14);
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.TextRect({20, 80, Page.Width - 20, 200}, "Base address 300, ports 300 to 303", tfLeft | tfWordWrap);
    }

    static std::string Contents(const std::string& File)
    {
        std::ifstream In(File, std::ios::binary);
        return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    }

    TTestDriver Driver;
    const TScratchFolder Scratch{"page-output"};
    const std::string& Folder{Scratch.Path()};
};

}  // namespace

// The creator is the program that made the file, which a reader of an old record looks for; the
// title is what the page is about.
TEST_F(PageOutput, PdfIsOnePageOfTheGivenSizeWithItsTextTitleAndCreator)
{
    const std::string File = Folder + "/page.pdf";
    WritePageFile(File, {"A page", "Page Maker 2.5.1"}, {816, 1056}, DrawWords);
    const TPdfFacts Pdf = ReadPdf(File);
    EXPECT_EQ(Pdf.Pages, 1);
    EXPECT_NEAR(Pdf.WidthPoints, 612, 0.5);
    EXPECT_NEAR(Pdf.HeightPoints, 792, 0.5);
    EXPECT_NE(Pdf.Text.find("Base address 300, ports 300 to 303"), std::string::npos) << Pdf.Text;
    EXPECT_EQ(Pdf.Title, "A page");
    EXPECT_EQ(Pdf.Creator, "Page Maker 2.5.1");
}

// 300 pixels to the inch, and the file says so, so that a printing program prints the page at
// its true size and sharp. The drawing is made anew at that density: a pen's outline stays one
// fine pixel wide instead of a unit's block of three.
TEST_F(PageOutput, PngIsThePageAt300PixelsPerInch)
{
    const std::string File = Folder + "/page.png";
    WritePageFile(File, {"A page", "Page Maker 2.5.1"}, {192, 96}, DrawWords);
    const TPngFacts Facts = ReadPngFacts(File);
    EXPECT_EQ(Facts.Width, 600u) << "two inches";
    EXPECT_EQ(Facts.Height, 300u) << "one inch";
    EXPECT_EQ(Facts.Unit, 1) << "pixels per metre";
    EXPECT_NEAR(PerInch(Facts.PixelsPerUnitX), 300.0, 0.01);
    EXPECT_NEAR(PerInch(Facts.PixelsPerUnitY), 300.0, 0.01);
    const std::unique_ptr<TBitmap> Png = LoadPngFile(File);
    ASSERT_NE(Png, nullptr);
    ASSERT_EQ(Png->Width(), 600);
    struct TProbe {
        const char* Name;
        TPoint At;
        TColor Expected;
    };
    const TProbe Probes[] = {
        {"the outline's pixel", {31, 31}, clBlack},
        {"inside the outline already", {32, 40}, clNavy},
        {"the fill", {150, 100}, clNavy},
        {"the margin", {15, 15}, clWhite},
        {"below the box", {150, 188}, clWhite},
    };
    for (const TProbe& Probe : Probes) {
        SCOPED_TRACE(Probe.Name);
        EXPECT_EQ(Png->Pixel(Probe.At), Probe.Expected);
    }
}

struct TFailedWrite {
    const char* Name;
    const char* FileName;
    bool DrawingFails;
};

void PrintTo(const TFailedWrite& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class FailedPageWrite : public PageOutput, public testing::WithParamInterface<TFailedWrite> {};

// An earlier file of the name stays byte for byte, and nothing else appears in the folder.
TEST_P(FailedPageWrite, LeavesNoPartialFileAndTheEarlierOneAsItWas)
{
    const std::string Earlier = Folder + "/sheet.pdf";
    std::ofstream(Earlier) << "the technician's earlier sheet";
    const std::string File = Folder + "/" + GetParam().FileName;
    const TPageDrawing Draw = [Fails = GetParam().DrawingFails](TCanvas& Canvas, TPageSize Page) {
        DrawWords(Canvas, Page);
        if (Fails)
            throw EPageWriteError("the drawing stopped half way");
    };
    EXPECT_THROW(WritePageFile(File, {"A page", "Page Maker 2.5.1"}, {300, 300}, Draw), EPageWriteError);
    EXPECT_EQ(Contents(Earlier), "the technician's earlier sheet");
    std::vector<std::string> Names;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Folder))
        Names.push_back(Entry.path().filename().string());
    EXPECT_EQ(Names, std::vector<std::string>{"sheet.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedPageWrite,
                         testing::Values(TFailedWrite{"PdfDrawingFails", "sheet.pdf", true},
                                         TFailedWrite{"PngDrawingFails", "sheet.png", true},
                                         TFailedWrite{"FolderMissing", "gone/sheet.pdf", false},
                                         TFailedWrite{"TypeUnknown", "sheet.txt", false}),
                         [](const testing::TestParamInfo<TFailedWrite>& Info) { return std::string(Info.param.Name); });
