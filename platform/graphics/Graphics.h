// Graphics.h: pens, brushes, fonts, the canvas with its pixel rules, and the graphics a
// picture can hold. The canvas rasterises shapes itself, in whole pixels and without
// anti-aliasing, so that drawings are exact and testable; text and image scaling use the toolkit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/core/Types.h"

class TCanvas;
class TBitmap;

enum TTextFlags : unsigned {
    tfLeft = 0,
    tfCenter = 1,
    tfRight = 2,
    tfTop = 0,
    tfVerticalCenter = 4,
    tfBottom = 8,
    tfWordWrap = 16,
};

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psClear };
enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

class TPen : public TPersistent {
    CLASS_NAME(TPen)
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value) { FStyle = Value; }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value < 1 ? 1 : Value; }
    void Assign(const TPersistent* Source) override;

private:
    TColor FColor{clBlack};
    TPenStyle FStyle{psSolid};
    int FWidth{1};
};

class TBrush : public TPersistent {
    CLASS_NAME(TBrush)
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value) { FStyle = Value; }
    void Assign(const TPersistent* Source) override;

private:
    TColor FColor{clWhite};
    TBrushStyle FStyle{bsSolid};
};

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

// A font as a layout describes it. Height is in pixels, negative for the character height
// (the usual stored form); Size is in points at 96 pixels per inch.
class TFont : public TPersistent {
    CLASS_NAME(TFont)
public:
    const TPropertyTable& PublishedProperties() const override;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    int Size() const;
    void SetSize(int Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    int Charset() const { return FCharset; }
    void SetCharset(int Value) { FCharset = Value; }
    // The height of a character cell in pixels, whatever form Height was given in.
    int PixelHeight() const { return FHeight < 0 ? -FHeight : FHeight; }

    void Assign(const TPersistent* Source) override;
    bool operator==(const TFont& Other) const;

    TNotifyEvent OnChange;

private:
    void Changed();
    std::string FName{"MS Sans Serif"};
    int FHeight{-11};
    TColor FColor{clWindowText};
    TFontStyles FStyle{0};
    int FCharset{1};
};

// Something a picture can hold and a canvas can draw.
class TGraphic : public TPersistent {
public:
    std::string_view ClassName() const override { return "TGraphic"; }
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    // Draws the whole graphic into Rect, scaled smoothly when the sizes differ.
    virtual void Draw(TCanvas& Canvas, const TRect& Rect) const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { FTransparent = Value; }
    // This platform draws true colour only: a graphic has no palette (handle 0), so its
    // palette is never reported as modified.
    std::uintptr_t Palette() const { return 0; }
    bool PaletteModified() const { return FPaletteModified; }
    void SetPaletteModified(bool Value) { FPaletteModified = Value; }

private:
    bool FTransparent{false};
    bool FPaletteModified{false};
};

// A 32-bit pixel buffer, each pixel B, G, R, x in memory. Resizing keeps the overlapping
// top-left contents; new pixels are white. PixelRatio says how many of its pixels make one
// pixel of the program's coordinates: 1 normally, the screen's device pixel ratio for a back
// buffer or a drawing made at device resolution. Width and Height always count its own pixels.
class TBitmap : public TGraphic {
    CLASS_NAME(TBitmap)
public:
    // More pixels than the largest screens have many times over; a larger size raises
    // EOutOfResources, so a window of absurd size fails its paint instead of taking all memory.
    static constexpr std::size_t MaxPixels = std::size_t(1) << 26;

    TBitmap();
    TBitmap(int Width, int Height, TColor Fill = clWhite);
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int Value) { SetSize(Value, FHeight); }
    void SetHeight(int Value) { SetSize(FWidth, Value); }
    void SetSize(int Width, int Height);
    double PixelRatio() const { return FPixelRatio; }
    void SetPixelRatio(double Value);

    TCanvas* Canvas();
    std::uint32_t* ScanLine(int Row);
    const std::uint32_t* ScanLine(int Row) const;
    std::uint32_t* Bits() { return FPixels; }
    const std::uint32_t* Bits() const { return FPixels; }
    TColor Pixel(TPoint P) const;
    TColor Pixel(int X, int Y) const { return Pixel({X, Y}); }

    void Draw(TCanvas& Canvas, const TRect& Rect) const override;
    std::unique_ptr<TGraphic> Clone() const override;
    void Assign(const TPersistent* Source) override;

    // Encodes the bitmap as PNG; for screenshots and test reports.
    bool SaveToPngFile(const std::string& FileName) const;

private:
    int FWidth{0};
    int FHeight{0};
    double FPixelRatio{1.0};
    // The pixels, row after row, and what owns their memory: a block of the bitmap's own, or
    // a picture the toolkit made, taken over instead of copied (TPixelAdoption).
    std::uint32_t* FPixels{nullptr};
    std::shared_ptr<void> FPixelOwner;
    std::unique_ptr<TCanvas> FCanvas;

