// StandardClasses.cpp: the platform's controls a stored layout may name.
#include "platform/StandardClasses.h"

#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Layout.h"
#include "platform/Menus.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"

// Hands each class below to RegisterComponentClass, one template call per type, and keeps no state
// of its own. A class without a line here is not registered by this call, so a new control needs
// its own.
void RegisterStandardClasses()
{
    RegisterComponentClass<TPanel>();
    RegisterComponentClass<TLabel>();
    RegisterComponentClass<TEdit>();
    RegisterComponentClass<TComboBox>();
    RegisterComponentClass<TCheckBox>();
    RegisterComponentClass<TButton>();
    RegisterComponentClass<TMemo>();
    RegisterComponentClass<TRichEdit>();
    RegisterComponentClass<TStatusBar>();
    RegisterComponentClass<TMainMenu>();
    RegisterComponentClass<TMenuItem>();
}
