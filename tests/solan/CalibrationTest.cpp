// A calibration run from the red circles' popup: Start hands the run to the supporter on the
// chosen card, or says why it cannot; the channels are read off the window's thread and each
// timer tick shows the readings that have arrived; Stop or closing the popup ends the run; a
// card whose every channel fails ends in the Retry/Cancel question, and a driver that does not
// answer ends the run with a report.
#include <gtest/gtest.h>

#include "tests/solan/SolanProgram.h"
#include "tests/DesktopKeys.h"
#include "tests/driver/FakeDrivers.h"

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

    // One pass asks for a sweep of the channels; once every channel has answered, the next
    // pass shows them all.
    void PassWithEveryReading()
    {
        Driver.ElapseTimers();
        ASSERT_NE(Form->ChannelReader(), nullptr);
        ASSERT_TRUE(Form->ChannelReader()->WaitIdle(std::chrono::seconds(10)));
        Driver.ElapseTimers();
    }

    // Overwrites every result line with a dash, so that a pass shows by changing them.
    void MarkLines()
    {
        for (int Channel = 0; Channel < 8; ++Channel)
            Form->CalResults->Items()->Put(Channel, "-");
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

    PassWithEveryReading();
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
    PassWithEveryReading();
    EXPECT_TRUE(std::regex_match(Line(7), GoodReading)) << Line(7);
    Driver.ClickControl(Form->CalStartButton);
}

// Every channel of the card failed: the supporter asks its question (its box is pinned by the
// module's own tests); here, what the card's readings make of it: the line a failed channel
// shows, and the run that Retry keeps and Cancel ends.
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
    TWinControl* const Focused = Popup->ActiveControl();
    PassWithEveryReading();

    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Caption, "Total A/D failure");
    // The box took the keyboard from the pinned popup, which has it back on the same control
    // (the popup never counts itself the active form, so its control is what tells).
    ASSERT_NE(Focused, nullptr);
    EXPECT_TRUE(Focused->Focused());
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

// The list keeps the line the user chose, the last one included, through every pass, and shows
// its new text: replacing a line must not blank the choice.
TEST_F(CalibrationTest, TheChosenLineStaysChosenThroughThePasses)
{
    GetParentForm(Form->CalResults)->FocusControl(Form->CalResults);
    Driver.PressKey(DesktopKey::End, "", kmNone);
    ASSERT_EQ(Form->CalResults->ItemIndex(), 7);
    Driver.ClickControl(Form->CalStartButton);
    for (int Pass = 0; Pass < 3; ++Pass) {
        SCOPED_TRACE(Pass);
        PassWithEveryReading();
        EXPECT_EQ(Form->CalResults->ItemIndex(), 7);
        EXPECT_TRUE(std::regex_match(Form->CalResults->Text(), GoodReading)) << Form->CalResults->Text();
        EXPECT_EQ(Form->CalResults->Text().rfind("Channel 7\t", 0), 0u);
        EXPECT_EQ(Driver.ShownText(Form->CalResults), Form->CalResults->Text());
    }
    Driver.ClickControl(Form->CalStartButton);
}

// With several cards the popup offers each, and the run reads the one chosen. The simulated
// cards differ in their converters' offsets: channel 0 of card 0 reads 5 to 7 counts low, of
// card 1 2 to 4 counts low.
TEST_F(CalibrationTest, TheRunReadsTheChosenCard)
{
    EXPECT_EQ(Form->CalCardBox->Items()->Lines(),
              (std::vector<std::string>{"Card 0: KT-SOLAN at 300 hex", "Card 1: KT-SOLAN at 320 hex"}));
    const std::regex Counts(R"(Channel 0\t.* \((-\d+) counts\))");
    for (const auto& [Card, Low, High] : {std::tuple{0, -7, -5}, std::tuple{1, -4, -2}}) {
        SCOPED_TRACE(Card);
        GetParentForm(Form->CalCardBox)->FocusControl(Form->CalCardBox);
        Driver.PressKey(Card == 0 ? DesktopKey::Home : DesktopKey::End, "", kmNone);
        ASSERT_EQ(Form->CalCardBox->ItemIndex(), Card);
        Driver.ClickControl(Form->CalStartButton);
        PassWithEveryReading();
        Driver.ClickControl(Form->CalStartButton);
        std::smatch Match;
        const std::string Shown = Line(0);
        ASSERT_TRUE(std::regex_match(Shown, Match, Counts)) << Shown;
        EXPECT_GE(std::stoi(Match[1]), Low);
        EXPECT_LE(std::stoi(Match[1]), High);
    }
}

