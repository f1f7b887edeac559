// template.cpp: the main window's handlers.
#include "app/template.h"

#include "platform/Layout.h"
#include "platform/Properties.h"
#include "setupctrls/Register.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner)
{
    RegisterSetupControls();
    ReadLayoutResource(this, "template.layout");
}

std::vector<TMethodEntry> TMainForm::PublishedMethods()
{
    return {
        Method("Exit2Click", this, &TMainForm::Exit2Click),
    };
}

std::vector<TFieldEntry> TMainForm::PublishedFields()
{
    return {
        Field("BoardImage1", BoardImage1),
        Field("MainMenu1", MainMenu1),
        Field("File1", File1),
        Field("Exit2", Exit2),
        Field("Help1", Help1),
        Field("Howtousethisprogram1", Howtousethisprogram1),
        Field("TechnicalSupport1", TechnicalSupport1),
    };
}

void TMainForm::Exit2Click(TObject*)
{
    Close();
}
