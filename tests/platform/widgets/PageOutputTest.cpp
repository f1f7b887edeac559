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

namespace fs = std::filesystem;

namespace {

class PageOutput : public testing::Test {
protected:
    void SetUp() override
    {
        char Name[] = "/tmp/page-output-XXXXXX";
        Folder = mkdtemp(Name);
    }
    void TearDown() override { fs::remove_all(Folder); }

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
    std::string Folder;
};

}  // namespace

TEST_F(PageOutput, PdfIsOnePageOfTheGivenSizeWithItsText)
{
    const std::string File = Folder + "/page.pdf";
    WritePageFile(File, "A page", {816, 1056}, DrawWords);
    const TPdfFacts Pdf = ReadPdf(File);
    EXPECT_EQ(Pdf.Pages, 1);
    EXPECT_NEAR(Pdf.WidthPoints, 612, 0.5);
    EXPECT_NEAR(Pdf.HeightPoints, 792, 0.5);
    EXPECT_NE(Pdf.Text.find("Base address 300, ports 300 to 303"), std::string::npos) << Pdf.Text;
}

TEST_F(PageOutput, PngIsThePageAtOnePixelPerUnit)
{
    const std::string File = Folder + "/page.png";
    WritePageFile(File, "A page", {200, 120}, DrawWords);
    const std::unique_ptr<TBitmap> Png = LoadPngFile(File);
    ASSERT_NE(Png, nullptr);
    EXPECT_EQ(Png->Width(), 200);
    EXPECT_EQ(Png->Height(), 120);
    EXPECT_EQ(Png->Pixel(10, 10), clBlack) << "the pen's outline";
    EXPECT_EQ(Png->Pixel(50, 30), clNavy);
    EXPECT_EQ(Png->Pixel(5, 5), clWhite);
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
    EXPECT_THROW(WritePageFile(File, "A page", {300, 300}, Draw), EPageWriteError);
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
