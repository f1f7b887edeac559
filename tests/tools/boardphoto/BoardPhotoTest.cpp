// BoardPhotoTest.cpp: the promises the committed photographs have to keep: their
// jumpers lie under the program's highlight ellipses with nothing else there,
// and the file is a deterministic progressive JFIF 1.01 JPEG of the stored size.

#include "tools/boardphoto/BoardLayout.h"
#include "tools/boardphoto/BoardPainter.h"
#include "tools/boardphoto/HighlightPreview.h"
#include "tools/boardphoto/JpegWriter.h"
#include "tools/boardphoto/PhotoFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using namespace boardphoto;

namespace {

// Checks the two board layouts and the JPEG files made from them against the geometry and format
// the settings program counts on. The layout tests walk the parts, pick out jumper fields by kind,
// assign them to a highlight by the centre of their box and measure how far they reach towards the
// ellipse's rim. The file tests paint a layout, encode it in memory and read the header back with
// a small marker walker, so nothing is read from disk here. The first board's encoded photograph
// is built once and shared, while the determinism tests encode again to have something fresh to
// compare.
bool IsJumperField(const TPart& Part)
{
    return Part.Kind == EPartKind::pkJumperHeader || Part.Kind == EPartKind::pkPinHeader;
}

// Left and top edges count as inside, right and bottom edges do not, so a point on the border
// between two touching areas belongs to one of them.
bool Contains(const TRectF& Area, TPointF Point)
{
    return Point.X >= Area.Left && Point.X < Area.Right && Point.Y >= Area.Top && Point.Y < Area.Bottom;
}

// Throws for an unknown name, so a renamed area fails the test that asked for it instead of
// passing unchecked. The result refers into the layout passed in, which must outlive it; both
// board layouts are handed out by reference.
const TJumperArea& AreaNamed(const std::string& Name, const TBoardLayout& Layout = KtVarneLayout())
{
    for (const TJumperArea& Area : Layout.Areas)
        if (Area.Name == Name)
            return Area;
    throw std::out_of_range("no jumper area " + Name);
}

// The header fields of a JPEG file that the settings program relies on,
// read by walking the marker segments up to the first scan.
struct TJpegHeader {
    bool Jfif{false};
    int JfifMajor{0};
    int JfifMinor{0};
    // Starts at -1 because 0 is a valid JFIF unit (no unit, aspect ratio only), so a missing
    // header can't be mistaken for one.
    int DensityUnit{-1};
    int XDensity{0};
    int YDensity{0};
    int FrameMarker{0};
    int Width{0};
    int Height{0};
    int Components{0};
};

// Returns whatever was gathered when the walk ends, with the defaults left in place for segments
// not met. A file without the FF D8 start marker yields an untouched header, which then fails the
// tests' expectations.
TJpegHeader ReadJpegHeader(const std::vector<std::uint8_t>& File)
{
    TJpegHeader Header;
    if (File.size() < 4 || File[0] != 0xFF || File[1] != 0xD8)
        return Header;
    std::size_t At = 2;
    // Four bytes are needed for one step: FF, the marker code and a two-byte big-endian length.
    while (At + 4 <= File.size() && File[At] == 0xFF) {
        int Marker = File[At + 1];
        std::size_t Length = static_cast<std::size_t>(File[At + 2] << 8 | File[At + 3]);
        const std::uint8_t* Body = File.data() + At + 4;
        // A segment that claims to run past the end of the file stops the walk before its body is
        // read.
        if (At + 2 + Length > File.size())
            break;
        // The explicit length 5 takes in the zero byte that ends the identifier. A length of 16
        // counts its own two bytes and leaves 14 for the body, enough for Body[11], the last byte
        // read below.
        if (Marker == 0xE0 && Length >= 16 && std::string(reinterpret_cast<const char*>(Body), 5) == std::string("JFIF", 5)) {
            Header.Jfif = true;
            Header.JfifMajor = Body[5];
            Header.JfifMinor = Body[6];
            Header.DensityUnit = Body[7];
            Header.XDensity = Body[8] << 8 | Body[9];
            Header.YDensity = Body[10] << 8 | Body[11];
        }
        // C0 to C3 are frame headers, C2 being the progressive one. Body[0] holds the sample
        // precision, so the height begins at Body[1], ahead of the width.
        if (Marker >= 0xC0 && Marker <= 0xC3) {
            Header.FrameMarker = Marker;
            Header.Height = Body[1] << 8 | Body[2];
            Header.Width = Body[3] << 8 | Body[4];
            Header.Components = Body[5];
        }
        // Compressed data follows the scan header without segment lengths, so the walk can't go on
        // past it.
        if (Marker == 0xDA)
            break;
        // The length includes its own two bytes but not the two of the marker: a 16-byte segment
        // at offset 2 puts the next marker at 20.
        At += 2 + Length;
    }
    return Header;
}

// Painting and encoding happen on the first call; later calls in the same process get the same
// bytes.
const std::vector<std::uint8_t>& PhotoFile()
{
    static const std::vector<std::uint8_t> File = EncodeJpeg(PaintBoard(KtVarneLayout()), PhotoJpeg);
    return File;
}

} // namespace

