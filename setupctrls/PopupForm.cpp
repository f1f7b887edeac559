// PopupForm.cpp: the popup's activation and pointer-exit handling.
#include "setupctrls/PopupForm.h"

#include "setupctrls/BoardHighlight.h"

TPopupForm::TPopupForm(TComponent* AOwner) : TForm(AOwner) {}

void TPopupForm::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_ACTIVATE:
        if (FHighlight != nullptr)
            FHighlight->SetPopupActive((Message.WParam & 0xFFFF) != WA_INACTIVE, true);
        Message.Result = 0;
        return;
    case CM_MOUSELEAVE:
        // Left and top edges belong to the window, right and bottom edges do not.
        if (FCloseOnLeave && !BoundsRect().Contains(Screen->CursorPos())) {
            Close();
            return;
        }
        break;
    default: break;
    }
    TForm::WndProc(Message);
}
