// SupporterBuild.cpp: what the supporter builds at the first idle moment: the title header of
// the main window, the help window with its rich text, the technical-support window and, when
// a card-text provider is assigned, the installed-cards window and its File menu entry.
#include <cmath>

#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/RichEdit.h"
#include "platform/widgets/StdCtrls.h"
#include "setupctrls/controls/PopupForm.h"
#include "setupctrls/supporter/ClearOfCircles.h"
#include "setupctrls/supporter/HelpText.h"
#include "setupctrls/supporter/SetupSupporter.h"
#include "setupctrls/supporter/SupportForms.h"

namespace {

constexpr TColor HelpBackground = 0xDDDDDD;

template <class T>
T* NewNamed(TComponent* Owner, const std::string& Name)
{
    auto* Component = new T(Owner);
    try {
        Component->SetName(Name);
    } catch (...) {
        delete Component;
        throw;
    }
    return Component;
}

template <class T>
T* NewChild(TWinControl* Parent, const std::string& Name, TRect Bounds)
{
    T* Control = NewNamed<T>(Parent, Name);
    Control->SetParent(Parent);
    Control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    return Control;
}

// One change, so that an auto-sizing label measures its text once, in the final font: each
// face and size it was measured in on the way there was loaded for nothing.
void SetFont(TFont* Font, const std::string& Name, int Size, TFontStyles Style)
{
    TFont Wanted;
    Wanted.Assign(Font);
    Wanted.SetName(Name);
    Wanted.SetSize(Size);
    Wanted.SetStyle(Style);
    Font->Assign(&Wanted);
}

// Switching the framework's auto-size on and off fits a window once to its controls.
void FitToControls(TCustomForm* Form)
{
    Form->SetAutoSize(true);
    Form->SetAutoSize(false);
}

// A Close button centred below the memo, answering Esc, first in the tab order.
TButton* NewCloseButton(TCustomForm* Form, int Left, TSetupSupporter* Supporter)
{
    auto* Button = NewChild<TButton>(Form, "CloseButton", Bounds(Left, 105, 73, 25));
    Button->SetCaption(CloseCaption);
    Button->SetCancel(true);
    Button->SetTabOrder(0);
    Button->OnClick = TNotifyEvent(Supporter, &TSetupSupporter::HideParentWindow);
    return Button;
}

}  // namespace

double HelpScaleFactor(int ScreenWidth, int ScreenHeight)
{
    return std::max(1.0, std::min(ScreenHeight / 450.0, ScreenWidth / 800.0));
}

void TSetupSupporter::BuildWindows()
{
    if (Designing())
        return;
    TCustomForm* MainForm = Application->MainForm();
    if (MainForm == nullptr)
        return;
    const std::string Name = CardName();
    FBuiltName = Name;
    BuildHeader();
    BuildHelpWindow(Name);
    BuildTechWindow();
    // With a provider, the title waits for the driver library's answer about the cards.
    if (OnGetCardString.Assigned())
        BuildCardsPart(Name);
    else
        ShowTitle(true);
    FHelpPending = true;
    UpdateTimer();
}

void TSetupSupporter::BuildHeader()
{
    TCustomForm* MainForm = Application->MainForm();
    HeaderLabel = NewNamed<TLabel>(MainForm, "HeaderLabel");
    HeaderLabel->SetParent(MainForm);
    HeaderLabel->SetAlign(alTop);
    HeaderLabel->SetAlignment(taCenter);
    SetFont(HeaderLabel->Font(), "Tahoma", 18, fsBold);
    HeaderLabel->Font()->SetColor(clBlack);
}

void TSetupSupporter::BuildHelpWindow(const std::string& Name)
{
    HelpForm = NewNamed<THelpForm>(Application->MainForm(), "HelpForm");
    HelpForm->SetCaption("Instructions for Settings utility");
    HelpForm->SetFormStyle(fsStayOnTop);
    HelpForm->SetPosition(poMainFormCenter);

    TLabel* Label = HelpForm->HelpLabel = NewNamed<TLabel>(HelpForm, "HelpLabel");
    Label->SetParent(HelpForm);
    Label->SetAlign(alTop);
    Label->SetAlignment(taCenter);
    Label->SetCaption("How to use this program");
    SetFont(Label->Font(), "Verdana", 12, fsBold);

    TRichEdit* Rich = HelpForm->HelpRich = NewChild<TRichEdit>(HelpForm, "HelpRich", Bounds(0, 24, 305, 73));
    Rich->SetReadOnly(true);
    Rich->SetScrollBars(ssVertical);
    Rich->SetColor(HelpBackground);
    // No label names the text box to a screen reader, so it is named after its window.
    Rich->SetAccessibleName(HelpForm->Caption());
    Rich->LoadRichText(BuildHelpText({FCompanyName, Name, FbSeries, FMultiPort, OnGetCardString.Assigned()}));

    TButton* Start = HelpForm->StartButton = NewChild<TButton>(HelpForm, "StartButton", Bounds(0, 105, 173, 25));
    Start->SetCaption("Start");
    Start->SetDefault(true);
    Start->SetCancel(true);
    Start->SetTabOrder(0);
    Start->OnClick = TNotifyEvent(HelpForm, &THelpForm::StartButtonClick);

    HelpForm->SetClientWidth(Rich->Width());
    FitToControls(HelpForm);
    HelpForm->SetClientHeight(HelpForm->ClientHeight() + 8);
    Rich->SetAnchors(akLeft | akTop | akRight | akBottom);
    Start->SetLeft((HelpForm->ClientWidth() - Start->Width()) / 2);
    Start->SetAnchors(akBottom);
    // On a larger screen the window grows, and the text box with it; the fonts keep their size.
    // The screen is the one it opens on, the main window's, whichever screen is the primary one.
    const TCustomForm* MainForm = Application->MainForm();
    const TRect Area = Screen->WorkAreaAt(
        {MainForm->Left() + MainForm->Width() / 2, MainForm->Top() + MainForm->Height() / 2});
    const double Factor = HelpScaleFactor(Area.Width(), Area.Height());
    HelpForm->SetClientWidth(int(std::nearbyint(HelpForm->ClientWidth() * Factor)));
    HelpForm->SetClientHeight(int(std::nearbyint(HelpForm->ClientHeight() * Factor)));
}