// Each highlight covers exactly its own jumper field, and the field stays in
// the inner part of the ellipse so the highlight's rim never cuts a jumper.
struct TAreaCase {
    // Must match an area name in the layout exactly, since the lookup compares whole strings.
    const char* Name;
    int Fields;
    // Sum of columns times rows over the area's fields, which catches a field that has the right
    // place but the wrong shape.
    int Pins;
};

// Eleven two-pin interrupt jumpers give 22 pins, while the bottom upgrade area is one header of 5
// x 2, hence 1 field and 10 pins.
const TAreaCase AreaCases[] = {
    {"base address", 8, 16},
    {"interrupt", 11, 22},
    {"filter", 16, 32},
    {"upgrade top", 1, 6},
    {"upgrade bottom", 1, 10},
};

TEST(BoardLayout, JumperFieldsLieInsideTheirHighlights)
{
    for (const TAreaCase& Case : AreaCases) {
        SCOPED_TRACE(Case.Name);
        const TRectF& Highlight = AreaNamed(Case.Name).Highlight;
        int Fields = 0;
        int Pins = 0;
        for (const TPart& Part : KtVarneLayout().Parts) {
            // The centre alone decides which area a field counts for; the corner check then shows
            // whether the whole box fits.
            if (!IsJumperField(Part) || !Contains(Highlight, {Part.Box.CenterX(), Part.Box.CenterY()}))
                continue;
            ++Fields;
            Pins += Part.Columns * Part.Rows;
            // An ellipse is convex, so a box whose four corners lie inside it lies inside
            // entirely.
            const TPointF Corners[] = {{Part.Box.Left, Part.Box.Top}, {Part.Box.Right, Part.Box.Top},
                                       {Part.Box.Left, Part.Box.Bottom}, {Part.Box.Right, Part.Box.Bottom}};
            for (TPointF Corner : Corners)
                EXPECT_LE(EllipseRadius(Highlight, Corner), JumperZone) << "corner " << Corner.X << ", " << Corner.Y;
        }
        EXPECT_EQ(Fields, Case.Fields);
        EXPECT_EQ(Pins, Case.Pins);
    }
}

// Catches a field placed outside all the areas, which the per-area counts above would pass over.
TEST(BoardLayout, EveryJumperFieldBelongsToAHighlight)
{
    for (const TPart& Part : KtVarneLayout().Parts) {
        if (!IsJumperField(Part))
            continue;
        bool Highlighted = false;
        for (const TJumperArea& Area : KtVarneLayout().Areas)
            Highlighted = Highlighted || Contains(Area.Highlight, {Part.Box.CenterX(), Part.Box.CenterY()});
        EXPECT_TRUE(Highlighted) << "field at " << Part.Box.Left << ", " << Part.Box.Top;
    }
}

TEST(BoardLayout, OtherPartsKeepClearOfTheHighlights)
{
    for (const TPart& Part : KtVarneLayout().Parts) {
        if (IsJumperField(Part))
            continue;
        // Tests against the ellipse's bounding box, which is stricter than the ellipse: a part in
        // an empty corner of the box fails too.
        for (const TJumperArea& Area : KtVarneLayout().Areas)
            EXPECT_FALSE(Part.Box.Intersects(Area.Highlight))
                << "part at " << Part.Box.Left << ", " << Part.Box.Top << " lies in the " << Area.Name << " area";
    }
}

TEST(BoardLayout, PartsStayOnTheBoard)
{
    const TRectF Board{0, 0, PhotoWidth, PhotoHeight};
    for (const TBoardLayout* Layout : {&KtVarneLayout(), &KtSolanLayout()}) {
        for (const TPart& Part : Layout->Parts) {
            EXPECT_GE(Part.Box.Left, Board.Left);
            EXPECT_GE(Part.Box.Top, Board.Top);
            EXPECT_LE(Part.Box.Right, Board.Right);
            EXPECT_LE(Part.Box.Bottom, Board.Bottom);
        }
    }
}

