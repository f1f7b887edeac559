// screenshots: opens the real main windows of both programs headless, points at each highlight
// circle, and saves PNG pictures of what a person would see into the folder given, with each
// program's setup sheet as the PNG file it saves.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <stdlib.h>

#include "app/template.h"
#include "driver/LLMVWDMTesting.h"
#include "platform/system/Library.h"
#include "platform/testing/TestDriver.h"
#include "platform/widgets/Menus.h"
#include "setupctrls/controls/PopupForm.h"
#include "setupctrls/supporter/ResourceStatus.h"
#include "setupctrls/sheet/PlanRecording.h"
#include "setupctrls/supporter/SupportForms.h"
#include "solan/SolanForm.h"

namespace {

// The toolkit's codes of the keys that drop a list down and put it away.
constexpr int KeyF4 = 0x01000033;
constexpr int KeyEscape = 0x01000000;

class TScreenshots {
public:
    explicit TScreenshots(std::string Folder) : FFolder(std::move(Folder)) {}

    void Run()
    {
        FDriver.MovePointer({0, 0});
        TMainForm Form(nullptr);
        Application->SetMainForm(&Form);
        Form.Show();
        FDriver.Pump();
        // The first idle moment builds the header; the help window follows at the next tick.
        FDriver.RunIdle();
        Save(*FDriver.Grab(&Form), "main-window");
        SaveHelpWindows(Form);

        // Each popup alone, then all of them pinned over the main window.
        auto Desktop = FDriver.Grab(&Form);
        TBoardHighlight* Circles[] = {Form.BaseHighlight, Form.IRQHighlight, Form.FilterHighlight,
                                      Form.UpgradeHighlight1};
        for (TBoardHighlight* Circle : Circles) {
            FDriver.PointAtCentre(Circle);
            FDriver.ClickControl(Circle);
            TPopupForm* Popup = PopupOf(Circle);
            if (Popup == nullptr)
                throw Exception("no popup for " + Circle->Name());
            auto Shot = FDriver.Grab(Popup);
            Save(*Shot, "popup-" + Circle->IdentTitle());
            Desktop->Canvas()->BlockCopy(Popup->Left(), Popup->Top(), *Shot, {0, 0, Shot->Width(), Shot->Height()});
        }
        FDriver.MovePointer({0, 0});
        auto Board = FDriver.Grab(&Form);
        Desktop->Canvas()->BlockCopy(0, 0, *Board, {0, 0, Board->Width(), Board->Height()});
        for (TBoardHighlight* Circle : Circles) {
            TPopupForm* Popup = PopupOf(Circle);
            auto Shot = FDriver.Grab(Popup);
            Desktop->Canvas()->BlockCopy(Popup->Left(), Popup->Top(), *Shot, {0, 0, Shot->Width(), Shot->Height()});
        }
        Save(*Desktop, "popups-over-main-window");
        // On a real display the window manager's frames and stacking show too.
        if (TTestDriver::RealDisplay() && !SaveScreenToPng(FFolder + "/desktop.png"))
            throw Exception("cannot write " + FFolder + "/desktop.png");
        // Last, since making the sheet opens every area as a first entry would.
        WriteSheetFile(FFolder + "/setup-sheet.png", Form.SetupSheet());
        SaveSheetThroughMenu(Form);
        Application->SetMainForm(nullptr);
    }

