// A photograph in a layout that is corrupt, truncated, absurdly large, not a JPEG or missing:
// reading the layout stops with a clear error naming the line, the property and the fault, and
// the half-read window goes without harm.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Layout.h"
#include "platform/core/Resources.h"
#include "platform/testing/TestDriver.h"
#include "setupctrls/controls/BoardImage.h"

namespace {

std::vector<std::uint8_t> BoardPhoto()
{
    std::ifstream File(BOARD_PHOTO, std::ios::binary);
    // Stream buffer iterators copy every byte unaltered, whitespace included; a file that fails to
    // open gives an empty vector.
    return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

// Sets the frame header's height and width, as a hostile file may claim any size.
std::vector<std::uint8_t> Claiming(std::vector<std::uint8_t> Data, std::uint16_t Width, std::uint16_t Height)
{
    // Finds the first FF C0 or FF C2 marker, the baseline or progressive frame header. The bound
    // keeps the furthest write, Index + 8, inside the data; without a match the bytes come back
    // unchanged.
    for (std::size_t Index = 0; Index + 8 < Data.size(); ++Index)
        if (Data[Index] == 0xFF && (Data[Index + 1] == 0xC0 || Data[Index + 1] == 0xC2)) {
            // Height comes before width, high byte first: 60000 is 0xEA60, stored as EA 60.
            Data[Index + 5] = std::uint8_t(Height >> 8);
            Data[Index + 6] = std::uint8_t(Height);
            Data[Index + 7] = std::uint8_t(Width >> 8);
            Data[Index + 8] = std::uint8_t(Width);
            break;
        }
    return Data;
}

struct TBadPhoto {
    const char* Name;
    std::vector<std::uint8_t> Data;
    // A part of the message, searched for anywhere in it.
    const char* Expected;
};

std::vector<TBadPhoto> BadPhotos()
{
    const std::vector<std::uint8_t> Photo = BoardPhoto();
    std::vector<std::uint8_t> Corrupt = Photo;
    // The first 700 bytes stay intact, so the data still starts as a JPEG. The damage is the same
    // on every run: byte 700 becomes 9100 mod 256, or 140.
    for (std::size_t Index = 700; Index < Corrupt.size(); Index += 5)
        Corrupt[Index] = std::uint8_t(Index * 13);
    return {
        {"corrupt", Corrupt, "Picture: JPEG error"},
        {"truncated", std::vector<std::uint8_t>(Photo.begin(), Photo.begin() + std::ptrdiff_t(Photo.size() / 3)),
         "Picture: JPEG error"},
        {"huge", Claiming(Photo, 60000, 60000), "Picture: JPEG error: image of 60000 x 60000 pixels is too large"},
        {"too many pixels", Claiming(Photo, 8000, 8000), "is too large"},
        {"not a JPEG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}, "Picture: Unknown picture file format"},
        {"empty", {}, "Picture: Unknown picture file format"},
    };
}

std::string LayoutWithPhoto(const std::string& ResourceName)
{
    return "object Host: TForm\n  object Board: TBoardImage\n    Picture = resource('" + ResourceName +
           "')\n  end\nend\n";
}

std::string ReadError(const std::string& Text)
{
    auto* Host = new TForm(nullptr);
    std::string Message;
    try {
        ReadLayout(Host, Text, "photo.layout");
    } catch (const ELayoutError& Error) {
        // Stays empty if the layout loads without an error, which then fails the caller's checks.
        Message = Error.Message();
    }
    // Reached after success and after a layout error alike, so the partly built form is destroyed
    // in both cases.
    delete Host;
    return Message;
}

}  // namespace

TEST(BadPhoto, EveryBadPhotographStopsTheLayoutWithItsFault)
{
    TTestDriver Driver;
    RegisterComponentClass<TBoardImage>();
    for (const TBadPhoto& Case : BadPhotos()) {
        SCOPED_TRACE(Case.Name);
        const std::string Name = std::string("bad photo ") + Case.Name + ".jpg";
        TResourceRegistration Registered(Name.c_str(), Case.Data.data(), Case.Data.size());
        const std::string Message = ReadError(LayoutWithPhoto(Name));
        // Searching back from position 0 can match only at the start, making this a prefix check.
        EXPECT_EQ(Message.rfind("photo.layout, line 3: ", 0), 0u) << Message;
        EXPECT_NE(Message.find(Case.Expected), std::string::npos) << Message;
    }
    EXPECT_NE(ReadError(LayoutWithPhoto("no such photo.jpg")).find("Picture: no embedded file named 'no such photo.jpg'"),
              std::string::npos);
    EXPECT_TRUE(Driver.MessageBoxes().empty());
}
