// PopupForm.cpp: the popup's activation handling.
#include "setupctrls/controls/PopupForm.h"

#include "setupctrls/controls/BoardHighlight.h"

TPopupForm::TPopupForm(TComponent* AOwner) : TForm(AOwner) {}

void TPopupForm::WndProc(TMessage& Message)
{
    if (Message.Msg != WM_ACTIVATE) {
        TForm::WndProc(Message);
        return;
    }
    // The high word of WParam carries the minimized flag, so only the low word is compared.
    if (FHighlight != nullptr)
        FHighlight->SetPopupActive((Message.WParam & 0xFFFF) != WA_INACTIVE, true);
    Message.Result = 0;
}

void TPopupForm::SetBounds(int Left, int Top, int Width, int Height)
{
    // Asked before the move, while FPlaced still holds the last corner set here: placed at 100,50
    // and dragged to 140,50, the flag turns true and stays so.
    FMovedByUser = MovedByUser();
    TForm::SetBounds(Left, Top, Width, Height);
    FPlaced = {this->Left(), this->Top()};
}

void TPopupForm::SetEscMeansDone(bool Value)
{
    // Without a TButton named DoneButton the call changes nothing.
    if (auto* Done = dynamic_cast<TButton*>(FindComponent("DoneButton")))
        Done->SetCancel(Value);
}
