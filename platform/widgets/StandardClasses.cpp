// StandardClasses.cpp: the platform's controls a stored layout may name.
#include "platform/widgets/StandardClasses.h"

#include "platform/core/Layout.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/RichEdit.h"
#include "platform/widgets/StdCtrls.h"

// Enters the toolkit's ready-made controls in the layout reader's set of classes, one call per
// type with the class given only as a template argument, so a further control needs its own line
// here.
void RegisterStandardClasses()
{
    RegisterComponentClass<TPanel>();
    RegisterComponentClass<TLabel>();
    RegisterComponentClass<TEdit>();
    RegisterComponentClass<TComboBox>();
    RegisterComponentClass<TCheckBox>();
    RegisterComponentClass<TButton>();
    RegisterComponentClass<TListBox>();
    RegisterComponentClass<TMemo>();
    RegisterComponentClass<TRichEdit>();
    RegisterComponentClass<TStatusBar>();
    RegisterComponentClass<TMainMenu>();
    // Menu entries have a class of their own, which the line for the menu does not name.
    RegisterComponentClass<TMenuItem>();
}
