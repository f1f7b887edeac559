// Printing.cpp: printing a page through the printing module, loaded from the program's own
// folders the first time a page is printed, and the seam that answers the print dialog in tests.
#include "platform/widgets/Printing.h"

#include <map>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QPainter>

#include "platform/graphics/QtBridge_p.h"
#include "platform/graphics/VectorCanvas_p.h"
#include "platform/widgets/DialogOwner_p.h"
#include "platform/widgets/PrintModule_p.h"

namespace {

TPrintDialogResponder& Responder()
{
    static TPrintDialogResponder Current;
    return Current;
}

std::string& ModuleFolder()
{
    static std::string Folder;
    return Folder;
}

// Installed, the module lies in the program's own folder under the library directory
// (/usr/lib/NAME, or /usr/lib/<architecture>/NAME, for /usr/bin/NAME); in the build tree, in the
// lib folder beside the programs' folders. Both are found from the program's own file, never
// from the current directory or the environment.
QStringList ModuleFolders()
{
    if (!ModuleFolder().empty())
        return {ToQString(ModuleFolder())};
    const QFileInfo Program(QCoreApplication::applicationFilePath());
    const QString Folder = Program.absolutePath();
    return {Folder + "/" INSTALLED_LIBRARIES_FROM_PROGRAM "/" + Program.fileName(), Folder + "/../lib"};
}

TPrintPageExport PrintModule()
{
    // Never unloaded, nor forgotten at exit: the toolkit's print support stays registered once it
    // has been loaded.
    static auto* const Loaded = new std::map<QString, QLibrary*>;
    for (const QString& Folder : ModuleFolders()) {
        const QString File = Folder + '/' + PrintModuleFileName;
        if (!QFileInfo(File).isFile())
            continue;
        QLibrary*& Module = (*Loaded)[File];
        if (Module == nullptr)
            Module = new QLibrary(File);
        if (auto Entry = reinterpret_cast<TPrintPageExport>(Module->resolve(PrintPageExportName)))
            return Entry;
    }
    throw EPageWriteError(std::string("Printing is not available: the printing module ") + PrintModuleFileName +
                          " was not found with the program or could not be loaded.");
}

}  // namespace

void SetPrintDialogResponder(TPrintDialogResponder Value)
{
    Responder() = std::move(Value);
}

void SetPrintModuleFolder(const std::string& AbsoluteFolder)
{
    ModuleFolder() = AbsoluteFolder;
}

TPrintedPage PrintPage(const TPageDocument& Document, const std::string& FileProposal, const TPageDrawing& Draw)
{
    TPrintJob Job;
    Job.DocumentName = ToQString(Document.Title);
    Job.Creator = ToQString(Document.Creator);
    Job.ProposedFile = FileProposal;
    Job.Draw = [&Draw](QPainter& Painter, TPageSize Page) {
        TVectorCanvas Canvas(std::make_unique<TVectorCanvas::TPainter>(TVectorCanvas::TPainter{Painter}));
        Draw(Canvas, Page);
    };
    const TDialogOwner Owner;
    Job.DialogOwner = Owner.Window();
    if (Responder()) {
        const TPrintAnswer Answer = Responder()(TPrintRequest{Document.Title, FileProposal});
        if (!Answer.Accepted)
            return {};
        Job.PdfFile = Answer.PdfFile;
    }
    QString PrinterName;
    switch (PrintModule()(Job, PrinterName)) {
    case poCancelled: return {};
    case poPrinted: return {true, FromQString(PrinterName), ""};
    case poToFile:
        WritePageFile(Job.ChosenFile, pfPdf, Document, Job.ChosenPaper, Draw);
        return {true, "", Job.ChosenFile};
    case poFailed: break;
    }
    throw EPageWriteError("Cannot print on " + FromQString(PrinterName));
}
