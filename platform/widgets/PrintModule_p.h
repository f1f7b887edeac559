// PrintModule_p.h: what the program and its printing module agree on. The toolkit's print
// support comes only with the module, which the program loads the first time it prints, so a
// program that never prints never maps that library.
#pragma once

#include <functional>
#include <string>

#include <QString>

#include "platform/widgets/PageOutput.h"

class QPainter;
class QWidget;

struct TPrintJob {
    QString DocumentName;
    QString Creator;
    // Where the page goes: empty asks for a printer with the standard print dialog; a file name
    // (bytes as the system takes them) prints into that PDF file without asking.
    std::string PdfFile;
    // The file that the dialog's printing into a file proposes (bytes as the system takes them).
    std::string ProposedFile;
    // The window the print dialog belongs to, or nullptr.
    QWidget* DialogOwner{nullptr};
    // Draws the page on a painter whose unit is a 96th of an inch, over the whole paper.
    std::function<void(QPainter& Painter, TPageSize Page)> Draw;
    // Set with poToFile: the PDF file chosen instead of a printer, and the paper's size in page
    // units. The program writes that file itself, whole or not at all, as it saves a page: a
    // printer writing into a file as it goes would leave half a file on a full disk.
    std::string ChosenFile;
    TPageSize ChosenPaper;
};

enum TPrintOutcome : int { poCancelled, poPrinted, poFailed, poToFile };

// The module's one export. On poPrinted, PrinterName names the printer that took the page; on
// poFailed, the one that refused it.
using TPrintPageExport = TPrintOutcome (*)(TPrintJob& Job, QString& PrinterName);
inline constexpr const char* PrintPageExportName = "PrintPageThroughDialog";
inline constexpr const char* PrintModuleFileName = "libkt-settings-printing.so";
