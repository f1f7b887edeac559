// QtBridge_p.h: private conversions between our types and the toolkit's. Only platform .cpp
// files include this header.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <limits>
#include <memory>

#include "platform/Graphics.h"

inline QString ToQString(const std::string& Text) { return QString::fromUtf8(Text.data(), qsizetype(Text.size())); }
inline std::string FromQString(const QString& Text) { return Text.toStdString(); }

// The toolkit's line edits cut text silently at 32,767 characters by default; where our controls
// have no limit, their line edits get this one, which no text reaches.
constexpr int UnlimitedLength = std::numeric_limits<int>::max();

inline QColor ToQColor(TColor Color)
{
    TColor Plain = ColorToRGB(Color);
    return QColor(GetRValue(Plain), GetGValue(Plain), GetBValue(Plain));
}

inline QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }
inline TRect FromQRect(const QRect& R) { return Bounds(R.x(), R.y(), R.width(), R.height()); }

// A QImage that shares the bitmap's pixels: writes through it change the bitmap.
inline QImage ImageView(TBitmap& Bitmap)
{
    return QImage(reinterpret_cast<uchar*>(Bitmap.Bits()), Bitmap.Width(), Bitmap.Height(),
                  qsizetype(Bitmap.Width()) * 4, QImage::Format_RGB32);
}
inline QImage ImageView(const TBitmap& Bitmap)
{
    return QImage(reinterpret_cast<const uchar*>(Bitmap.Bits()), Bitmap.Width(), Bitmap.Height(),
                  qsizetype(Bitmap.Width()) * 4, QImage::Format_RGB32);
}

// A smoothly scaled copy of part of a bitmap, for pictures drawn at another size.
std::unique_ptr<TBitmap> ScaleSmoothly(const TBitmap& Source, const TRect& From, int Width, int Height);

// The font families a stored layout names, mapped to fonts that fontconfig finds here.
QFont ToQFont(const TFont& Font);
