// FileDialogs.cpp: the toolkit's save dialog (the desktop's own where it has one).
#include "platform/widgets/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/DialogOwner_p.h"

namespace {

// Asks where to save through Qt's file dialog, or through a responder function when one is set.
// The responder is a single static shared by all calls, and an empty one means the real dialog.
TSaveDialogResponder& Responder()
{
    static TSaveDialogResponder Current;
    return Current;
}

QString FilterText(const TFileFilter& Filter)
{
    // Qt reads the pattern from the parentheses, as in "PDF document (*.pdf)".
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
    // value(0) gives an empty string when the request has no filters.
    QString Selected = Filters.value(0);
    const QString Chosen = QFileDialog::getSaveFileName(Owner.Window(), ToQString(Request.Caption),
                                                        FromFileName(Request.FileName), Filters.join(";;"), &Selected);
    // A selected filter not found in the list has index -1, which is raised to 0.
    return {ToFileName(Chosen), int(std::max<qsizetype>(0, Filters.indexOf(Selected)))};
}
