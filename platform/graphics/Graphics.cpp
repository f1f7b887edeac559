// Graphics.cpp: pens, brushes, fonts, bitmaps and pictures.
#include "platform/graphics/Graphics.h"

#include <algorithm>
#include <cstring>

#include <QPainter>

#include "platform/core/Properties.h"
#include "platform/graphics/Jpeg.h"
#include "platform/graphics/QtBridge_p.h"

void TPen::Assign(const TPersistent* Source)
{
    if (auto* Pen = dynamic_cast<const TPen*>(Source)) {
        FColor = Pen->FColor;
        FStyle = Pen->FStyle;
        FWidth = Pen->FWidth;
        return;
    }
    TPersistent::Assign(Source);
}

void TBrush::Assign(const TPersistent* Source)
{
    if (auto* Brush = dynamic_cast<const TBrush*>(Source)) {
        FColor = Brush->FColor;
        FStyle = Brush->FStyle;
        return;
    }
    TPersistent::Assign(Source);
}

namespace {
const TEnumNames FontStyleNames = {
    {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};
const TEnumNames CharsetNames = {{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}};
}  // namespace

const TPropertyTable& TFont::PublishedProperties() const
{
    static const TPropertyTable Table("TFont", &TPersistent::PublishedProperties(), {
        EnumProperty("Charset", &TFont::Charset, &TFont::SetCharset, 1, CharsetNames),
        ColorProperty("Color", &TFont::Color, &TFont::SetColor, clWindowText),
        Property("Height", &TFont::Height, &TFont::SetHeight, -11),
        Property("Name", &TFont::Name, &TFont::SetName, std::string("MS Sans Serif")),
        Property("Size", &TFont::Size, &TFont::SetSize, 8),
        SetProperty("Style", &TFont::Style, &TFont::SetStyle, TFontStyles(0), FontStyleNames),
    });
    return Table;
}

void TFont::SetName(const std::string& Value)
{
    if (Value == FName)
        return;
    FName = Value;
    Changed();
}

void TFont::SetHeight(int Value)
{
    if (Value == FHeight)
        return;
    FHeight = Value;
    Changed();
}

int TFont::Size() const
{
    // Points at 96 pixels per inch, rounded as the stored form expects (-11 pixels is 8 points).
    return (PixelHeight() * 72 + 48) / 96;
}

void TFont::SetSize(int Value)
{
    SetHeight(-((Value * 96 + 36) / 72));
}

void TFont::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    Changed();
}

void TFont::SetStyle(TFontStyles Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    Changed();
}

void TFont::Assign(const TPersistent* Source)
{
    auto* Font = dynamic_cast<const TFont*>(Source);
    if (Font == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    if (*this == *Font)
        return;
    FName = Font->FName;
    FHeight = Font->FHeight;
    FColor = Font->FColor;
    FStyle = Font->FStyle;
    FCharset = Font->FCharset;
    Changed();
}

bool TFont::operator==(const TFont& Other) const
{
    return FName == Other.FName && FHeight == Other.FHeight && FColor == Other.FColor && FStyle == Other.FStyle &&
           FCharset == Other.FCharset;
}

void TFont::Changed()
{
    OnChange(this);
}

QFont ToQFont(const TFont& Font)
{
    // The layout names the classic desktop faces; these stand-ins have similar metrics.
    static const std::pair<const char*, const char*> Substitutes[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"Tahoma", "Liberation Sans"}, {"Verdana", "DejaVu Sans"},
        {"Arial", "Liberation Sans"},     {"Courier New", "Liberation Mono"}, {"Times New Roman", "Liberation Serif"},
    };
    QString Family = ToQString(Font.Name());
    for (const auto& [Name, Substitute] : Substitutes)
        if (Font.Name() == Name)
            Family = Substitute;
    QFont Result(Family);
    // A negative height is the em height; a positive one is the cell height, which includes
    // the internal leading of about a fifth.
    int Pixels = Font.Height() < 0 ? Font.PixelHeight() : Font.PixelHeight() * 4 / 5;
    // The classic dialog face is a narrow bitmap font; at its usual 11 pixels its text is as wide
    // as a 10-pixel vector face's, and layouts made for it leave no more room than that.
    if (Font.Name() == "MS Sans Serif" && Pixels == 11)
        Pixels = 10;
    Result.setPixelSize(std::max(1, Pixels));
    Result.setBold((Font.Style() & fsBold) != 0);
    Result.setItalic((Font.Style() & fsItalic) != 0);
    Result.setUnderline((Font.Style() & fsUnderline) != 0);
    Result.setStrikeOut((Font.Style() & fsStrikeOut) != 0);
    return Result;
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int Width, int Height, TColor Fill)
{
    Allocate(std::max(0, Width), std::max(0, Height), Fill);
}

TBitmap::~TBitmap() = default;

// Filled once, in its colour: each page of a large buffer is touched once, not twice.
void TBitmap::Allocate(int Width, int Height, TColor Fill)
{
    const std::size_t Count = std::size_t(Width) * std::size_t(Height);
    auto Block = std::shared_ptr<std::uint32_t[]>(new std::uint32_t[Count]);
    std::fill_n(Block.get(), Count, ColorToPixel(Fill));
    FPixels = Block.get();
    FPixelOwner = std::move(Block);
    FWidth = Width;
    FHeight = Height;
}

