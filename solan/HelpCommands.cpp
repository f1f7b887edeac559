// HelpCommands.cpp: the Help menu's commands, which show the supporter's help and support
// windows again.
#include "solan/SolanForm.h"

#include "setupctrls/SupportForms.h"

// Before the first idle moment the windows do not exist yet; the commands then do nothing.
void TSolanForm::Howtousethisprogram1Click(TObject*)
{
    if (SetSup->HelpForm != nullptr)
        SetSup->HelpForm->Show();
}

void TSolanForm::TechnicalSupport1Click(TObject*)
{
    if (SetSup->TechForm != nullptr)
        SetSup->TechForm->Show();
}
