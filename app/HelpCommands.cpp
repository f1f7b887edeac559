// HelpCommands.cpp: the main window's hook-up of its setup supporter: the deferred start at the
// first idle moment, and the Help commands that show the supporter's windows again.
#include "app/template.h"

void TMainForm::FormCreate(TObject*)
{
    Application->OnIdle = TIdleEvent(SetSup, &TSetupSupporter::AppIdle);
}

void TMainForm::Howtousethisprogram1Click(TObject*)
{
    SetSup->ShowHelpWindow();
}

void TMainForm::TechnicalSupport1Click(TObject*)
{
    SetSup->ShowTechWindow();
}
