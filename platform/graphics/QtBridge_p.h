// QtBridge_p.h: private conversions between our types and the toolkit's. Only platform .cpp
// files include this header.
#pragma once

#include <QColor>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <limits>
#include <memory>

#include "platform/graphics/Graphics.h"

inline QString ToQString(const std::string& Text) { return QString::fromUtf8(Text.data(), qsizetype(Text.size())); }
inline std::string FromQString(const QString& Text) { return Text.toStdString(); }
// A file name is bytes as the system takes them, in the locale's encoding, not always UTF-8.
inline QString FromFileName(const std::string& Name) { return QFile::decodeName(QByteArray::fromStdString(Name)); }
inline std::string ToFileName(const QString& Name) { return QFile::encodeName(Name).toStdString(); }

// The toolkit's line edits cut text silently at 32,767 characters by default; where our controls
// have no limit, their line edits get this one, which no text reaches.
constexpr int UnlimitedLength = std::numeric_limits<int>::max();

inline QColor ToQColor(TColor Color)
{
    TColor Plain = ColorToRGB(Color);
    return QColor(GetRValue(Plain), GetGValue(Plain), GetBValue(Plain));
}

// The toolkit's alignment for a canvas's text-rectangle flags.
inline int QtTextFlags(unsigned Flags)
{
    int Result = (Flags & tfCenter) ? Qt::AlignHCenter : (Flags & tfRight) ? Qt::AlignRight : Qt::AlignLeft;
    Result |= (Flags & tfVerticalCenter) ? Qt::AlignVCenter : (Flags & tfBottom) ? Qt::AlignBottom : Qt::AlignTop;
    if (Flags & tfWordWrap)
        Result |= Qt::TextWordWrap;
    return Result;
}

// Return on the main keyboard or Enter on the keypad.
inline bool IsEnterKey(int Key) { return Key == Qt::Key_Return || Key == Qt::Key_Enter; }

inline QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }
inline TRect FromQRect(const QRect& R) { return Bounds(R.x(), R.y(), R.width(), R.height()); }

// A QImage that shares the bitmap's pixels: writes through it change the bitmap. It carries the
// bitmap's pixel ratio, so the toolkit draws it and paints on it at device resolution.
inline QImage ImageView(TBitmap& Bitmap)
{
    QImage View(reinterpret_cast<uchar*>(Bitmap.Bits()), Bitmap.Width(), Bitmap.Height(),
                qsizetype(Bitmap.Width()) * 4, QImage::Format_RGB32);
    View.setDevicePixelRatio(Bitmap.PixelRatio());
    return View;
}
inline QImage ImageView(const TBitmap& Bitmap)
{
    QImage View(reinterpret_cast<const uchar*>(Bitmap.Bits()), Bitmap.Width(), Bitmap.Height(),
                qsizetype(Bitmap.Width()) * 4, QImage::Format_RGB32);
    View.setDevicePixelRatio(Bitmap.PixelRatio());
    return View;
}

// A rectangle or point in device pixels as the program's coordinates, for the toolkit's painter.
inline QRectF LogicalRect(const TRect& Device, double Ratio)
{
    return {Device.Left / Ratio, Device.Top / Ratio, Device.Width() / Ratio, Device.Height() / Ratio};
}
inline QPointF LogicalPoint(TPoint Device, double Ratio)
{
    return {Device.X / Ratio, Device.Y / Ratio};
}

// A smoothly scaled copy of part of a bitmap, for pictures drawn at another size.
std::unique_ptr<TBitmap> ScaleSmoothly(const TBitmap& Source, const TRect& From, int Width, int Height);

// A bitmap that takes over a toolkit picture's pixels instead of copying them: a fresh picture
// costs as much memory as a bitmap, and copying it would touch as much again.
struct TPixelAdoption {
    static std::unique_ptr<TBitmap> Adopt(QImage Image);
};

// The font families a stored layout names, mapped to fonts that fontconfig finds here.
QFont ToQFont(const TFont& Font);
