// PageOutput.cpp: a page as a PDF file through the toolkit's PDF writer, or as a PNG picture,
// each made whole in memory and then written whole or not at all.
#include "platform/widgets/PageOutput.h"

#include <cmath>

#include <QBuffer>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/core/Identifiers.h"
#include "platform/graphics/QtBridge_p.h"
#include "platform/graphics/VectorCanvas_p.h"
#include "platform/system/WholeFile.h"

namespace {

constexpr double UnitsPerInch = 96.0;

// A file name is bytes as the system takes them, not always valid UTF-8: only its ASCII
// extension is compared.
bool EndsWith(const std::string& FileName, std::string_view Suffix)
{
    return FileName.size() >= Suffix.size() &&
           SameTextIgnoringCase(std::string_view(FileName).substr(FileName.size() - Suffix.size()), Suffix);
}

// The drawing is made in memory, so nothing reaches the disk until it is whole.
[[noreturn]] void Fail(const std::string& FileName, const char* What)
{
    throw EPageWriteError("Cannot write " + FileName + ": the " + What + " could not be drawn");
}

QByteArray PdfBytes(const std::string& FileName, const TPageDocument& Document, TPageSize Page,
                    const TPageDrawing& Draw)
{
    QByteArray Bytes;
    QBuffer File(&Bytes);
    File.open(QIODevice::WriteOnly);
    QPdfWriter Writer(&File);
    Writer.setResolution(int(UnitsPerInch));
    // Named A4 or Letter where the size is one of those, so printing the file picks that paper.
    const QSizeF Inches(Page.Width / UnitsPerInch, Page.Height / UnitsPerInch);
    Writer.setPageSize(QPageSize(Inches, QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
    Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    Writer.setTitle(ToQString(Document.Title));
    Writer.setCreator(ToQString(Document.Creator));
    QPainter Painter;
    if (!Painter.begin(&Writer))
        Fail(FileName, "PDF document");
    {
        TVectorCanvas Canvas(std::make_unique<TVectorCanvas::TPainter>(TVectorCanvas::TPainter{Painter}));
        Draw(Canvas, Page);
    }
    if (!Painter.end())
        Fail(FileName, "PDF document");
    return Bytes;
}

QByteArray PngBytes(const std::string& FileName, TPageSize Page, const TPageDrawing& Draw)
{
    // The one page-sized picture (about 35 MB for A4 or Letter): the drawing is rasterised
    // straight into it at the printing resolution, and the encoder reads it where it lies.
    constexpr double Ratio = PngPixelsPerInch / UnitsPerInch;
    TBitmap Picture(ToDevice(Page.Width, Ratio), ToDevice(Page.Height, Ratio), clWhite);
    Picture.SetPixelRatio(Ratio);
    Draw(*Picture.Canvas(), Page);
    QImage View = ImageView(Picture);
    // The file's pHYs chunk counts pixels per metre.
    const int PerMetre = int(std::lround(PngPixelsPerInch / 0.0254));
    View.setDotsPerMeterX(PerMetre);
    View.setDotsPerMeterY(PerMetre);
    QByteArray Bytes;
    QBuffer File(&Bytes);
    File.open(QIODevice::WriteOnly);
    if (!View.save(&File, "PNG"))
        Fail(FileName, "PNG picture");
    return Bytes;
}

}  // namespace

TPageSize LocalePageSize()
{
    const bool Letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    const QSizeF Inches = QPageSize(Letter ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Inch);
    return {int(std::lround(Inches.width() * UnitsPerInch)), int(std::lround(Inches.height() * UnitsPerInch))};
}

bool PageFileFormat(const std::string& FileName, TPageFileFormat& Format)
{
    if (EndsWith(FileName, ".pdf"))
        Format = pfPdf;
    else if (EndsWith(FileName, ".png"))
        Format = pfPng;
    else
        return false;
    return true;
}

void WritePageFile(const std::string& FileName, const TPageDocument& Document, TPageSize Page,
                   const TPageDrawing& Draw)
{
    TPageFileFormat Format = pfPdf;
    if (!PageFileFormat(FileName, Format))
        throw EPageWriteError("Cannot write " + FileName + ": only .pdf and .png files can be written");
    WritePageFile(FileName, Format, Document, Page, Draw);
}

void WritePageFile(const std::string& FileName, TPageFileFormat Format, const TPageDocument& Document, TPageSize Page,
                   const TPageDrawing& Draw)
{
    const QByteArray Bytes =
        Format == pfPdf ? PdfBytes(FileName, Document, Page, Draw) : PngBytes(FileName, Page, Draw);
    try {
        WriteWholeFile(FileName, std::string_view(Bytes.constData(), std::size_t(Bytes.size())));
    } catch (const EFileWriteError& Error) {
        throw EPageWriteError(Error.what());
    }
}
