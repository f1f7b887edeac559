// A calibration run from the red circles' popup: Start hands the run to the supporter, each
// timer tick fills the eight result lines from the simulated card, Stop ends the run, and a
// card whose every channel fails ends in the Retry/Cancel question.
#include <gtest/gtest.h>

#include "tests/solan/SolanProgram.h"

#include <regex>
#include <string>

namespace {

class CalibrationTest : public SolanProgram {
protected:
    void SetUp() override
    {
        SolanProgram::SetUp();
        StartUp();
        Popup = OpenAndPin(Form->CalHighlight1);
        ASSERT_NE(Popup, nullptr);
    }

    std::string Line(int Channel) const { return (*Form->CalResults->Items())[Channel]; }

    // Overwrites every result line with a dash, so that a pass shows by changing them.
    void MarkLines()
    {
        for (int Channel = 0; Channel < 8; ++Channel) {
            Form->CalResults->Items()->Delete(Channel);
            Form->CalResults->Items()->Insert(Channel, "-");
        }
    }

    TPopupForm* Popup{nullptr};
};

const std::regex GoodReading(R"(Channel [0-7]\t2\.[45]\d{3} V \([+-]\d+ counts\))");

}  // namespace

TEST_F(CalibrationTest, LinkedCirclesShareOnePopupHoldingTheCalibrationPanel)
{
    EXPECT_EQ(Form->CalPanel->Parent(), Popup);
    EXPECT_EQ(Popup->Caption(), "Calibrate Inputs");
    EXPECT_TRUE(Form->CalHighlight0->Lit());
    EXPECT_TRUE(Form->CalHighlight1->Lit());
    EXPECT_EQ(Form->SetSup->CalibSetCount(), 1);
    ASSERT_EQ(Form->CalResults->Items()->Count(), 8) << "a line per channel before any run";
    for (int Channel = 0; Channel < 8; ++Channel)
        EXPECT_EQ(Line(Channel), "Channel " + std::to_string(Channel) + "\tnot measured yet");
}

TEST_F(CalibrationTest, RunFillsEveryChannelUntilStopped)
{
    Driver.ClickControl(Form->CalStartButton);
    EXPECT_TRUE(Form->SetSup->Calibrating());
    EXPECT_EQ(Form->CalStartButton->Caption(), "Stop");
    EXPECT_TRUE(Form->CalHint->Visible()) << "the hint goes at the first pass";

    Driver.ElapseTimers();
    ASSERT_EQ(Form->CalResults->Items()->Count(), 8);
    for (int Channel = 0; Channel < 8; ++Channel) {
        SCOPED_TRACE(Channel);
        EXPECT_TRUE(std::regex_match(Line(Channel), GoodReading)) << Line(Channel);
        EXPECT_EQ(Line(Channel).rfind("Channel " + std::to_string(Channel) + "\t", 0), 0u);
    }
    EXPECT_FALSE(Form->CalHint->Visible());
    Driver.ElapseTimers();
    EXPECT_TRUE(Form->SetSup->Calibrating()) << "good readings keep the run going";

    Driver.ClickControl(Form->CalStartButton);
    EXPECT_FALSE(Form->SetSup->Calibrating());
    EXPECT_EQ(Form->CalStartButton->Caption(), "Start");
    MarkLines();
    Driver.ElapseTimers();
    EXPECT_EQ(Line(7), "-") << "no pass after Stop";

    Driver.ClickControl(Form->CalStartButton);
    EXPECT_TRUE(Form->SetSup->Calibrating()) << "Start works again after a stop";
    Driver.ElapseTimers();
    EXPECT_TRUE(std::regex_match(Line(7), GoodReading)) << Line(7);
    Driver.ClickControl(Form->CalStartButton);
}

// Every channel failed: the run stops at the question; Retry goes on, Cancel ends the run.
struct TFailureCase {
    const char* Name;
    int Answer;
    bool StillRunning;
    const char* Caption;
};

class CalibrationFailureTest : public CalibrationTest, public testing::WithParamInterface<TFailureCase> {};

TEST_P(CalibrationFailureTest, EveryChannelFailingAsksRetryOrCancel)
{
    setenv("MVWDM_SIM_FAIL", "1", 1);
    Driver.AnswerMessageBoxesWith(GetParam().Answer);
    Driver.ClickControl(Form->CalStartButton);
    Driver.ElapseTimers();

    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    const TMessageBoxRequest& Box = Driver.MessageBoxes()[0];
    EXPECT_EQ(Box.Caption, "Total A/D failure");
    EXPECT_EQ(Box.Text, "Total A/D failure. The card may not be installed, or it may be installed at a different "
                        "base address.");
    EXPECT_EQ(Box.Flags, unsigned(MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST));
    EXPECT_EQ(Line(0), "Channel 0\tno usable reading (FFFF hex)");
    EXPECT_EQ(Form->SetSup->Calibrating(), GetParam().StillRunning);
    EXPECT_EQ(Form->CalStartButton->Caption(), GetParam().Caption);

    Driver.ElapseTimers();
    EXPECT_EQ(Driver.MessageBoxes().size(), GetParam().StillRunning ? 2u : 1u) << "a retried run asks again";
    Driver.AnswerMessageBoxesWith(IDCANCEL);
    Driver.ElapseTimers();
    EXPECT_FALSE(Form->SetSup->Calibrating());
    Driver.ClearMessageBoxes();
}

INSTANTIATE_TEST_SUITE_P(Answers, CalibrationFailureTest,
                         testing::Values(TFailureCase{"Retry", IDRETRY, true, "Stop"},
                                         TFailureCase{"Cancel", IDCANCEL, false, "Start"}),
                         [](const testing::TestParamInfo<TFailureCase>& Info) { return std::string(Info.param.Name); });