// The KT-SOLAN board: four range jumpers with exactly one installed, and the
// optional outputs and both calibration chips each under their own highlight.
TEST(SolanLayout, RangeJumpersLieInsideTheirHighlightWithOneInstalled)
{
    const TRectF& Highlight = AreaNamed("input range", KtSolanLayout()).Highlight;
    int Fields = 0;
    int Capped = 0;
    for (const TPart& Part : KtSolanLayout().Parts) {
        if (!IsJumperField(Part))
            continue;
        EXPECT_TRUE(Contains(Highlight, {Part.Box.CenterX(), Part.Box.CenterY()}));
        EXPECT_LE(EllipseRadius(Highlight, {Part.Box.Left, Part.Box.Top}), JumperZone);
        EXPECT_LE(EllipseRadius(Highlight, {Part.Box.Right, Part.Box.Bottom}), JumperZone);
        EXPECT_EQ(Part.Columns * Part.Rows, 2);
        ++Fields;
        // The flag adds 1 for an installed jumper and 0 for an open one.
        Capped += Part.Capped;
    }
    EXPECT_EQ(Fields, 4);
    EXPECT_EQ(Capped, 1);
}

TEST(SolanLayout, EachFeatureAreaHoldsItsOwnPartsOnly)
{
    const char* const FeatureAreas[] = {"optional outputs", "calibration reference", "calibration trim"};
    for (const char* Name : FeatureAreas) {
        SCOPED_TRACE(Name);
        const TRectF& Highlight = AreaNamed(Name, KtSolanLayout()).Highlight;
        int Own = 0;
        for (const TPart& Part : KtSolanLayout().Parts) {
            if (Part.Area != Name)
                continue;
            ++Own;
            // Just the centre has to lie in the inner zone here, so a large part may reach nearer
            // the rim than a jumper field may.
            EXPECT_LE(EllipseRadius(Highlight, {Part.Box.CenterX(), Part.Box.CenterY()}), JumperZone);
        }
        // Without this an area that no part names would pass, as the loop would have checked
        // nothing.
        EXPECT_GE(Own, 1);
    }
    for (const TPart& Part : KtSolanLayout().Parts) {
        if (IsJumperField(Part))
            continue;
        for (const TJumperArea& Area : KtSolanLayout().Areas) {
            // A part may overlap the area it names, but not another one.
            if (Part.Area == Area.Name)
                continue;
            EXPECT_FALSE(Part.Box.Intersects(Area.Highlight))
                << "part at " << Part.Box.Left << ", " << Part.Box.Top << " lies in the " << Area.Name << " area";
        }
    }
}

TEST(PhotoFile, HeaderIsProgressiveJfif101At72Dpi)
{
    TJpegHeader Header = ReadJpegHeader(PhotoFile());
    EXPECT_TRUE(Header.Jfif);
    EXPECT_EQ(Header.JfifMajor, 1);
    EXPECT_EQ(Header.JfifMinor, 1);
    // Unit 1 means dots per inch, which gives the two 72s below their meaning.
    EXPECT_EQ(Header.DensityUnit, 1);
    EXPECT_EQ(Header.XDensity, 72);
    EXPECT_EQ(Header.YDensity, 72);
    EXPECT_EQ(Header.FrameMarker, 0xC2) << "expected a progressive frame";
    EXPECT_EQ(Header.Width, PhotoWidth);
    EXPECT_EQ(Header.Height, PhotoHeight);
    EXPECT_EQ(Header.Components, 3);
}

TEST(PhotoFile, SizeIsAboutOneHundredKilobytes)
{
    // The accepted range is 92160 to 117760 bytes, both ends included.
    EXPECT_GE(PhotoFile().size(), 90u * 1024);
    EXPECT_LE(PhotoFile().size(), 115u * 1024);
}

TEST(PhotoFile, RegeneratingGivesTheSameBytes)
{
    // Compares a second, complete paint and encode with the cached bytes, so randomness or
    // leftover state in either step would show.
    EXPECT_EQ(EncodeJpeg(PaintBoard(KtVarneLayout()), PhotoJpeg), PhotoFile());
}

TEST(PhotoFile, SolanPhotoIsDeterministicProgressiveJpegOfTheSameSize)
{
    const std::vector<std::uint8_t> File = EncodeJpeg(PaintBoard(KtSolanLayout()), PhotoJpeg);
    TJpegHeader Header = ReadJpegHeader(File);
    EXPECT_EQ(Header.FrameMarker, 0xC2);
    EXPECT_EQ(Header.Width, PhotoWidth);
    EXPECT_EQ(Header.Height, PhotoHeight);
    EXPECT_EQ(EncodeJpeg(PaintBoard(KtSolanLayout()), PhotoJpeg), File);
}

TEST(JpegWriter, EncodingFailureBecomesAnException)
{
    // A default-constructed image goes straight to the encoder, whose failure has to arrive as a
    // C++ exception.
    const TRgbImage Empty;
    EXPECT_THROW(EncodeJpeg(Empty, PhotoJpeg), std::runtime_error);
}