void TBitmap::SetSize(int Width, int Height)
{
    Width = std::max(0, Width);
    Height = std::max(0, Height);
    if (Width == FWidth && Height == FHeight)
        return;
    if (std::size_t(Width) * std::size_t(Height) > MaxPixels)
        throw EOutOfResources("Bitmap of " + std::to_string(Width) + " x " + std::to_string(Height) +
                              " pixels is too large");
    const std::uint32_t* Old = FPixels;
    const std::shared_ptr<void> KeepOld = FPixelOwner;
    const int OldWidth = FWidth, OldHeight = FHeight;
    Allocate(Width, Height, clWhite);
    const int KeepWidth = std::min(Width, OldWidth);
    for (int Row = 0; Row < std::min(Height, OldHeight); ++Row)
        std::memcpy(FPixels + std::size_t(Row) * std::size_t(Width), Old + std::size_t(Row) * std::size_t(OldWidth),
                    std::size_t(KeepWidth) * 4);
    if (FCanvas)
        FCanvas->Attach(this, {0, 0}, {0, 0, FWidth, FHeight});
}

std::unique_ptr<TBitmap> TPixelAdoption::Adopt(QImage Image)
{
    // A picture of this format keeps its rows of 32-bit pixels back to back, as a bitmap does.
    auto Owner = std::make_shared<QImage>(std::move(Image).convertToFormat(QImage::Format_RGB32));
    auto Result = std::make_unique<TBitmap>();
    // The picture is no longer shared, so taking its bits for writing copies nothing.
    Result->FPixels = reinterpret_cast<std::uint32_t*>(Owner->bits());
    Result->FWidth = Owner->width();
    Result->FHeight = Owner->height();
    Result->FPixelOwner = std::move(Owner);
    return Result;
}

void TBitmap::SetPixelRatio(double Value)
{
    FPixelRatio = Value > 0 ? Value : 1.0;
}

TCanvas* TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>(this);
    return FCanvas.get();
}

std::uint32_t* TBitmap::ScanLine(int Row)
{
    if (Row < 0 || Row >= FHeight)
        throw EInvalidGraphic("Scan line index out of range");
    return FPixels + std::size_t(Row) * std::size_t(FWidth);
}

const std::uint32_t* TBitmap::ScanLine(int Row) const
{
    return const_cast<TBitmap*>(this)->ScanLine(Row);
}

TColor TBitmap::Pixel(TPoint P) const
{
    if (P.X < 0 || P.Y < 0 || P.X >= FWidth || P.Y >= FHeight)
        return -1;
    return PixelToColor(FPixels[std::size_t(P.Y) * std::size_t(FWidth) + std::size_t(P.X)]);
}

void TBitmap::Draw(TCanvas& Canvas, const TRect& Rect) const
{
    // Scaled from its own pixels straight to the device pixels the rectangle covers.
    const TRect Device = Canvas.DeviceRect(Rect);
    if (Device.Width() == FWidth && Device.Height() == FHeight) {
        Canvas.BlockCopy(Rect.Left, Rect.Top, *this, {0, 0, FWidth, FHeight});
        return;
    }
    std::unique_ptr<TBitmap> Scaled = ScaleSmoothly(*this, {0, 0, FWidth, FHeight}, Device.Width(), Device.Height());
    Canvas.BlockCopy(Rect.Left, Rect.Top, *Scaled, {0, 0, Scaled->Width(), Scaled->Height()});
}

std::unique_ptr<TGraphic> TBitmap::Clone() const
{
    auto Copy = std::make_unique<TBitmap>();
    Copy->Assign(this);
    return Copy;
}

void TBitmap::Assign(const TPersistent* Source)
{
    auto* Bitmap = dynamic_cast<const TBitmap*>(Source);
    if (Bitmap == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    if (Bitmap == this)
        return;
    SetSize(Bitmap->FWidth, Bitmap->FHeight);
    std::copy_n(Bitmap->FPixels, std::size_t(FWidth) * std::size_t(FHeight), FPixels);
    FPixelRatio = Bitmap->FPixelRatio;
    SetTransparent(Bitmap->Transparent());
}

bool TBitmap::SaveToPngFile(const std::string& FileName) const
{
    return ImageView(*this).save(ToQString(FileName), "PNG");
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::SetGraphic(std::unique_ptr<TGraphic> Value)
{
    FGraphic = std::move(Value);
    Changed();
}

void TPicture::LoadFromData(std::span<const std::uint8_t> Data)
{
    if (Data.size() >= 2 && Data[0] == 0xFF && Data[1] == 0xD8) {
        auto Jpeg = std::make_unique<TJPEGImage>();
        Jpeg->LoadFromData(Data);
        SetGraphic(std::move(Jpeg));
        return;
    }
    throw EInvalidGraphic("Unknown picture file format");
}

void TPicture::Assign(const TPersistent* Source)
{
    if (Source == nullptr) {
        SetGraphic(nullptr);
        return;
    }
    if (auto* Picture = dynamic_cast<const TPicture*>(Source)) {
        if (Picture != this)
            SetGraphic(Picture->FGraphic ? Picture->FGraphic->Clone() : nullptr);
        return;
    }
    if (auto* Graphic = dynamic_cast<const TGraphic*>(Source)) {
        SetGraphic(Graphic->Clone());
        return;
    }
    TPersistent::Assign(Source);
}

void TPicture::Changed()
{
    OnChange(this);
}
