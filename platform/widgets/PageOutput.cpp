// PageOutput.cpp: a page as a PDF file through the toolkit's PDF writer, or as a PNG picture,
// each through a save file that becomes the named file only once it is complete.
#include "platform/widgets/PageOutput.h"

#include <cmath>

#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "platform/graphics/QtBridge_p.h"
#include "platform/graphics/VectorCanvas_p.h"

namespace {

constexpr double UnitsPerInch = 96.0;

bool EndsWith(const std::string& Text, const char* Suffix)
{
    const QString Name = ToQString(Text);
    return Name.endsWith(QLatin1String(Suffix), Qt::CaseInsensitive);
}

[[noreturn]] void Fail(const std::string& FileName, const QString& Reason)
{
    throw EPageWriteError("Cannot write " + FileName + ": " + FromQString(Reason));
}

void WritePdf(QSaveFile& File, const std::string& FileName, const std::string& Title, TPageSize Page,
              const TPageDrawing& Draw)
{
    QPdfWriter Writer(&File);
    Writer.setResolution(int(UnitsPerInch));
    // Named A4 or Letter where the size is one of those, so printing the file picks that paper.
    const QSizeF Inches(Page.Width / UnitsPerInch, Page.Height / UnitsPerInch);
    Writer.setPageSize(QPageSize(Inches, QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
    Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    Writer.setTitle(ToQString(Title));
    Writer.setCreator(ToQString(Title));
    QPainter Painter;
    if (!Painter.begin(&Writer))
        Fail(FileName, File.errorString());
    {
        TVectorCanvas Canvas(std::make_unique<TVectorCanvas::TPainter>(TVectorCanvas::TPainter{Painter}));
        Draw(Canvas, Page);
    }
    if (!Painter.end())
        Fail(FileName, File.errorString());
}

void WritePng(QSaveFile& File, const std::string& FileName, TPageSize Page, const TPageDrawing& Draw)
{
    TBitmap Picture(Page.Width, Page.Height, clWhite);
    Draw(*Picture.Canvas(), Page);
    if (!ImageView(Picture).save(&File, "PNG"))
        Fail(FileName, File.errorString());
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

void WritePageFile(const std::string& FileName, const std::string& Title, TPageSize Page, const TPageDrawing& Draw)
{
    TPageFileFormat Format = pfPdf;
    if (!PageFileFormat(FileName, Format))
        throw EPageWriteError("Cannot write " + FileName + ": only .pdf and .png files can be written");
    // An unfinished save file is removed when it goes, whatever ended the drawing.
    QSaveFile File(ToQString(FileName));
    if (!File.open(QIODevice::WriteOnly))
        Fail(FileName, File.errorString());
    if (Format == pfPdf)
        WritePdf(File, FileName, Title, Page, Draw);
    else
        WritePng(File, FileName, Page, Draw);
    if (!File.commit())
        Fail(FileName, File.errorString());
}
