// Printing.h: printing one page through the standard print dialog, and the seam through which
// tests answer that dialog instead of a person.
#pragma once

#include <functional>
#include <string>

#include "platform/widgets/PageOutput.h"

// What the print dialog is asked: the document's name, and the PDF file that printing into a
// file proposes (bytes as the system takes them).
struct TPrintRequest {
    std::string DocumentName;
    std::string FileName;
};
// How it was answered: Accepted starts printing; a responder may name a PDF file to print
// into instead of a printer.
struct TPrintAnswer {
    bool Accepted{false};
    std::string PdfFile;
};
using TPrintDialogResponder = std::function<TPrintAnswer(const TPrintRequest&)>;
// Answers every print dialog with Responder; an empty one shows the real dialog again.
void SetPrintDialogResponder(TPrintDialogResponder Responder);
// Where the printing module is looked for instead of the program's own folders, for programs
// that do not lie beside it (tests); an absolute folder, or empty for the program's own again.
void SetPrintModuleFolder(const std::string& AbsoluteFolder);

// Where a page printed through the dialog went: nowhere when the user cancelled, else onto the
// printer named or into the PDF file named.
struct TPrintedPage {
    bool Printed{false};
    std::string PrinterName;
    std::string FileName;
};

// Asks for a printer with the standard print dialog, then draws the page on the printer's
// printable area, scaled to it (the page size comes from the printer, by default the one the
// locale uses). The dialog's printing into a file proposes FileProposal, a file's full name. The
// window that had the keyboard focus has it again once the dialog has closed. The printer's job
// and a PDF file printed into are named by the document's title and carry its creator. Throws
// EPageWriteError when printing fails or the printing module is missing.
TPrintedPage PrintPage(const TPageDocument& Document, const std::string& FileProposal, const TPageDrawing& Draw);
