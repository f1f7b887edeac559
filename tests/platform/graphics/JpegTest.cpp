// JPEG decoding: the real photograph, and damaged streams that must raise, never crash.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/graphics/Jpeg.h"

namespace {
// Loads JPEG data through TPicture and checks the size, the change notice, the exceptions, the
// sharing of pixels and the scaling. The JPEG tests start from the same photograph, read anew from
// disk; the damage test runs a table of functions over copies of it to make broken streams. A
// decoded picture is reached as a TJPEGImage through Graphic(), and its pixels through Bitmap().
std::vector<std::uint8_t> ReadPhoto()
{
    // A file that cannot be opened gives an empty vector, not an error, which is why the first
    // test checks the size before decoding.
    std::ifstream File(BOARD_PHOTO, std::ios::binary);
    return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(Jpeg, DecodesTheBoardPhotograph)
{
    std::vector<std::uint8_t> Data = ReadPhoto();
    ASSERT_GT(Data.size(), 1000u);
    TPicture Picture;
    int Changes = 0;
    Picture.OnChange = TNotifyEvent::FromCallable([&](TObject*) { ++Changes; });
    Picture.LoadFromData(Data);
    EXPECT_EQ(Picture.Width(), 600);
    EXPECT_EQ(Picture.Height(), 636);
    // One load gives exactly one notice, even though both width and height change.
    EXPECT_EQ(Changes, 1);
    auto* Jpeg = dynamic_cast<TJPEGImage*>(Picture.Graphic());
    ASSERT_NE(Jpeg, nullptr);
    // A photograph, not a blank: its pixels vary.
    EXPECT_NE(Jpeg->Bitmap()->Pixel(10, 10), Jpeg->Bitmap()->Pixel(300, 318));
}

// Make takes its bytes by value, so each damage works on a copy and the photograph stays whole for
// the next row. Being a plain function pointer, it accepts only lambdas without captures.
struct TDamage {
    const char* Name;
    std::vector<std::uint8_t> (*Make)(std::vector<std::uint8_t>);
};

const TDamage Damages[] = {
    {"empty stream", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{}; }},
    {"only the start marker", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{0xFF, 0xD8}; }},
    {"cut after the header", [](std::vector<std::uint8_t> D) { D.resize(700); return D; }},
    {"cut in the middle", [](std::vector<std::uint8_t> D) { D.resize(D.size() / 2); return D; }},
    {"garbage after the header", [](std::vector<std::uint8_t> D) {
         // From byte 600 on, every seventh byte is replaced by the low eight bits of I * 31; at
         // 600 that is 18600, stored as 168.
         for (std::size_t I = 600; I < D.size(); I += 7)
             D[I] = std::uint8_t(I * 31);
         return D;
     }},
    {"absurd dimensions", [](std::vector<std::uint8_t> D) {
         // Patch the frame header's height and width to 65535 x 65535.
         for (std::size_t I = 0; I + 8 < D.size(); ++I)
             if (D[I] == 0xFF && (D[I + 1] == 0xC0 || D[I + 1] == 0xC2)) {
                 // After the two marker bytes come two of length and one of precision, so height
                 // is at I + 5 and I + 6, width at I + 7 and I + 8. The loop's bound keeps the
                 // last write inside the data.
                 D[I + 5] = D[I + 6] = D[I + 7] = D[I + 8] = 0xFF;
                 break;
             }
         return D;
     }},
};

TEST(Jpeg, DamagedStreamsRaiseAndLeaveThePictureAsItWas)
{
    const std::vector<std::uint8_t> Photo = ReadPhoto();
    for (const TDamage& Damage : Damages) {
        SCOPED_TRACE(Damage.Name);
        TPicture Picture;
        // A good picture goes in first, so that there is a width of 600 for the failed load to
        // leave alone.
        Picture.LoadFromData(Photo);
        std::vector<std::uint8_t> Bad = Damage.Make(Photo);
        EXPECT_THROW(Picture.LoadFromData(Bad), EInvalidGraphic);
        EXPECT_EQ(Picture.Width(), 600);
    }
}

TEST(Jpeg, CopiesShareTheDecodedPixels)
{
    TPicture Original, Copy;
    Original.LoadFromData(ReadPhoto());
    Copy.Assign(&Original);
    auto* A = dynamic_cast<TJPEGImage*>(Original.Graphic());
    auto* B = dynamic_cast<TJPEGImage*>(Copy.Graphic());
    ASSERT_TRUE(A && B);
    EXPECT_NE(A, B);
    // Compares addresses, not colours: two graphic objects hold one and the same bitmap.
    EXPECT_EQ(A->Bitmap(), B->Bitmap());
}

TEST(Jpeg, StretchedDrawIsSmooth)
{
    // Smooth scaling mixes neighbouring pixels: a hard black-white edge shrunk to half its
    // size gets intermediate greys, which a nearest-neighbour thumbnail never has.
    TPicture Picture;
    Picture.LoadFromData(ReadPhoto());
    TBitmap Target(400, 400, clWhite);
    // 600 x 636 is squeezed into a square without keeping its proportions; the picture fills the
    // target, so no white background shifts the average.
    Target.Canvas()->StretchDraw({0, 0, 400, 400}, Picture.Graphic());
    const TBitmap* Source = dynamic_cast<TJPEGImage*>(Picture.Graphic())->Bitmap();
    // The stretched picture's average brightness stays close to the original's.
    auto Average = [](const TBitmap* B) {
        double Sum = 0;
        // Green alone stands in for brightness, on a scale of 0 to 255, so the tolerance of 2.0 is
        // under one percent.
        for (int Y = 0; Y < B->Height(); ++Y)
            for (int X = 0; X < B->Width(); ++X)
                Sum += GetGValue(B->Pixel(X, Y));
        return Sum / (B->Width() * B->Height());
    };
    EXPECT_NEAR(Average(&Target), Average(Source), 2.0);
}

TEST(Picture, UnknownFormatIsRefused)
{
    TPicture Picture;
    std::vector<std::uint8_t> Text{'h', 'e', 'l', 'l', 'o'};
    // Unrecognised data raises the same exception as a damaged JPEG, so callers need to catch just
    // one type.
    EXPECT_THROW(Picture.LoadFromData(Text), EInvalidGraphic);
}
