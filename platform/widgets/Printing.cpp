// Printing.cpp: the standard print dialog and the page drawn on the chosen printer.
#include "platform/widgets/Printing.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/graphics/QtBridge_p.h"
#include "platform/graphics/VectorCanvas_p.h"

namespace {

TPrintDialogResponder& Responder()
{
    static TPrintDialogResponder Current;
    return Current;
}

constexpr double UnitsPerInch = 96.0;

}  // namespace

void SetPrintDialogResponder(TPrintDialogResponder Value)
{
    Responder() = std::move(Value);
}

bool PrintPage(const std::string& DocumentName, const TPageDrawing& Draw)
{
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setDocName(ToQString(DocumentName));
    // The drawing keeps margins of its own, wider than a printer's unprintable edge.
    Printer.setFullPage(true);
    if (Responder()) {
        const TPrintAnswer Answer = Responder()(TPrintRequest{DocumentName});
        if (!Answer.Accepted)
            return false;
        if (!Answer.PdfFile.empty()) {
            Printer.setOutputFormat(QPrinter::PdfFormat);
            Printer.setOutputFileName(ToQString(Answer.PdfFile));
        }
    } else {
        QPrintDialog Dialog(&Printer, QApplication::activeWindow());
        if (Dialog.exec() != QDialog::Accepted)
            return false;
    }
    QPainter Painter;
    if (!Painter.begin(&Printer))
        throw EPageWriteError("Cannot print on " + FromQString(Printer.printerName()));
    const double Scale = Printer.resolution() / UnitsPerInch;
    Painter.scale(Scale, Scale);
    const QSizeF Paper = Printer.pageLayout().fullRect(QPageLayout::Inch).size();
    const TPageSize Page{int(Paper.width() * UnitsPerInch), int(Paper.height() * UnitsPerInch)};
    {
        TVectorCanvas Canvas(std::make_unique<TVectorCanvas::TPainter>(TVectorCanvas::TPainter{Painter}));
        Draw(Canvas, Page);
    }
    if (!Painter.end())
        throw EPageWriteError("Cannot print on " + FromQString(Printer.printerName()));
    return true;
}