    void Allocate(int Width, int Height, TColor Fill);
    friend struct TPixelAdoption;
};

constexpr std::uint32_t ColorToPixel(TColor Color)
{
    return 0xFF000000u | (std::uint32_t(GetRValue(Color)) << 16) | (std::uint32_t(GetGValue(Color)) << 8) |
           std::uint32_t(GetBValue(Color));
}
constexpr TColor PixelToColor(std::uint32_t Pixel)
{
    return RGB(int((Pixel >> 16) & 0xFF), int((Pixel >> 8) & 0xFF), int(Pixel & 0xFF));
}

// A length in the program's coordinates as whole device pixels at the given ratio. Edges are
// scaled, not sizes, so that neighbouring shapes still meet without a seam.
int ToDevice(int Value, double Ratio);
TRect ToDevice(const TRect& Rect, double Ratio);

// Draws on a bitmap. A canvas may be a window onto part of a larger surface: its origin is
// where its (0, 0) lies on the surface, and nothing is drawn outside its clip rectangle.
// Coordinates are the program's; on a surface with a pixel ratio above 1 every shape is
// rasterised anew at device resolution by the same pixel rules, never drawn small and enlarged.
// The shape, text and picture calls are virtual so that a vector page (TVectorCanvas) can take
// the same drawing; the pixel calls work on a bitmap only.
class TCanvas : public TPersistent {
    CLASS_NAME(TCanvas)
public:
    TCanvas() = default;
    explicit TCanvas(TBitmap* Surface);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Points the canvas at a surface; Origin and Clip are in the surface's own pixels.
    void Attach(TBitmap* Surface, TPoint Origin, const TRect& Clip);
    void Detach() { FSurface = nullptr; }
    TBitmap* Surface() const { return FSurface; }
    // The drawable area in this canvas's own coordinates.
    TRect ClipRect() const;
    // The surface's pixels per pixel of the program's coordinates.
    double PixelRatio() const { return FSurface ? FSurface->PixelRatio() : 1.0; }
    // A rectangle of this canvas in device pixels, relative to the canvas's origin.
    TRect DeviceRect(const TRect& R) const { return ToDevice(R, PixelRatio()); }

    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }
    TFont* Font() { return &FFont; }

    virtual void Rectangle(int Left, int Top, int Right, int Bottom);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    virtual void RoundRect(int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight);
    virtual void Ellipse(int Left, int Top, int Right, int Bottom);
    void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
    virtual void FillRect(const TRect& R);
    void MoveTo(int X, int Y) { FPenPos = {X, Y}; }
    TPoint PenPos() const { return FPenPos; }
    // A line from the pen position up to, but not including, (X, Y).
    virtual void LineTo(int X, int Y);

    TColor Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Color);

    void Draw(int X, int Y, const TGraphic* Graphic);
    virtual void StretchDraw(const TRect& Rect, const TGraphic* Graphic);
    // Copies Source's SourceRect into Dest on this canvas; scaled smoothly if the sizes differ.
    void CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect);
    // Copies pixels of a bitmap unscaled, the block copy of the drawn controls: SourceRect in
    // the source's own pixels lands with its top left at (X, Y).
    void BlockCopy(int X, int Y, const TBitmap& Source, const TRect& SourceRect);

    virtual void TextOut(int X, int Y, const std::string& Text);
    // Draws text inside a box, placed by TTextFlags and clipped to the box.
    virtual void TextRect(const TRect& Box, const std::string& Text, unsigned Flags);
    // Width and height of the text; with WrapWidth above 0, of the text wrapped to that width.
    virtual TPoint TextExtent(const std::string& Text, int WrapWidth = 0);
    virtual int TextWidth(const std::string& Text);
    virtual int TextHeight(const std::string& Text);

private:
    enum class TShape { Rectangle, RoundRect, Ellipse };
    void FillShape(TShape Shape, const TRect& Box, int EllipseWidth, int EllipseHeight);
    // The clip rectangle in device pixels relative to the origin.
    TRect DeviceClip() const;
    // BlockCopy with the target already in device pixels relative to the origin.
    void CopyPixels(TPoint DeviceAt, const TBitmap& Source, const TRect& SourceRect);
    void PlotSurface(int SurfaceX, int SurfaceY, std::uint32_t Pixel);

    TBitmap* FSurface{nullptr};
    TPoint FOrigin;
    TRect FClip;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TPoint FPenPos;
};

// Holds one graphic and announces every change of it.
class TPicture : public TPersistent {
    CLASS_NAME(TPicture)
public:
    TPicture();
    ~TPicture() override;

    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> Value);
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }
    // Reads a graphic from bytes; JPEG and nothing else is recognised.
    void LoadFromData(std::span<const std::uint8_t> Data);
    void Assign(const TPersistent* Source) override;
    void Changed();

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TGraphic> FGraphic;
};

class EInvalidGraphic : public Exception {
    using Exception::Exception;
};
