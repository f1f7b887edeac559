// HelpCommands.cpp: the main window's hook-up of its setup supporter: the deferred start at the
// first idle moment, and the Help commands that show the supporter's windows again.
#include "app/template.h"

#include "setupctrls/SupportForms.h"

void TMainForm::FormCreate(TObject*)
{
    Application->OnIdle = TIdleEvent(SetSup, &TSetupSupporter::AppIdle);
}

// Before the first idle moment the windows do not exist yet; the commands then do nothing.
void TMainForm::Howtousethisprogram1Click(TObject*)
{
    if (SetSup->HelpForm != nullptr)
        SetSup->HelpForm->Show();
}

void TMainForm::TechnicalSupport1Click(TObject*)
{
    if (SetSup->TechForm != nullptr)
        SetSup->TechForm->Show();
}