// Closing the popup, by Done or by its close box, ends a run as Stop does, so that none goes
// on unseen; each way, a line still waiting for the driver says that the run was stopped.
TEST_F(CalibrationTest, ClosingThePopupStopsTheRun)
{
    const std::pair<const char*, std::function<void()>> Ways[] = {
        {"Done", [this] { Driver.ClickControl(As<TControl>(Popup->FindComponent("DoneButton"))); }},
        {"close box", [this] { Driver.ClickCloseBox(Popup); }},
        {"Stop", [this] { Driver.ClickControl(Form->CalStartButton); }},
    };
    // Slow enough that the line still waits when the run ends, and never so slow that a loaded
    // machine takes it for a driver that does not answer.
    setenv("MVWDM_SIM_DELAY_MS", "500", 1);
    Form->SetSup->SetChannels(1);
    Form->SetSup->SetDriverTimeout(std::chrono::hours(1));
    for (const auto& [Way, Close] : Ways) {
        SCOPED_TRACE(Way);
        Popup = OpenAndPin(Form->CalHighlight1);
        ASSERT_NE(Popup, nullptr);
        Driver.ClickControl(Form->CalStartButton);
        ASSERT_TRUE(Form->SetSup->Calibrating());
        Driver.ElapseTimers();
        ASSERT_EQ(Line(0), "Channel 0\twaiting for the driver");
        Close();
        EXPECT_EQ(Line(0), "Channel 0\tnot measured: the run was stopped");
        EXPECT_EQ(Popup->Visible(), std::string(Way) == "Stop");
        EXPECT_FALSE(Form->SetSup->Calibrating());
        EXPECT_EQ(Form->CalStartButton->Caption(), "Start");
        MarkLines();
        Driver.ElapseTimers();
        EXPECT_EQ(Line(0), "-") << "no pass after the run ended";
    }
}

// Esc on an open list of the popup closes that list alone: the popup stays, and so does the
// run, which only Stop ends.
TEST_F(CalibrationTest, EscOnAnOpenListLeavesTheRunGoing)
{
    Driver.ClickControl(Form->CalStartButton);
    ASSERT_TRUE(Form->SetSup->Calibrating());
    for (TComboBox* List : {Form->CalResults, Form->CalCardBox}) {
        SCOPED_TRACE(List->Name());
        List->SetFocus();
        Driver.PressShortCut(DesktopKey::Down, kmAlt);
        ASSERT_TRUE(TTestDriver::ListDroppedDown(List));
        Driver.PressShortCut(DesktopKey::Escape, "\x1b", kmNone);
        EXPECT_FALSE(TTestDriver::ListDroppedDown(List));
        EXPECT_TRUE(Popup->Visible());
        EXPECT_TRUE(Form->SetSup->Calibrating());
        EXPECT_EQ(Form->CalStartButton->Caption(), "Stop");
    }
    Driver.ClickControl(Form->CalStartButton);
    EXPECT_FALSE(Form->SetSup->Calibrating());
}

// Closing the popup stops the run, so while it runs Esc in the popup is no Done: a stray Esc
// leaves the run going; once the run has ended, Esc is Done again.
TEST_F(CalibrationTest, EscInThePopupLeavesARunGoingAndClosesItOnceStopped)
{
    Form->CalStartButton->SetFocus();
    Driver.ClickControl(Form->CalStartButton);
    ASSERT_TRUE(Form->SetSup->Calibrating());
    Driver.PressShortCut(DesktopKey::Escape, "\x1b", kmNone);
    EXPECT_TRUE(Popup->Visible());
    EXPECT_TRUE(Form->SetSup->Calibrating());
    EXPECT_EQ(Form->CalStartButton->Caption(), "Stop");
    Driver.ClickControl(Form->CalStartButton);
    ASSERT_FALSE(Form->SetSup->Calibrating());
    Form->CalStartButton->SetFocus();
    Driver.PressShortCut(DesktopKey::Escape, "\x1b", kmNone);
    EXPECT_FALSE(Popup->Visible());
}

// A driver that is slow to answer never holds up a pass: the lines say they wait, the run
// goes on, and the readings show once they have come.
TEST_F(CalibrationTest, ASlowDriverNeverHoldsUpThePass)
{
    setenv("MVWDM_SIM_DELAY_MS", "100", 1);
    Form->SetSup->SetChannels(2);
    Driver.ClickControl(Form->CalStartButton);
    Driver.ElapseTimers();
    EXPECT_EQ(Line(0), "Channel 0\twaiting for the driver");
    EXPECT_EQ(Line(1), "Channel 1\twaiting for the driver");
    EXPECT_TRUE(Form->SetSup->Calibrating()) << "waiting is no failure";
    ASSERT_TRUE(Form->ChannelReader()->WaitIdle(std::chrono::seconds(10)));
    Driver.ElapseTimers();
    EXPECT_TRUE(std::regex_match(Line(0), GoodReading)) << Line(0);
    EXPECT_TRUE(std::regex_match(Line(1), GoodReading)) << Line(1);
    Driver.ClickControl(Form->CalStartButton);
}

