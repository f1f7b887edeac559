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

// The toolkit's own dialog, the one of Linux and the other Unix desktops, would propose a file
// named by the document's title (a ':' or '/' in it included), and outside X11 only a folder; a
// printer's output file is proposed instead. Naming a PDF file turns the printer into one, so
// the printer chosen first (the default) is taken again: the file waits in the dialog until the
// technician picks "Print to File". The system dialogs elsewhere ask for a file themselves.
void ProposeFile([[maybe_unused]] QPrinter& Printer, [[maybe_unused]] const std::string& File)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (File.empty())
        return;
    Printer.setOutputFileName(QFile::decodeName(File.c_str()));
    Printer.setOutputFormat(QPrinter::NativeFormat);
#endif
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
        ProposeFile(Printer, Job.ProposedFile);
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
