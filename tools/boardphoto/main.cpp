// main.cpp: boardphoto, the generator of the board photographs app/board.jpg
// (KT-VARNE, the default) and solan/board.jpg (--board kt-solan).
//   boardphoto [--board NAME] OUTPUT.jpg            writes the photograph
//   boardphoto [--board NAME] --overlay PREVIEW.jpg writes the 400 x 400 highlight check
// The output depends on nothing but this program, so regenerating it gives
// the same bytes on every machine.

#include "BoardLayout.h"
#include "BoardPainter.h"
#include "HighlightPreview.h"
#include "JpegWriter.h"
#include "PhotoFormat.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

void WriteFile(const std::string& Path, const std::vector<std::uint8_t>& Bytes)
{
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    File.close();
    if (!File)
        throw std::runtime_error("cannot write " + Path + ": " + std::strerror(errno));
}

int Usage()
{
    std::cerr << "usage: boardphoto [--board kt-varne|kt-solan] OUTPUT.jpg\n"
                 "       boardphoto [--board kt-varne|kt-solan] --overlay PREVIEW.jpg\n";
    return 2;
}

const boardphoto::TBoardLayout* LayoutNamed(const std::string& Name)
{
    if (Name == "kt-varne")
        return &boardphoto::KtVarneLayout();
    if (Name == "kt-solan")
        return &boardphoto::KtSolanLayout();
    return nullptr;
}

} // namespace

int main(int Argc, char** Argv)
{
    using namespace boardphoto;
    std::string Board = "kt-varne";
    int Next = 1;
    if (Argc > 2 && std::strcmp(Argv[Next], "--board") == 0) {
        Board = Argv[Next + 1];
        Next += 2;
    }
    const bool Overlay = Argc == Next + 2 && std::strcmp(Argv[Next], "--overlay") == 0;
    const TBoardLayout* Layout = LayoutNamed(Board);
    if ((Argc != Next + 1 && !Overlay) || Layout == nullptr)
        return Usage();
    try {
        TRgbImage Photo = PaintBoard(*Layout);
        if (Overlay)
            WriteFile(Argv[Next + 1], EncodeJpeg(HighlightPreview(Photo, *Layout), PreviewJpeg));
        else
            WriteFile(Argv[Next], EncodeJpeg(Photo, PhotoJpeg));
    } catch (const std::exception& Error) {
        std::cerr << "boardphoto: " << Error.what() << '\n';
        return 1;
    }
    return 0;
}
