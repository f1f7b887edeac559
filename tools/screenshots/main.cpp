// screenshots: opens the real main window headless, points at each highlight circle, and saves
// PNG pictures of what a person would see into the folder given.
#include <cstdio>
#include <memory>
#include <string>

#include "app/template.h"
#include "platform/testing/TestDriver.h"
#include "setupctrls/PopupForm.h"

namespace {

class TScreenshots {
public:
    explicit TScreenshots(std::string Folder) : FFolder(std::move(Folder)) {}

    void Run()
    {
        FDriver.MovePointer({0, 0});
        TMainForm Form(nullptr);
        Form.Show();
        FDriver.Pump();
        Save(*FDriver.Grab(&Form), "main-window");

        // Each popup alone, then all of them pinned over the main window.
        auto Desktop = FDriver.Grab(&Form);
        TBoardHighlight* Circles[] = {Form.BaseHighlight, Form.IRQHighlight, Form.FilterHighlight,
                                      Form.UpgradeHighlight1};
        for (TBoardHighlight* Circle : Circles) {
            FDriver.PointAtCentre(Circle);
            FDriver.ClickControl(Circle);
            TPopupForm* Popup = PopupOf(Form, Circle);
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
            TPopupForm* Popup = PopupOf(Form, Circle);
            auto Shot = FDriver.Grab(Popup);
            Desktop->Canvas()->BlockCopy(Popup->Left(), Popup->Top(), *Shot, {0, 0, Shot->Width(), Shot->Height()});
        }
        Save(*Desktop, "popups-over-main-window");
        // On a real display the window manager's frames and stacking show too.
        if (TTestDriver::RealDisplay() && !SaveScreenToPng(FFolder + "/desktop.png"))
            throw Exception("cannot write " + FFolder + "/desktop.png");
    }

private:
    // The group's popup, whichever circle of the group built it.
    static TPopupForm* PopupOf(TMainForm&, TBoardHighlight* Circle)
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
        TScreenshots(argv[1]).Run();
        Application->Finalize();
        return 0;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "screenshots: %s\n", Error.what());
        return 1;
    }
}
