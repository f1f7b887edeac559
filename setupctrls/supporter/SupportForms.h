// SupportForms.h: the windows the setup supporter builds in code at the first idle moment: the
// help window with its guided-tour Start button, the technical-support window and the
// installed-cards window. None has a stored layout; each is built once, then hidden and shown.
#pragma once

#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"

class TRichEdit;

// Explains the highlight circles; Start (also Enter and Esc) hides it and begins the tour.
class THelpForm : public TForm {
    CLASS_NAME(THelpForm)
public:
    explicit THelpForm(TComponent* AOwner) : TForm(AOwner) {}

    TRichEdit* HelpRich{nullptr};
    TLabel* HelpLabel{nullptr};
    TButton* StartButton{nullptr};

    // Hides the window and sends the tour message to the first board picture among the main
    // window's direct children, if there is one.
    void StartButtonClick(TObject* Sender);
};

// How to reach the maker's support.
class TTechForm : public TForm {
    CLASS_NAME(TTechForm)
public:
    explicit TTechForm(TComponent* AOwner) : TForm(AOwner) {}

    TMemo* TechMemo{nullptr};
    TButton* CloseButton{nullptr};
};

// The cards the driver library reports, one line each.
class TPCIForm : public TForm {
    CLASS_NAME(TPCIForm)
public:
    explicit TPCIForm(TComponent* AOwner) : TForm(AOwner) {}

    TMemo* PCIMemo{nullptr};
    TButton* CloseButton{nullptr};
};
