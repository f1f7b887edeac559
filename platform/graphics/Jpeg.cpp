// Jpeg.cpp: decoding through TurboJPEG, whose errors come back as return codes, so that no
// longjmp ever crosses our frames.
#include "platform/graphics/Jpeg.h"

#include <turbojpeg.h>

#include <algorithm>

#include "platform/graphics/QtBridge_p.h"

namespace {

struct TDecompressor {
    tjhandle Handle{tjInitDecompress()};
    ~TDecompressor()
    {
        if (Handle != nullptr)
            tjDestroy(Handle);
    }
};

[[noreturn]] void Fail(tjhandle Handle, const char* What)
{
    std::string Reason = Handle != nullptr ? tjGetErrorStr2(Handle) : "decoder unavailable";
    throw EInvalidGraphic(std::string("JPEG error: ") + What + " (" + Reason + ")");
}

}  // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromData(std::span<const std::uint8_t> Data)
{
    TDecompressor Decoder;
    if (Decoder.Handle == nullptr)
        Fail(nullptr, "cannot start the decoder");
    int Width = 0, Height = 0, Subsampling = 0, Colorspace = 0;
    if (Data.empty() || tjDecompressHeader3(Decoder.Handle, Data.data(), (unsigned long)Data.size(), &Width, &Height,
                                            &Subsampling, &Colorspace) != 0)
        Fail(Decoder.Handle, "unreadable header");
    if (Width <= 0 || Height <= 0 || Width > MaxSide || Height > MaxSide || long(Width) * Height > MaxPixels)
        throw EInvalidGraphic("JPEG error: image of " + std::to_string(Width) + " x " + std::to_string(Height) +
                              " pixels is too large");

    auto Decoded = std::make_shared<TBitmap>(Width, Height, clBlack);
    // A truncated stream decodes with a warning and grey rows; accepting it would show a
    // damaged photograph as if it were whole, so warnings count as failures here.
    const int Flags = TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING;
    // The fourth byte carries no meaning, but the toolkit expects it opaque; the alpha format
    // has the decoder write 0xFF there in the same pass, where the padding format leaves it
    // undefined.
    if (tjDecompress2(Decoder.Handle, Data.data(), (unsigned long)Data.size(),
                      reinterpret_cast<unsigned char*>(Decoded->Bits()), Width, Width * 4, Height, TJPF_BGRA,
                      Flags) != 0)
        Fail(Decoder.Handle, "corrupt or truncated stream");
    FDecoded = std::move(Decoded);
    FScaled.reset();
}

int TJPEGImage::Width() const
{
    return FDecoded ? FDecoded->Width() : 0;
}

int TJPEGImage::Height() const
{
    return FDecoded ? FDecoded->Height() : 0;
}

void TJPEGImage::Draw(TCanvas& Canvas, const TRect& Rect) const
{
    if (!FDecoded || Rect.IsEmpty())
        return;
    // Scaled from the decoded pixels straight to the device pixels the rectangle covers: one
    // smoothing step, never a scaled picture enlarged again.
    const TRect Device = Canvas.DeviceRect(Rect);
    if (Device.Width() == FDecoded->Width() && Device.Height() == FDecoded->Height()) {
        Canvas.BlockCopy(Rect.Left, Rect.Top, *FDecoded, {0, 0, Width(), Height()});
        return;
    }
    if (!FScaled || FScaled->Width() != Device.Width() || FScaled->Height() != Device.Height()) {
        FScaled = ScaleSmoothly(*FDecoded, {0, 0, Width(), Height()}, Device.Width(), Device.Height());
    }
    Canvas.BlockCopy(Rect.Left, Rect.Top, *FScaled, {0, 0, FScaled->Width(), FScaled->Height()});
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const
{
    auto Copy = std::make_unique<TJPEGImage>();
    Copy->FDecoded = FDecoded;
    Copy->FScaled = FScaled;
    Copy->SetTransparent(Transparent());
    return Copy;
}
