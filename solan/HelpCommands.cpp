// HelpCommands.cpp: the Help menu's commands, which show the supporter's help and support
// windows again.
#include "solan/SolanForm.h"

void TSolanForm::Howtousethisprogram1Click(TObject*)
{
    SetSup->ShowHelpWindow();
}

void TSolanForm::TechnicalSupport1Click(TObject*)
{
    SetSup->ShowTechWindow();
}