void TSetupSupporter::BuildTechWindow()
{
    TechForm = NewNamed<TTechForm>(Application->MainForm(), "TechForm");
    TechForm->SetCaption("Technical Support");
    TechForm->SetFormStyle(fsStayOnTop);
    TechForm->SetPosition(poDefaultPosOnly);

    TMemo* Memo = TechForm->TechMemo = NewChild<TMemo>(TechForm, "TechMemo", Bounds(8, 8, 305, 89));
    Memo->SetReadOnly(true);
    Memo->SetScrollBars(ssVertical);
    Memo->SetLines(TStrings{
        "There are several ways to get technical support. First and fastest is to skim the relevant sections of "
        "the manual. However, some questions require personal assistance, and " +
            FCompanyName + " stands ready to provide that help. You can call us " + FCallHow +
            " for any of your product questions.",
        "",
        "In order to provide the best and fastest support possible, we ask that you be at your computer when you "
        "call, and have the " +
            FCompanyName + " product manual and Kelpiro CD at hand."});

    TButton* Close = TechForm->CloseButton = NewCloseButton(TechForm, 165, this);
    FitToControls(TechForm);
    Memo->SetAnchors(akLeft | akTop | akRight | akBottom);
    Close->SetLeft((TechForm->ClientWidth() - Close->Width()) / 2);
    Close->SetAnchors(akBottom);
}

void TSetupSupporter::BuildCardsPart(const std::string& Name)
{
    TCustomForm* MainForm = Application->MainForm();
    if (TMainMenu* Menu = MainForm->Menu()) {
        for (int Index = 0; Index < Menu->Items()->Count(); ++Index) {
            TMenuItem* File = Menu->Items()->Items(Index);
            if (File->Caption() != "&File")
                continue;
            auto* Entry = NewNamed<TMenuItem>(File, "DisplayPCI");
            Entry->SetCaption("Display " + Name + " Cards Installed");
            Entry->OnClick = TNotifyEvent(this, &TSetupSupporter::ShowCardsWindow);
            File->Insert(0, Entry);
            break;
        }
    }

    PCIForm = NewNamed<TPCIForm>(MainForm, "PCIForm");
    PCIForm->SetCaption(Name + " Cards installed");
    PCIForm->SetFormStyle(fsStayOnTop);
    PCIForm->SetPosition(poDefaultPosOnly);
    // Beside the main window, at its corner: a compositor that placed it itself would centre it
    // where the help window, shown after it, covers it whole.
    PCIForm->SetShownBeside(MainForm);
    PCIForm->SetKeptInFront(true);
    PCIForm->Show();

    TMemo* Memo = PCIForm->PCIMemo = NewChild<TMemo>(PCIForm, "PCIMemo", Bounds(8, 8, 305, 89));
    SetFont(Memo->Font(), "Tahoma", 10, fsBold);
    Memo->SetReadOnly(true);
    Memo->SetScrollBars(ssVertical);
    // Centred on the outer width as it stands before the window is fitted, and left there.
    PCIForm->CloseButton = NewCloseButton(PCIForm, (PCIForm->Width() - 73) / 2, this);
    FitToControls(PCIForm);
    PlaceClearOfCircles(PCIForm);
    Memo->SetAnchors(akLeft | akTop | akRight | akBottom);
    PCIForm->CloseButton->SetAnchors(akBottom);

    // Binding the library, counting the cards and reading their base addresses are driver
    // calls, any of which may take long or never return: they run on the query's thread, and
    // the ticks take the answer. Until then the window says what it waits for.
    Memo->SetLines(TStrings{"Asking the driver library which cards are installed..."});
    FCardQuery = std::make_unique<TCardQuery>(MaxCards, FDriverTimeout);
}

void TSetupSupporter::ShowTitle(bool Found)
{
    if (Found)
        HeaderLabel->SetCaption(FBuiltName + (FbSeries ? " Series" : "") + " Settings Program");
    else
        HeaderLabel->SetCaption("No " + FBuiltName + (FbSeries ? " Series Card" : "") + " Found");
}