    // The cards window of a board program whose provider describes the cards that the fake
    // driver library reports.
    void RunCards()
    {
        TForm Host(nullptr);
        auto* Menu = new TMainMenu(&Host);
        auto* File = new TMenuItem(&Host);
        File->SetCaption("&File");
        Menu->Items()->Add(File);
        Host.SetMenu(Menu);
        auto* Supporter = new TSetupSupporter(&Host);
        Supporter->SetCompanyName("Marvost");
        Supporter->SetCardNameA("KT-VARNE");
        Supporter->OnGetCardString = TPCIEvent::FromCallable([](TObject*, std::int32_t Card) {
            static const char* const Texts[] = {"KT-VARNE at 300 hex, IRQ 5", "KT-VARNE at 304 hex, IRQ 7",
                                                "KT-VARNE at 3F0 hex, no IRQ"};
            return std::string(Texts[Card % 3]);
        });
        Application->SetMainForm(&Host);
        Host.Show();
        setenv("MVWDM_FAKE_CARDS", "3", 1);
        TDllDirectoryCookie Fakes = AddDllDirectory(MVWDM_FAKE_FULL_DIR);
        Supporter->BuildWindows();
        // The driver library answers on the query's thread; the next tick fills the window.
        Supporter->CardQuery()->WaitAnswered(std::chrono::seconds(10));
        RemoveDllDirectory(Fakes);
        FDriver.ElapseTimers();
        Supporter->HelpForm->Hide();
        Save(*FDriver.Grab(Supporter->PCIForm), "cards-window");
        Application->SetMainForm(nullptr);
    }

    // The KT-SOLAN program on its simulated driver library: its main window and cards window
    // as they appear at start, a popup of each circle kind, and the calibration popup while a
    // run goes on.
    void RunSolan()
    {
        // The cards window above bound the fake library; this program binds its own afresh.
        LLMVWDM::ResetDriverBinding();
        TDllDirectoryCookie Simulated = AddDllDirectory(SOLAN_SIMDRIVER_DIR);
        FDriver.MovePointer({0, 0});
        TSolanForm Form(nullptr);
        Application->SetMainForm(&Form);
        Form.Show();
        FDriver.Pump();
        FDriver.RunIdle();
        // The tick after the driver library's answer fills the cards window and opens the help.
        Form.SetSup->CardQuery()->WaitAnswered(std::chrono::seconds(10));
        FDriver.ElapseTimers();
        Form.SetSup->HelpForm->Hide();
        Save(*FDriver.Grab(&Form), "solan-main-window");
        Save(*FDriver.Grab(Form.SetSup->PCIForm), "solan-cards-window");
        Form.SetSup->PCIForm->Hide();

        for (TBoardHighlight* Circle : {Form.RangeHighlight, Form.OutputsHighlight, Form.CalHighlight0}) {
            FDriver.PointAtCentre(Circle);
            FDriver.ClickControl(Circle);
            TPopupForm* Popup = PopupOf(Circle);
            if (Popup == nullptr)
                throw Exception("no popup for " + Circle->Name());
            Save(*FDriver.Grab(Popup), "solan-popup-" + Circle->IdentTitle());
        }
        // The first pass asks for the readings; the next shows them once they have come.
        FDriver.ClickControl(Form.CalStartButton);
        FDriver.ElapseTimers();
        Form.ChannelReader()->WaitIdle(std::chrono::seconds(10));
        FDriver.ElapseTimers();
        Save(*FDriver.Grab(PopupOf(Form.CalHighlight0)), "solan-calibration-running");
        // The dropped result list is a window of the toolkit's own: only a real screen shows it.
        if (TTestDriver::RealDisplay()) {
            GetParentForm(Form.CalResults)->FocusControl(Form.CalResults);
            FDriver.PressKey(KeyF4);
            SaveScreenToPng(FFolder + "/solan-calibration-results.png");
            FDriver.PressKey(KeyEscape);
        }
        FDriver.ClickControl(Form.CalStartButton);
        Form.ChannelReader()->WaitIdle(std::chrono::seconds(10));
        // With the results of the run above.
        WriteSheetFile(FFolder + "/solan-setup-sheet.png", Form.SetupSheet());
        RemoveDllDirectory(Simulated);
        Application->SetMainForm(nullptr);
    }

