// Register.cpp: the setup controls a stored layout may name.
#include "setupctrls/Register.h"

#include "platform/core/Layout.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/TwoJumper.h"

// Registers the five setup control classes by type, one call each, so that a layout can create
// them by name; it must run before such a layout loads.
void RegisterSetupControls()
{
    RegisterComponentClass<TBoardImage>();
    RegisterComponentClass<TBoardHighlight>();
    RegisterComponentClass<TTwoJumper>();
    RegisterComponentClass<TRadioPanel>();
    RegisterComponentClass<TSetupSupporter>();
}
