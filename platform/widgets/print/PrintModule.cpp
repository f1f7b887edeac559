// PrintModule.cpp: the printing module: the standard print dialog and the page on the chosen
// printer, the only code of the program that needs the toolkit's print support.
#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/widgets/PrintModule_p.h"

namespace {

constexpr double UnitsPerInch = 96.0;

}  // namespace

extern "C" TPrintOutcome PrintPageThroughDialog(const TPrintJob& Job, QString& PrinterName)
{
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setDocName(Job.DocumentName);
    // The drawing keeps margins of its own, wider than a printer's unprintable edge.
    Printer.setFullPage(true);
    if (Job.PdfFile.isEmpty()) {
        QPrintDialog Dialog(&Printer, QApplication::activeWindow());
        if (Dialog.exec() != QDialog::Accepted)
            return poCancelled;
    } else {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(Job.PdfFile);
    }
    PrinterName = Printer.printerName();
    QPainter Painter;
    if (!Painter.begin(&Printer))
        return poFailed;
    const double Scale = Printer.resolution() / UnitsPerInch;
    Painter.scale(Scale, Scale);
    const QSizeF Paper = Printer.pageLayout().fullRect(QPageLayout::Inch).size();
    Job.Draw(Painter, TPageSize{int(Paper.width() * UnitsPerInch), int(Paper.height() * UnitsPerInch)});
    return Painter.end() ? poPrinted : poFailed;
}
