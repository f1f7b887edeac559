// AccessibleProbe.cpp: reads the toolkit's accessible objects of our windows and listens to
// the updates it would send to a screen reader.
#include "platform/testing/AccessibleProbe.h"

#include <QAccessible>
#include <QWidget>

#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/Accessible_p.h"
#include "platform/widgets/NativeWindow_p.h"

namespace {

// Turns the toolkit's accessible objects into plain values that a test can compare. Reading starts
// from a control's native window or its client widget, and ViewOf copies what the object says at
// that moment, so a view does not follow later changes. Listening runs the other way: a living
// TAccessibleStateLog hooks Record into the platform's updates, and Record finds that log through
// CurrentLog and adds names to it.
std::string RoleName(QAccessible::Role Role)
{
    switch (Role) {
    case QAccessible::Button: return "button";
    case QAccessible::CheckBox: return "check box";
    case QAccessible::StaticText: return "static text";
    case QAccessible::EditableText: return "editable text";
    case QAccessible::ComboBox: return "combo box";
    case QAccessible::Client: return "client";
    case QAccessible::Pane: return "pane";
    case QAccessible::StatusBar: return "status bar";
    case QAccessible::List: return "list";
    case QAccessible::ListItem: return "list item";
    default: return "role " + std::to_string(int(Role));
    }
}

TAccessibleView ViewOf(QAccessibleInterface* Object)
{
    // A null object gives the empty view, so callers need not check what the toolkit hands them.
    TAccessibleView View;
    if (Object == nullptr)
        return View;
    View.Name = FromQString(Object->text(QAccessible::Name));
    View.Description = FromQString(Object->text(QAccessible::Description));
    View.Role = RoleName(Object->role());
    const QAccessible::State State = Object->state();
    View.Checkable = State.checkable;
    View.Checked = State.checked;
    View.Invisible = State.invisible;
    if (QAccessibleActionInterface* Actions = Object->actionInterface())
        for (const QString& Action : Actions->actionNames())
            View.Actions.push_back(FromQString(Action));
    return View;
}

// Children are looked up from the client widget, while AccessibleView reads the control's outer
// window. Null when the control has no native window.
QAccessibleInterface* ClientObject(const TWinControl* Control)
{
    return Control->Native() != nullptr ? QAccessible::queryAccessibleInterface(Control->Native()->Client) : nullptr;
}

// Record is static and gets only the event, so the living log is kept here; null while there is
// none.
TAccessibleStateLog* CurrentLog = nullptr;

}  // namespace

// The header names this struct as a friend, hence its place outside the unnamed namespace: a type
// in there would be a different one, without access to the private lists.
struct TAccessibleStateLogAccess {
    static void Record(QAccessibleEvent* Event)
    {
        if (CurrentLog == nullptr || Event->accessibleInterface() == nullptr)
            return;
        if (Event->type() == QAccessible::NameChanged)
            CurrentLog->FNameChanges.push_back(FromQString(Event->accessibleInterface()->text(QAccessible::Name)));
        if (Event->type() != QAccessible::StateChanged)
            return;
        auto* Change = static_cast<QAccessibleStateChangeEvent*>(Event);
        // The event tells which states changed, not their new values, so ticking and unticking a
        // box each add its name.
        if (Change->changedStates().checked && Event->accessibleInterface() != nullptr)
            CurrentLog->FCheckedChanges.push_back(FromQString(Event->accessibleInterface()->text(QAccessible::Name)));
    }
};

TAccessibleView AccessibleView(const TWinControl* Control)
{
    return Control->Native() != nullptr ? ViewOf(QAccessible::queryAccessibleInterface(Control->Native()->Window.get()))
                                        : TAccessibleView{};
}

std::vector<TAccessibleView> AccessibleChildren(const TWinControl* Control)
{
    std::vector<TAccessibleView> Children;
    if (QAccessibleInterface* Client = ClientObject(Control))
        for (int Index = 0; Index < Client->childCount(); ++Index)
            Children.push_back(ViewOf(Client->child(Index)));
    return Children;
}

bool DoAccessibleAction(const TWinControl* Control, const std::string& Name, const std::string& Action)
{
    QAccessibleInterface* Client = ClientObject(Control);
    if (Client == nullptr)
        return false;
    // The first child with the name decides: if it lacks the action, a later namesake is not
    // tried.
    for (int Index = 0; Index < Client->childCount(); ++Index) {
        QAccessibleInterface* Child = Client->child(Index);
        if (Child == nullptr || FromQString(Child->text(QAccessible::Name)) != Name)
            continue;
        QAccessibleActionInterface* Actions = Child->actionInterface();
        const QString Wanted = ToQString(Action);
        if (Actions == nullptr || !Actions->actionNames().contains(Wanted))
            return false;
        Actions->doAction(Wanted);
        return true;
    }
    return false;
}

TAccessibleStateLog::TAccessibleStateLog()
{
    // A second log would take over the updates, and its end would cut the first one off too.
    CurrentLog = this;
    SetAccessibleUpdateTap(&TAccessibleStateLogAccess::Record);
}

TAccessibleStateLog::~TAccessibleStateLog()
{
    SetAccessibleUpdateTap(nullptr);
    CurrentLog = nullptr;
}
