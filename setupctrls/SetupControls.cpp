// SetupControls.cpp: the setup controls a stored layout may name.
#include "setupctrls/SetupControls.h"

#include "platform/core/Layout.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/controls/RadioPanel.h"
#include "setupctrls/supporter/SetupSupporter.h"
#include "setupctrls/controls/TwoJumper.h"

// A stored layout can name one of these control classes once its line here has run, so call this
// before reading such a layout; a new control class needs its own line.
void RegisterSetupControls()
{
    RegisterComponentClass<TBoardImage>();
    RegisterComponentClass<TBoardHighlight>();
    RegisterComponentClass<TTwoJumper>();
    RegisterComponentClass<TRadioPanel>();
    RegisterComponentClass<TSetupSupporter>();
}
