// SupportForms.cpp: the help window's Start button, which hands over to the guided tour.
#include "setupctrls/supporter/SupportForms.h"

#include "setupctrls/controls/BoardImage.h"

void THelpForm::StartButtonClick(TObject*)
{
    Hide();
    TCustomForm* MainForm = Application->MainForm();
    if (MainForm == nullptr)
        return;
    // Unlike the exact-class searches of the setup controls, a picture of a derived class counts.
    for (int Index = 0; Index < MainForm->ControlCount(); ++Index) {
        if (auto* Picture = dynamic_cast<TBoardImage*>(MainForm->Controls(Index))) {
            Picture->Perform(WM_STARTTOUR, 0, 0);
            return;
        }
    }
}
