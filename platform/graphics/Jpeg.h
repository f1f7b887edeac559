// Jpeg.h: a JPEG image as a picture's graphic. The stream is decoded once, when loaded; a
// corrupt or truncated stream raises EInvalidGraphic and leaves the image as it was.
#pragma once

#include <memory>
#include <span>

#include "platform/graphics/Graphics.h"

class TJPEGImage : public TGraphic {
    CLASS_NAME(TJPEGImage)
public:
    // Streams claiming more than this many pixels a side, or more scans than a sane encoder
    // writes, are refused before any memory is spent on them.
    static constexpr int MaxSide = 8192;
    static constexpr long MaxPixels = 16L * 1024 * 1024;

    TJPEGImage();
    ~TJPEGImage() override;

    void LoadFromData(std::span<const std::uint8_t> Data);
    int Width() const override;
    int Height() const override;
    // The decoded pixels; nullptr while empty.
    const TBitmap* Bitmap() const { return FDecoded.get(); }
    void Draw(TCanvas& Canvas, const TRect& Rect) const override;
    std::unique_ptr<TGraphic> Clone() const override;

private:
    // Decoded pixels are never changed after loading, so copies share them, and the last
    // smoothly scaled rendition is kept for the repaints that follow.
    std::shared_ptr<const TBitmap> FDecoded;
    mutable std::shared_ptr<const TBitmap> FScaled;
};
