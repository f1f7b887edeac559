// AccessibleProbe.h: what assistive technology sees of the program, read through the
// toolkit's own accessibility interface, as a screen reader reads it.
#pragma once

#include <string>
#include <vector>

#include "platform/widgets/Controls.h"

struct TAccessibleView {
    std::string Name;
    std::string Description;
    // "button", "check box", "static text", "editable text", "combo box", "list", "list item",
    // "client", ... as the toolkit's role, or "role N" for others.
    std::string Role;
    bool Checkable{false};
    bool Checked{false};
    bool Invisible{false};
    std::vector<std::string> Actions;
};

// A windowed control's own object.
TAccessibleView AccessibleView(const TWinControl* Control);
// The objects inside a windowed control's client area, in the toolkit's order: its native
// children, then its drawn ones.
std::vector<TAccessibleView> AccessibleChildren(const TWinControl* Control);
// Runs an action ("Press", "Toggle") of the child of Control with that name, as a screen
// reader does; false when no child has that name and action.
bool DoAccessibleAction(const TWinControl* Control, const std::string& Name, const std::string& Action);

// While it lives, records the objects whose checked state the platform reports to the
// toolkit as changed, by name, in order, and the new names it reports. One at a time.
class TAccessibleStateLog {
public:
    TAccessibleStateLog();
    ~TAccessibleStateLog();
    TAccessibleStateLog(const TAccessibleStateLog&) = delete;
    TAccessibleStateLog& operator=(const TAccessibleStateLog&) = delete;

    const std::vector<std::string>& CheckedChanges() const { return FCheckedChanges; }
    const std::vector<std::string>& NameChanges() const { return FNameChanges; }
    void Clear()
    {
        FCheckedChanges.clear();
        FNameChanges.clear();
    }

private:
    friend struct TAccessibleStateLogAccess;
    std::vector<std::string> FCheckedChanges;
    std::vector<std::string> FNameChanges;
};
