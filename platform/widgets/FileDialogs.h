// FileDialogs.h: the platform's standard dialog for choosing a file to save, and the seam
// through which tests answer it instead of a person.
#pragma once

#include <functional>
#include <string>
#include <vector>

// One choice of file type: "PDF document" and "*.pdf".
struct TFileFilter {
    std::string Name;
    std::string Pattern;
};

struct TSaveDialogRequest {
    std::string Caption;
    // The proposed file, folder included.
    std::string FileName;
    std::vector<TFileFilter> Filters;
};
// The chosen file, empty when cancelled, and the index of the filter in force.
struct TSaveDialogAnswer {
    std::string FileName;
    int Filter{0};
};
using TSaveDialogResponder = std::function<TSaveDialogAnswer(const TSaveDialogRequest&)>;
// Answers every save dialog with Responder; an empty one shows the real dialog again.
void SetSaveDialogResponder(TSaveDialogResponder Responder);

// Asks where to save, with the active window as the dialog's parent; that window has the
// keyboard focus again once the dialog has closed.
TSaveDialogAnswer ExecuteSaveDialog(const TSaveDialogRequest& Request);
