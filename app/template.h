// template.h: the main window of the KT-VARNE settings program. Its components and their
// stored values come from the embedded layout template.layout; this class adds the handlers.
#pragma once

#include "platform/Forms.h"
#include "platform/Menus.h"
#include "setupctrls/BoardImage.h"

class TMainForm : public TForm {
    CLASS_NAME(TMainForm)
public:
    // Builds the window from its stored layout; OnCreate has run when this returns.
    explicit TMainForm(TComponent* AOwner);

    std::vector<TMethodEntry> PublishedMethods() override;
    std::vector<TFieldEntry> PublishedFields() override;

    TBoardImage* BoardImage1{nullptr};
    TMainMenu* MainMenu1{nullptr};
    TMenuItem* File1{nullptr};
    TMenuItem* Exit2{nullptr};
    TMenuItem* Help1{nullptr};
    TMenuItem* Howtousethisprogram1{nullptr};
    TMenuItem* TechnicalSupport1{nullptr};

    void Exit2Click(TObject* Sender);
};

extern TMainForm* MainForm;
