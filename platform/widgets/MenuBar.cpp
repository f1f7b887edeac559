// MenuBar.cpp: the translation of a menu tree into the toolkit's menu bar and menus. The form
// rebuilds its bar with it whenever its menu changes.
#include "platform/widgets/MenuBar_p.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "platform/graphics/QtBridge_p.h"
#include "platform/widgets/ExceptionGuard_p.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"

namespace {

// Adds an action or submenu to Target for each visible sub-item of Parent, recursively: "-" is
// a separator, an item with sub-items a submenu.
void AddMenuItems(QWidget* Target, TCustomForm* Form, TMenuItem* Parent);

bool InTree(const TMenuItem* Root, const TMenuItem* Item)
{
    if (Root == Item)
        return true;
    for (int Index = 0; Index < Root->Count(); ++Index)
        if (InTree(Root->Items(Index), Item))
            return true;
    return false;
}

void AddMenuItems(QWidget* Target, TCustomForm* Form, TMenuItem* Parent)
{
    for (int Index = 0; Index < Parent->Count(); ++Index) {
        TMenuItem* Item = Parent->Items(Index);
        if (!Item->Visible())
            continue;
        QString Caption = ToQString(Item->Caption());
        if (Item->Caption() == "-") {
            if (auto* Menu = qobject_cast<QMenu*>(Target))
                Menu->addSeparator();
            continue;
        }
        QAction* Action = nullptr;
        if (Item->Count() > 0) {
            auto* SubMenu = new QMenu(Caption, Target);
            AddMenuItems(SubMenu, Form, Item);
            Action = SubMenu->menuAction();
        } else {
            Action = new QAction(Caption, Target);
            Action->setCheckable(Item->Checked());
            Action->setChecked(Item->Checked());
            Action->setShortcut(QKeySequence(ToQString(Item->ShortCut()), QKeySequence::PortableText));
            // An item destroyed since the bar was built leaves the tree; its stale action does nothing.
            QObject::connect(Action, &QAction::triggered, Action, [Form, Item] {
                Guarded([Form, Item] {
                    if (Form->Menu() != nullptr && InTree(Form->Menu()->Items(), Item))
                        Item->Click();
                });
            });
        }
        Action->setEnabled(Item->Enabled());
        Action->setObjectName(ToQString(Item->Name()));
        Target->addAction(Action);
    }
}

// The enabled item under Parent whose shortcut is Pressed, or nullptr.
QAction* ItemWithShortcut(const QWidget* Parent, const QKeySequence& Pressed)
{
    for (QAction* Action : Parent->actions()) {
        if (!Action->isEnabled() || !Action->isVisible())
            continue;
        if (QMenu* Menu = Action->menu()) {
            if (QAction* Found = ItemWithShortcut(Menu, Pressed))
                return Found;
        } else if (!Action->shortcut().isEmpty() && Action->shortcut().matches(Pressed) == QKeySequence::ExactMatch) {
            return Action;
        }
    }
    return nullptr;
}

}  // namespace

bool OfferToMenuBar(QMenuBar* Bar, const QKeyEvent* Event)
{
    if (Bar == nullptr || !Bar->isVisibleTo(Bar->window()) || !Bar->window()->isVisible() || !Bar->isEnabled())
        return false;
    const QKeySequence Pressed(Event->keyCombination());
    if (QAction* Item = ItemWithShortcut(Bar, Pressed)) {
        Item->trigger();
        return true;
    }
    if ((Event->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return false;
    for (QAction* Action : Bar->actions())
        if (Action->menu() != nullptr && Action->isEnabled() && Action->isVisible() &&
            QKeySequence::mnemonic(Action->text()) == Pressed) {
            Bar->setActiveAction(Action);
            return true;
        }
    return false;
}

void FillNativeMenuBar(QMenuBar* Bar, TCustomForm* Form, TMenuItem* Root)
{
    for (QAction* Action : Bar->actions()) {
        Bar->removeAction(Action);
        Action->deleteLater();
    }
    for (QObject* Child : Bar->children())
        if (qobject_cast<QMenu*>(Child))
            Child->deleteLater();
    const bool HasItems = Root != nullptr && Root->Count() > 0;
    if (HasItems)
        AddMenuItems(Bar, Form, Root);
    Bar->setVisible(HasItems);
}