// A driver that has not answered within the time allowed ends the run with a report; while
// its call is still out, a run started again ends the same way and asks nothing more of it.
TEST_F(CalibrationTest, ADriverThatDoesNotAnswerStopsTheRun)
{
    // Long enough that the call is still out when the second run starts, even where every
    // click waits for a real window system.
    setenv("MVWDM_SIM_DELAY_MS", "2000", 1);
    Form->SetSup->SetChannels(1);
    Form->SetSup->SetDriverTimeout(std::chrono::milliseconds(0));
    std::vector<std::string> Reports;
    std::vector<std::string> Captions;
    std::vector<std::string> LinesAtReport;
    int PassesInsideReport = 0;
    Application->SetMessageBoxResponder([&](const TMessageBoxRequest& Request) {
        Reports.push_back(Request.Text);
        Captions.push_back(Request.Caption);
        LinesAtReport.push_back(Line(0));
        MarkLines();
        Driver.ElapseTimers();
        PassesInsideReport += Line(0) != "-";
        return IDOK;
    });
    for (int Run = 0; Run < 2; ++Run) {
        SCOPED_TRACE(Run);
        Reports.clear();
        Captions.clear();
        Driver.ClickControl(Form->CalStartButton);
        if (Run == 0)
            Driver.ElapseTimers();  // asks for the reading that does not come
        Driver.ElapseTimers();
        ASSERT_EQ(Reports.size(), 1u);
        EXPECT_EQ(Reports[0], "The driver library has not answered for 0 seconds, so the calibration has stopped. "
                              "Click Start to try again.");
        EXPECT_EQ(Captions, std::vector<std::string>{"Calibrate Inputs"}) << "as the calibration's other boxes";
        if (Run == 0) {
            EXPECT_EQ(LinesAtReport, std::vector<std::string>{"Channel 0\tno reading: the driver library did not answer"})
                << "the line says how the run ended";
        }
        EXPECT_EQ(PassesInsideReport, 0);
        EXPECT_FALSE(Form->SetSup->Calibrating());
        EXPECT_EQ(Form->CalStartButton->Caption(), "Start");
    }
}

// Start runs only with the driver bound in full and a card found; otherwise it says why and
// nothing is asked of the driver.
struct TRefusalCase {
    const char* Name;
    bool LibraryThere;
    const char* Reason;
};

class CalibrationRefusalTest : public SolanProgram, public testing::WithParamInterface<TRefusalCase> {};

TEST_P(CalibrationRefusalTest, StartSaysWhyItCannotRun)
{
    if (GetParam().LibraryThere)
        setenv("MVWDM_SIM_CARDS", "0", 1);
    else
        ForgetSimulatedDriver();
    StartUp();
    ASSERT_NE(OpenAndPin(Form->CalHighlight0), nullptr);
    Driver.ClickControl(Form->CalStartButton);
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Text, GetParam().Reason);
    EXPECT_EQ(Driver.MessageBoxes()[0].Caption, "Calibrate Inputs");
    EXPECT_EQ(Driver.MessageBoxes()[0].Flags, unsigned(MB_ICONWARNING));
    Driver.ClearMessageBoxes();
    EXPECT_FALSE(Form->SetSup->Calibrating());
    EXPECT_EQ(Form->CalStartButton->Caption(), "Start");
    EXPECT_EQ(Form->ChannelReader(), nullptr) << "no reading was ever asked for";
}

INSTANTIATE_TEST_SUITE_P(
    Missing, CalibrationRefusalTest,
    testing::Values(TRefusalCase{"NoCard", true, "No KT-SOLAN card was found, so there is none to calibrate."},
                    TRefusalCase{"NoDriver", false,
                                 "Calibration needs the driver library, which was not found or lacks some of its "
                                 "functions."}),
    [](const testing::TestParamInfo<TRefusalCase>& Info) { return std::string(Info.param.Name); });

// Until the driver library has said which cards are installed, Start refuses, before the
// driver timeout and after it, and asks nothing of the driver.
using CalibrationBeforeTheCardsTest = SolanProgram;

TEST_F(CalibrationBeforeTheCardsTest, StartRefusesWhileTheCountHangs)
{
    ForgetSimulatedDriver();
    THeldDriver Held;
    Form->SetSup->SetDriverTimeout(std::chrono::hours(1));
    Driver.RunIdle();
    Driver.ElapseTimers();
    Form->SetSup->HelpForm->Hide();
    ASSERT_NE(OpenAndPin(Form->CalHighlight0), nullptr);
    for (const bool Overdue : {false, true}) {
        SCOPED_TRACE(Overdue ? "after the driver timeout" : "before the driver timeout");
        if (Overdue) {
            Form->SetSup->SetDriverTimeout(std::chrono::milliseconds(0));
            Driver.ElapseTimers();
        }
        Driver.ClickControl(Form->CalStartButton);
        ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(Driver.MessageBoxes()[0].Text,
                  "The driver library has not yet said which cards are installed, so calibration cannot start. "
                  "Try again once the installed cards window lists them.");
        EXPECT_EQ(Driver.MessageBoxes()[0].Caption, "Calibrate Inputs");
        Driver.ClearMessageBoxes();
        EXPECT_FALSE(Form->SetSup->Calibrating());
        EXPECT_EQ(Form->ChannelReader(), nullptr) << "no reading was asked for";
    }
}
