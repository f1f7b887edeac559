// main.cpp: boardphoto, the generator of the board photograph app/board.jpg.
//   boardphoto OUTPUT.jpg            writes the photograph
//   boardphoto --overlay PREVIEW.jpg writes the 400 x 400 highlight check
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
    std::cerr << "usage: boardphoto OUTPUT.jpg\n"
                 "       boardphoto --overlay PREVIEW.jpg\n";
    return 2;
}

} // namespace

int main(int Argc, char** Argv)
{
    using namespace boardphoto;
    const bool Overlay = Argc == 3 && std::strcmp(Argv[1], "--overlay") == 0;
    if (Argc != 2 && !Overlay)
        return Usage();
    try {
        const TBoardLayout& Layout = KtVarneLayout();
        TRgbImage Photo = PaintBoard(Layout);
        if (Overlay)
            WriteFile(Argv[2], EncodeJpeg(HighlightPreview(Photo, Layout), PreviewJpeg));
        else
            WriteFile(Argv[1], EncodeJpeg(Photo, PhotoJpeg));
    } catch (const std::exception& Error) {
        std::cerr << "boardphoto: " << Error.what() << '\n';
        return 1;
    }
    return 0;
}
