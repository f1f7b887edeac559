// FileDialogs.cpp: the toolkit's save dialog (the desktop's own where it has one), the
// documents folder and the computer's name.
#include "platform/widgets/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>

#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/DialogOwner_p.h"

namespace {

TSaveDialogResponder& Responder()
{
    static TSaveDialogResponder Current;
    return Current;
}

QString FilterText(const TFileFilter& Filter)
{
    return ToQString(Filter.Name + " (" + Filter.Pattern + ")");
}

}  // namespace

void SetSaveDialogResponder(TSaveDialogResponder Value)
{
    Responder() = std::move(Value);
}

TSaveDialogAnswer ExecuteSaveDialog(const TSaveDialogRequest& Request)
{
    const TDialogOwner Owner;
    if (Responder())
        return Responder()(Request);
    QStringList Filters;
    for (const TFileFilter& Filter : Request.Filters)
        Filters << FilterText(Filter);
    QString Selected = Filters.value(0);
    const QString Chosen = QFileDialog::getSaveFileName(Owner.Window(), ToQString(Request.Caption),
                                                        FromFileName(Request.FileName), Filters.join(";;"), &Selected);
    return {ToFileName(Chosen), int(std::max<qsizetype>(0, Filters.indexOf(Selected)))};
}

std::string DocumentsFolder()
{
    // The system names a documents folder even where none was ever made; a dialog pointed at a
    // missing folder would open in the current one instead.
    const QString Folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return ToFileName(!Folder.isEmpty() && QDir(Folder).exists() ? Folder : QDir::homePath());
}

std::string ComputerName()
{
    return FromQString(QSysInfo::machineHostName());
}
