// PrintModule.cpp: the printing module: the standard print dialog and the page on the chosen
// printer, the only code of the program that needs the toolkit's print support.
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/widgets/PrintModule_p.h"

namespace {

constexpr double UnitsPerInch = 96.0;

TPageSize PaperOf(const QPrinter& Printer)
{
    const QSizeF Paper = Printer.pageLayout().fullRect(QPageLayout::Inch).size();
    return {int(Paper.width() * UnitsPerInch), int(Paper.height() * UnitsPerInch)};
}

}  // namespace

extern "C" TPrintOutcome PrintPageThroughDialog(TPrintJob& Job, QString& PrinterName)
{
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setDocName(Job.DocumentName);
    Printer.setCreator(Job.Creator);
    // The drawing keeps margins of its own, wider than a printer's unprintable edge.
    Printer.setFullPage(true);
    if (Job.PdfFile.empty()) {
        QPrintDialog Dialog(&Printer, Job.DialogOwner);
        if (Dialog.exec() != QDialog::Accepted)
            return poCancelled;
        Job.ChosenFile = QFile::encodeName(Printer.outputFileName()).toStdString();
    } else {
        Job.ChosenFile = Job.PdfFile;
    }
    if (!Job.ChosenFile.empty()) {
        Job.ChosenPaper = PaperOf(Printer);
        return poToFile;
    }
    PrinterName = Printer.printerName();
    QPainter Painter;
    if (!Painter.begin(&Printer))
        return poFailed;
    const double Scale = Printer.resolution() / UnitsPerInch;
    Painter.scale(Scale, Scale);
    Job.Draw(Painter, PaperOf(Printer));
    return Painter.end() ? poPrinted : poFailed;
}
