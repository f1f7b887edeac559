// SolanProgram.h: the fixture of the KT-SOLAN program's tests: a fresh main window from its
// real embedded layout, the application's main window as at start, the simulated driver
// library trusted as the program trusts it, and no unexpected message box by the end.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <string>

#include "driver/LLMVWDMTesting.h"
#include "platform/system/Library.h"
#include "platform/testing/TestDriver.h"
#include "setupctrls/controls/PopupForm.h"
#include "setupctrls/supporter/SupportForms.h"
#include "solan/SolanForm.h"

class SolanProgram : public testing::Test {
protected:
    void SetUp() override
    {
        // The binding lives once per process; each test binds afresh.
        LLMVWDM::ResetDriverBinding();
        FSimulatedDriver = AddDllDirectory(SOLAN_SIMDRIVER_DIR);
        ASSERT_NE(FSimulatedDriver, nullptr);
        // A window shown under a resting pointer hears no entry; park it first.
        Driver.MovePointer({0, 0});
        Form = new TSolanForm(nullptr);
        Application->SetMainForm(Form);
        Form->Show();
        Driver.Pump();
    }
    void TearDown() override
    {
        EXPECT_TRUE(Driver.MessageBoxes().empty()) << "no error box";
        // The simulated driver reads the environment, which the lines below change: a sweep
        // under way ends first, and so does the card query, which would also race with the
        // next test's reset of the binding.
        if (const TChannelReader* Reader = Form->ChannelReader()) {
            EXPECT_TRUE(Reader->WaitIdle(std::chrono::seconds(10)));
        }
        if (const TCardQuery* Query = Form->SetSup->CardQuery()) {
            EXPECT_TRUE(Query->WaitAnswered(std::chrono::seconds(10)));
        }
        Application->SetMainForm(nullptr);
        delete Form;
        RemoveDllDirectory(FSimulatedDriver);
        unsetenv("MVWDM_SIM_CARDS");
        unsetenv("MVWDM_SIM_FAIL");
        unsetenv("MVWDM_SIM_DELAY_MS");
        unsetenv("MVWDM_SIM_COUNT_DELAY_MS");
    }

    // The program without its simulated driver, as on a machine where it was not installed.
    void ForgetSimulatedDriver()
    {
        RemoveDllDirectory(FSimulatedDriver);
        FSimulatedDriver = nullptr;
    }

    // The first idle moment builds the supporter's windows; the next tick after the driver
    // library's answer fills the cards window, and opens the help, which is put away so that it
    // covers nothing.
    void StartUp()
    {
        Driver.RunIdle();
        ASSERT_NE(Form->SetSup->CardQuery(), nullptr);
        ASSERT_TRUE(Form->SetSup->CardQuery()->WaitAnswered(std::chrono::seconds(10)));
        Driver.ElapseTimers();
        ASSERT_NE(Form->SetSup->HelpForm, nullptr);
        Form->SetSup->HelpForm->Hide();
    }

    // Points at the circle, which opens its group's popup, and clicks it so the popup stays.
    TPopupForm* OpenAndPin(TBoardHighlight* Circle)
    {
        Driver.PointAtCentre(Circle);
        Driver.ClickControl(Circle);
        for (TBoardHighlight* Linked : Circle->LinkedCircles())
            if (Linked->Popup() != nullptr && Linked->Popup()->Visible())
                return Linked->Popup();
        return nullptr;
    }

    TTestDriver Driver;
    TSolanForm* Form{nullptr};

private:
    TDllDirectoryCookie FSimulatedDriver{nullptr};
};