    // The sheet of the second board of a stack on a legacy PC/104 CPU board (the tests' fixture):
    // a KT-SOLAN card recorded at 300-31F, then KT-VARNE at 304, which collides with it, in a
    // plan of its own in the folder.
    void RunStack()
    {
        const std::string Plan = FFolder + "/stack-plan";
        std::remove(Plan.c_str());
        SetStackPlanPath(Plan);
        const TPlanChange Recorded =
            RecordStackBoard(Plan, {"KT-SOLAN Settings", "KT-SOLAN 1", 0x300, 0x31F, 0, "2026-12-18 09:30"});
        if (!Recorded.Done)
            throw Exception("cannot record the first board: " + Recorded.Said);
        SetResourceFactsReader([] { return ReadResourceFacts(std::string(RESOURCE_FIXTURES) + "/legacy"); });
        TMainForm Form(nullptr);
        TBoardSettings Settings;
        Settings.Address = 0x304;
        Settings.Irq = 5;
        Form.ApplySettings(Settings);
        TSetupSheet Sheet = Form.SetupSheet();
        const TPlanRecording Recording(Sheet);
        WriteSheetFile(FFolder + "/stack-setup-sheet.png", Sheet);
        SetResourceFactsReader({});
        SetStackPlanPath("");
    }

private:
    // The help window over the main window, as it opens by itself, and the support window.
    void SaveHelpWindows(TMainForm& Form)
    {
        FDriver.ElapseTimers();
        THelpForm* Help = Form.SetSup->HelpForm;
        auto Desktop = FDriver.Grab(&Form);
        auto Shot = FDriver.Grab(Help);
        Save(*Shot, "help-window");
        // Both pictures start at their window's content; the main window's holds its menu bar.
        const TPoint Help0 = Help->ClientToScreen({0, 0}), Client0 = Form.ClientToScreen({0, 0});
        const int MenuBar = int(Desktop->Height() / Desktop->PixelRatio()) - Form.ClientHeight();
        Desktop->Canvas()->BlockCopy(Help0.X - Client0.X, Help0.Y - Client0.Y + MenuBar, *Shot,
                                     {0, 0, Shot->Width(), Shot->Height()});
        Save(*Desktop, "help-over-main-window");
        Help->Hide();
        Form.TechnicalSupport1->Click();
        Save(*FDriver.Grab(Form.SetSup->TechForm), "support-window");
        Form.SetSup->TechForm->Hide();
    }

    // The main window once a sheet is saved through its menu, its status line saying so, in full
    // and in a window so small that the photograph reaches over the status line; the board is
    // recorded in a plan of its own in the folder.
    void SaveSheetThroughMenu(TMainForm& Form)
    {
        const std::string Plan = FFolder + "/saved-sheet-stack-plan";
        std::remove(Plan.c_str());
        SetStackPlanPath(Plan);
        FDriver.AnswerSaveDialogsWith({FFolder + "/saved-setup-sheet.pdf", 0});
        Form.File1->Items(0)->Click();  // "Save Setup Sheet...", the first entry
        FDriver.Pump();
        Save(*FDriver.Grab(&Form), "main-window-sheet-saved");
        Form.SetWindowState(wsNormal);
        Form.SetBounds(10, 10, 560, 440);
        FDriver.Pump();
        Save(*FDriver.Grab(&Form), "main-window-small-sheet-saved");
        SetStackPlanPath("");
    }

    // The group's popup, whichever circle of the group built it.
    static TPopupForm* PopupOf(TBoardHighlight* Circle)
    {
        for (TBoardHighlight* Linked : Circle->LinkedCircles())
            if (Linked->Popup() != nullptr)
                return Linked->Popup();
        return nullptr;
    }

    void Save(const TBitmap& Picture, const std::string& Name)
    {
        std::string Path = FFolder + "/" + Name + ".png";
        if (!Picture.SaveToPngFile(Path))
            throw Exception("cannot write " + Path);
    }

    std::string FFolder;
    TTestDriver FDriver;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots FOLDER\n");
        return 2;
    }
    try {
        InitializeTestApplication(argc, argv);
        TScreenshots Screenshots(argv[1]);
        Screenshots.Run();
        Screenshots.RunCards();
        Screenshots.RunSolan();
        Screenshots.RunStack();
        Application->Finalize();
        return 0;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "screenshots: %s\n", Error.what());
        return 1;
    }
}
