// RunningProgram.h: the fixture of the program's tests: a fresh main window from the real
// embedded layout, shown, with the pointer parked away from it, and no error box by the end.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/template.h"
#include "platform/testing/TestDriver.h"
#include "setupctrls/controls/PopupForm.h"

class RunningProgram : public testing::Test {
protected:
    void SetUp() override
    {
        // A window shown under a resting pointer hears no entry; park it first.
        Driver.MovePointer({0, 0});
        Form = new TMainForm(nullptr);
        Form->Show();
        Driver.Pump();
    }
    void TearDown() override
    {
        EXPECT_TRUE(Driver.MessageBoxes().empty()) << "no error box";
        delete Form;
    }

    // The group's one popup, whichever circle built it, or nullptr.
    static TPopupForm* PopupOf(TBoardHighlight* Circle)
    {
        for (TBoardHighlight* Linked : Circle->LinkedCircles())
            if (Linked->Popup() != nullptr)
                return Linked->Popup();
        return nullptr;
    }

    // The state of the circle's group, read from the popup, its owner and the circles.
    static std::string State(TBoardHighlight* Circle)
    {
        TPopupForm* Popup = PopupOf(Circle);
        bool AllLit = true, NoneLit = true;
        for (TBoardHighlight* Linked : Circle->LinkedCircles()) {
            AllLit = AllLit && Linked->Lit();
            NoneLit = NoneLit && !Linked->Lit();
        }
        const TPopupState Controlled = Popup != nullptr ? Popup->Highlight()->PopupState() : TPopupState::Closed;
        if (Controlled == TPopupState::Pending && (Popup->Visible() || !AllLit))
            return "Pending but showing or unlit";
        if (Controlled == TPopupState::Pending)
            return "Pending";
        if (Popup == nullptr || !Popup->Visible())
            return NoneLit && Controlled == TPopupState::Closed ? "Closed" : "Closed but lit";
        if (!AllLit)
            return "Showing but unlit";
        switch (Controlled) {
        case TPopupState::Open:
        case TPopupState::Travelling: return "Open";
        case TPopupState::Held: return "Held";
        case TPopupState::Pinned:
        case TPopupState::Walking: return "Pinned";
        case TPopupState::Closed:
        case TPopupState::Pending: break;
        }
        return "Showing but closed";
    }

    // Points at the control and keeps the pointer there until a popup waiting for it to rest
    // shows: the timers run out as a person's pause lets them.
    void RestOn(const TControl* Control)
    {
        Driver.PointAtCentre(Control);
        Driver.ElapseTimers();
    }

    static int WindowsCaptioned(const std::string& Caption)
    {
        int Count = 0;
        for (int Index = 0; Index < Screen->FormCount(); ++Index)
            Count += Screen->Forms(Index)->Caption() == Caption;
        return Count;
    }

    TTestDriver Driver;
    TMainForm* Form{nullptr};
};
