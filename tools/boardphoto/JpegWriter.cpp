// JpegWriter.cpp: libjpeg reports fatal errors through error_exit, which must
// not return. We longjmp back into Compress, a plain C-style frame holding
// nothing with a destructor, and only throw once we are out of it, so no C++
// exception ever unwinds through libjpeg's C frames.

#include "JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace boardphoto {

namespace {

// Everything libjpeg changes lives here, owned by the caller, so none of it is
// a local of the frame that calls setjmp (whose locals longjmp may clobber).
struct TCompression {
    jpeg_compress_struct Info;
    jpeg_error_mgr Errors;
    std::jmp_buf Return;
    char Message[JMSG_LENGTH_MAX];
    unsigned char* Output;
    unsigned long OutputSize;
};

void TrapError(j_common_ptr Info)
{
    auto* Compression = static_cast<TCompression*>(Info->client_data);
    (*Info->err->format_message)(Info, Compression->Message);
    std::longjmp(Compression->Return, 1);
}

// Fills Output and OutputSize on success; on failure returns false with the
// reason in Message. Output is malloc'ed by libjpeg and freed by the caller.
bool Compress(const TRgbImage& Image, const TJpegOptions& Options, TCompression& Compression)
{
    jpeg_compress_struct& Info = Compression.Info;
    Info.err = jpeg_std_error(&Compression.Errors);
    Info.client_data = &Compression;
    Compression.Errors.error_exit = TrapError;
    if (setjmp(Compression.Return)) {
        jpeg_destroy_compress(&Info);
        return false;
    }
    jpeg_create_compress(&Info);
    jpeg_mem_dest(&Info, &Compression.Output, &Compression.OutputSize);
    Info.image_width = static_cast<JDIMENSION>(Image.Width);
    Info.image_height = static_cast<JDIMENSION>(Image.Height);
    Info.input_components = 3;
    Info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, Options.Quality, TRUE);
    if (Options.Scan == EJpegScan::jsProgressive)
        jpeg_simple_progression(&Info);
    Info.write_JFIF_header = TRUE;
    Info.JFIF_major_version = 1;
    Info.JFIF_minor_version = 1;
    Info.density_unit = 1;
    Info.X_density = 72;
    Info.Y_density = 72;
    jpeg_start_compress(&Info, TRUE);
    while (Info.next_scanline < Info.image_height) {
        JSAMPROW Row = const_cast<JSAMPROW>(Image.Row(static_cast<int>(Info.next_scanline)));
        jpeg_write_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_compress(&Info);
    jpeg_destroy_compress(&Info);
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodeJpeg(const TRgbImage& Image, const TJpegOptions& Options)
{
    TCompression Compression{};
    bool Done = Compress(Image, Options, Compression);
    std::vector<std::uint8_t> Bytes;
    if (Done)
        Bytes.assign(Compression.Output, Compression.Output + Compression.OutputSize);
    std::free(Compression.Output);
    if (!Done)
        throw std::runtime_error(std::string("JPEG encoding failed: ") + Compression.Message);
    return Bytes;
}

} // namespace boardphoto
