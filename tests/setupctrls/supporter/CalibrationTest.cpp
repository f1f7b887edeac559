// The supporter's calibration run: passes paced by its timer, the result lines, the failure
// question with Retry and Cancel, the reset of the run buttons, and reports of exceptions that
// never let a pass start inside them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/StdCtrls.h"
#include "setupctrls/supporter/SetupSupporter.h"

namespace {

const char* const FailureText =
    "Total A/D failure. The card may not be installed, or it may be installed at a different base address.";

// One calibration popup's controls on a window, as a board program's fields hold them.
struct TCalibPanel {
    // Lines is the number of result lines put in beforehand. A pass writes the line of each
    // channel by its index, so a list with fewer lines than channels makes the pass throw. The
    // controls get Form as their owner and are not deleted here.
    explicit TCalibPanel(TForm* Form, int Lines)
    {
        List = new TComboBox(Form);
        List->SetParent(Form);
        for (int Line = 0; Line < Lines; ++Line)
            List->Items()->Add("waiting");
        Button = new TButton(Form);
        Button->SetParent(Form);
        Button->SetCaption("Start");
        Hint = new TLabel(Form);
        Hint->SetParent(Form);
    }
    // The supporter is handed these pointer variables by reference and looks through them again at
    // a pass, so a panel must keep its address for as long as it is registered.
    TComboBox* List;
    TButton* Button;
    TLabel* Hint;
};

class CalibrationTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        // Owned by the form, like the panels' controls; the fixture keeps a plain pointer to it.
        Supporter = new TSetupSupporter(Form.get());
        Supporter->SetChannels(2);
        // This event comes once in each pass, not when a run is started, so its count is the
        // number of passes.
        Supporter->SetOnBeginCalib(TNotifyEvent::FromCallable([this](TObject*) { ++Passes; }));
        Supporter->OnStartButtonClick = TNotifyEvent::FromCallable([this](TObject*) { ++StartClicks; });
        Supporter->OnStopButtonClick = TNotifyEvent::FromCallable([this](TObject*) { ++StopClicks; });
        // Channel 1 reads well, channel 0 does not, unless a test says otherwise.
        Reading = [](std::uint8_t Channel, bool& ItsAllBad) {
            // The flag is cleared by a channel that reads and left alone by one that does not. One
            // good channel is therefore enough to keep the failure question away.
            if (Channel == 1)
                ItsAllBad = false;
            return Channel == 1 ? std::string("2.500 V") : std::string("no reading");
        };
        // The handler looks up Reading at each call, so a test can swap the readings, even in the
        // middle of a run, without assigning the event again.
        Supporter->OnGetCalibString = TCalibEvent::FromCallable(
            [this](TObject*, std::uint8_t Channel, bool& ItsAllBad) { return Reading(Channel, ItsAllBad); });
    }

    // The returned reference stays good when more panels are added: the vector moves its
    // unique_ptrs as it grows, not the panels they point to.
    TCalibPanel& AddPanel(int Lines = 2)
    {
        Panels.push_back(std::make_unique<TCalibPanel>(Form.get(), Lines));
        TCalibPanel& Panel = *Panels.back();
        Supporter->AddCalibSet(Panel.List, Panel.Button, Panel.Hint);
        return Panel;
    }

    // Declared first, so it is built before the form and destroyed after it.
    TTestDriver Driver;
    std::unique_ptr<TForm> Form;
    TSetupSupporter* Supporter{nullptr};
    std::vector<std::unique_ptr<TCalibPanel>> Panels;
    // Gives a channel's text and may clear the all-bad flag. SetUp fills it, and tests replace it
    // to make channels fail or throw.
    std::function<std::string(std::uint8_t, bool&)> Reading;
    int Passes{0};
    int StartClicks{0};
    int StopClicks{0};
};

}  // namespace

TEST_F(CalibrationTest, ARunWritesEveryChannelAndGoesOn)
{
    TCalibPanel& Panel = AddPanel();
    Supporter->StartCalibration();
    EXPECT_EQ(Panel.Button->Caption(), "Stop");
    EXPECT_EQ(Passes, 0) << "the first pass waits for the first tick";
    Driver.ElapseTimers();
    EXPECT_EQ(Passes, 1);
    // Each line is the channel's number, a tab and the text from the event. Channel 0 is bad here,
    // yet channel 1 cleared the flag, so the run goes on without a question.
    EXPECT_EQ(Panel.List->Items()->Lines(), (std::vector<std::string>{"Channel 0\tno reading", "Channel 1\t2.500 V"}));
    EXPECT_FALSE(Panel.Hint->Visible()) << "the hint goes at every pass";
    EXPECT_TRUE(Supporter->Calibrating());
    Driver.ElapseTimers();
    EXPECT_EQ(Passes, 2) << "one pass per tick while the run lasts";
    EXPECT_TRUE(Driver.MessageBoxes().empty());
}

TEST_F(CalibrationTest, StopEndsTheRunAndGivesBackStart)
{
    TCalibPanel& Panel = AddPanel();
    Form->Show();
    Supporter->StartCalibration();
    // The button's handler changes along with its caption: this click reaches the stop event, and
    // the same button's next click reaches the start event.
    Driver.ClickControl(Panel.Button);
    EXPECT_EQ(StopClicks, 1);
    EXPECT_FALSE(Supporter->Calibrating());
    EXPECT_EQ(Panel.Button->Caption(), "Start");
    Driver.ElapseTimers();
    EXPECT_EQ(Passes, 0) << "no pass after Stop";
    // The start handler here just counts, so this click does not begin a run.
    Driver.ClickControl(Panel.Button);
    EXPECT_EQ(StartClicks, 1) << "the button starts runs again";
}

TEST_F(CalibrationTest, EveryListGetsTheLinesAndEveryButtonIsReset)
{
    TCalibPanel& First = AddPanel();
    TCalibPanel& Second = AddPanel();
    Supporter->StartCalibration();
    Driver.ElapseTimers();
    EXPECT_EQ(First.List->Items()->Lines(), Second.List->Items()->Lines());
    EXPECT_EQ((*Second.List->Items())[1], "Channel 1\t2.500 V");
    Supporter->ResetButtons();
    for (TCalibPanel* Panel : {&First, &Second}) {
        EXPECT_EQ(Panel->Button->Caption(), "Start");
        // Clicking shows that the handler was exchanged too, not just the caption. Two panels with
        // one click each make the two start clicks expected below.
        Panel->Button->Click();
    }
    EXPECT_EQ(StartClicks, 2) << "each button got the start handler";
    EXPECT_FALSE(First.Hint->Visible()) << "a reset does not show the hints again";
}

TEST_F(CalibrationTest, WithoutChangeButtonsAResetOnlyStops)
{
    TCalibPanel& Panel = AddPanel();
    // The setting holds back the reset but not the start: StartCalibration still turns the button
    // to "Stop", which is why that caption is what remains after ResetButtons.
    Supporter->SetChangeButtons(false);
    Supporter->StartCalibration();
    Supporter->ResetButtons();
    EXPECT_FALSE(Supporter->Calibrating());
    EXPECT_EQ(Panel.Button->Caption(), "Stop");
    Panel.Button->Click();
    EXPECT_EQ(StopClicks, 1) << "the handler stays as it was";
}

// When every channel fails the run stops before it asks, so no tick starts a pass inside the
// open question; Retry starts it again, anything else resets the buttons.
struct TFailureCase {
    const char* Name;
    int Channels;
    // What the message box returns, as if the user had pressed that button.
    int Answer;
    bool RunsAgain;
};

// With no channels there is no reading that could clear the all-bad flag, so zero channels count
// as a total failure too.
const TFailureCase FailureCases[] = {
    {"two channels, both bad, Cancel", 2, IDCANCEL, false},
    {"two channels, both bad, Retry", 2, IDRETRY, true},
    {"no channels at all, Cancel", 0, IDCANCEL, false},
};

TEST_F(CalibrationTest, EveryChannelBadAsksRetryOrCancel)
{
    TCalibPanel& Panel = AddPanel();
    // The flag is never touched, which leaves every channel bad.
    Reading = [](std::uint8_t, bool&) { return std::string("no reading"); };
    for (const TFailureCase& Case : FailureCases) {
        SCOPED_TRACE(Case.Name);
        Supporter->SetChannels(std::uint8_t(Case.Channels));
        Driver.ClearMessageBoxes();
        Passes = 0;
        // Both start at values the checks below refuse, so a case also fails if the question is
        // never opened.
        int PassesInsideQuestion = -1;
        bool RunningInsideQuestion = true;
        Application->SetMessageBoxResponder([&](const TMessageBoxRequest& Request) {
            EXPECT_EQ(Request.Text, FailureText);
            EXPECT_EQ(Request.Caption, "Total A/D failure");
            // The second button of a Retry and Cancel box is Cancel, so Cancel is the default.
            EXPECT_EQ(Request.Flags, MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST);
            RunningInsideQuestion = Supporter->Calibrating();
            const int Before = Passes;
            // Lets the timer come due while the question is still open. A run that had not been
            // stopped first would count a pass here.
            Driver.ElapseTimers();
            PassesInsideQuestion = Passes - Before;
            return Case.Answer;
        });
        Supporter->StartCalibration();
        Driver.ElapseTimers();
        EXPECT_FALSE(RunningInsideQuestion);
        EXPECT_EQ(PassesInsideQuestion, 0);
        EXPECT_EQ(Supporter->Calibrating(), Case.RunsAgain);
        EXPECT_EQ(Panel.Button->Caption(), Case.RunsAgain ? "Stop" : "Start");
        // Ends the run that Retry started again, so the next case begins with none going.
        Supporter->SetCalibrating(false);
    }
}

TEST_F(CalibrationTest, WithoutSetsAPassStillAsksButTouchesNoControl)
{
    Reading = [](std::uint8_t, bool&) { return std::string("no reading"); };
    Driver.AnswerMessageBoxesWith(IDCANCEL);
    // Switches the run on directly, without StartCalibration, so the pass is tested with no list,
    // button or hint registered.
    Supporter->SetCalibrating(true);
    Driver.ElapseTimers();
    EXPECT_EQ(Passes, 1);
    // An assertion that leaves the test at once, since the next line reads the first box and needs
    // it to exist.
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(Driver.MessageBoxes()[0].Caption, "Total A/D failure");
    Driver.ClearMessageBoxes();
    EXPECT_FALSE(Supporter->Calibrating());
}

TEST_F(CalibrationTest, WithoutTheChannelEventTheRunStopsWithAWarning)
{
    TCalibPanel& Panel = AddPanel();
    // Takes away the handler that SetUp assigned. The pass then has nobody to ask for readings and
    // must end the run with its buttons reset, rather than ask the Retry question.
    Supporter->OnGetCalibString.Clear();
    Supporter->StartCalibration();
    Driver.ElapseTimers();
    ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
    const TMessageBoxRequest& Box = Driver.MessageBoxes()[0];
    EXPECT_EQ(Box.Text, "Error: calibration begun, but OnGetCalibString isn't assigned.");
    EXPECT_EQ(Box.Caption, "OnGetCalibString Not Assigned");
    EXPECT_EQ(Box.Flags, MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST);
    Driver.ClearMessageBoxes();
    EXPECT_FALSE(Supporter->Calibrating());
    EXPECT_EQ(Panel.Button->Caption(), "Start");
    EXPECT_EQ((*Panel.List->Items())[0], "waiting") << "no channel was asked";
}

// Whatever a pass throws is reported once, with no pass inside the open report; then the run
// has stopped and its button reads Start, so a pass failing every time cannot bury Stop
// under error boxes. The user starts the run again when ready.
namespace {

struct TPassExceptionCase {
    // Becomes part of the test's name, so it is written without spaces or punctuation, which
    // GoogleTest does not accept there.
    const char* Name;
    int Lines;                               // lines of the result list
    std::function<void(std::uint8_t)> Fail;  // run for each channel's reading
    const char* Report;
};

// GoogleTest finds this by the argument's type, so it has to be in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const TPassExceptionCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CalibrationExceptionTest : public CalibrationTest, public testing::WithParamInterface<TPassExceptionCase> {};

}  // namespace

TEST_P(CalibrationExceptionTest, APassThatThrowsIsReportedOnceAndStopsTheRun)
{
    const TPassExceptionCase& Case = GetParam();
    TCalibPanel& Panel = AddPanel(Case.Lines);
    // Fail runs before the flag is cleared. If it throws, the exception leaves through the event
    // into the pass; if it returns, the channel counts as good, so no failure question can get
    // mixed up with the report.
    Reading = [&Case](std::uint8_t Channel, bool& ItsAllBad) {
        Case.Fail(Channel);
        ItsAllBad = false;
        return std::string("2.500 V");
    };
    int Reports = 0;
    int PassesInsideReport = -1;
    Application->SetMessageBoxResponder([&](const TMessageBoxRequest& Request) {
        ++Reports;
        EXPECT_EQ(Request.Text, Case.Report);
        EXPECT_EQ(Request.Flags & MB_ICONERROR, unsigned(MB_ICONERROR));
        const int Before = Passes;
        // A tick during the open report; a pass let through here would raise the count taken just
        // before.
        Driver.ElapseTimers();
        PassesInsideReport = Passes - Before;
        return IDOK;
    });
    Supporter->StartCalibration();
    Driver.ElapseTimers();
    EXPECT_EQ(Reports, 1);
    EXPECT_EQ(PassesInsideReport, 0) << "no pass inside the open report";
    EXPECT_FALSE(Supporter->Calibrating()) << "the run stops after the report";
    EXPECT_EQ(Panel.Button->Caption(), "Start");
    Driver.ElapseTimers();
    EXPECT_EQ(Reports, 1) << "no further pass, no further report";
    // Counts all three ticks: the first one's pass, which threw, and none from the tick inside the
    // report or the one after it.
    EXPECT_EQ(Passes, 1);
    Panel.Button->Click();
    EXPECT_EQ(StartClicks, 1) << "the button starts runs again";
}

INSTANTIATE_TEST_SUITE_P(
    Thrown, CalibrationExceptionTest,
    testing::Values(TPassExceptionCase{"ALineTheListLacks", 1, [](std::uint8_t) {}, "List index out of bounds (1)"},
                    TPassExceptionCase{"AStandardException", 2,
                                       [](std::uint8_t) { throw std::runtime_error("converter jammed"); },
                                       "converter jammed"},
                    TPassExceptionCase{"AnythingElse", 2, [](std::uint8_t Channel) { throw int(Channel); },
                                       "Unknown error"}),
    [](const testing::TestParamInfo<TPassExceptionCase>& Info) { return std::string(Info.param.Name); });

// A program keeps its record of a run when the run is over: once, however the run ended, with
// its buttons reset, and never while Retry may still go on with it.
TEST_F(CalibrationTest, OnEndCalibComesOnceWhenTheRunIsOverHoweverItEnds)
{
    TCalibPanel& Panel = AddPanel();
    Form->Show();
    // A copy, because the endings below overwrite Reading and each round has to start with good
    // readings again.
    const auto ReadsWell = Reading;
    const auto AllBad = [](std::uint8_t, bool&) { return std::string("no reading"); };
    // The return type must be spelled out: a lambda that just throws would be deduced to return
    // void and could not be stored in Reading.
    const auto Throws = [](std::uint8_t, bool&) -> std::string { throw std::runtime_error("converter jammed"); };
    struct TEnding {
        const char* Name;
        // Ends the run after its first pass, or only pauses it where Ends is false.
        std::function<void()> End;
        // False for Retry alone, where the run goes on and its end must not be announced yet.
        bool Ends;
    };
    const TEnding Endings[] = {
        {"its Stop button", [&] { Driver.ClickControl(Panel.Button); }, true},
        {"a reset from code, as a closed popup does", [&] { Supporter->ResetButtons(); }, true},
        {"Cancel in the failure question",
         [&] {
             Reading = AllBad;
             Driver.AnswerMessageBoxesWith(IDCANCEL);
             Driver.ElapseTimers();
         },
         true},
        {"Retry in the failure question",
         [&] {
             Reading = AllBad;
             Driver.AnswerMessageBoxesWith(IDRETRY);
             Driver.ElapseTimers();
         },
         false},
        {"a pass that throws",
         [&] {
             Reading = Throws;
             Driver.AnswerMessageBoxesWith(IDOK);
             Driver.ElapseTimers();
         },
         true},
    };
    int Ends = 0;
    std::string CaptionAtEnd;
    // Notes the caption at the moment of the event, which shows whether the buttons were reset
    // before it or after.
    Supporter->OnEndCalib = TNotifyEvent::FromCallable([&](TObject*) {
        ++Ends;
        CaptionAtEnd = Panel.Button->Caption();
    });
    // A reset with no run going must not announce an end.
    Supporter->ResetButtons();
    EXPECT_EQ(Ends, 0) << "no run had started";
    for (const TEnding& Ending : Endings) {
        SCOPED_TRACE(Ending.Name);
        Ends = 0;
        CaptionAtEnd.clear();
        Reading = ReadsWell;
        Supporter->StartCalibration();
        // One good pass first, so each ending meets a run that is truly under way.
        Driver.ElapseTimers();
        Ending.End();
        EXPECT_EQ(Ends, Ending.Ends ? 1 : 0);
        if (Ending.Ends)
            EXPECT_EQ(CaptionAtEnd, "Start") << "the buttons are reset first";
        // After Retry the run is still going, so the first reset ends it and brings the count from
        // 0 to 1. After the other endings the count is 1 already and neither reset may add to it.
        Supporter->ResetButtons();
        Supporter->ResetButtons();
        EXPECT_EQ(Ends, 1) << "a run ends once";
        Driver.ClearMessageBoxes();
    }
}

// Any error report, not only a pass's own, holds the passes back while it is open: a pass
// inside it could open a question inside the report.
TEST_F(CalibrationTest, NoPassStartsWhileAnyErrorReportIsOpen)
{
    AddPanel();
    Supporter->StartCalibration();
    int PassesInsideReport = -1;
    Application->SetMessageBoxResponder([&](const TMessageBoxRequest&) {
        const int Before = Passes;
        Driver.ElapseTimers();
        PassesInsideReport = Passes - Before;
        return IDOK;
    });
    // HandleCurrentException reports the exception being handled, so it has to be called inside a
    // catch block. This exception comes from outside any pass.
    try {
        throw 42;
    } catch (...) {
        Application->HandleCurrentException();
    }
    EXPECT_EQ(PassesInsideReport, 0);
    // Unlike an exception thrown by a pass, this one leaves the run going: the next tick brings
    // its first pass.
    Driver.ElapseTimers();
    EXPECT_EQ(Passes, 1) << "passes follow once the report is closed";
    EXPECT_TRUE(Supporter->Calibrating());
}

// A result list is taken only from a variable declared as a list: one declared as a base
// class, or as another control, does not compile.
template <class List>
constexpr bool TakesAsResultList = requires(TSetupSupporter& Supporter, List*& Variable, TButton*& Button,
                                            TLabel*& Hint) { Supporter.AddCalibSet(Variable, Button, Hint); };
// Checked while compiling, and nothing is called. The accepted case matters as much as the refused
// ones: without it, an expression that never compiles would satisfy both refusals.
static_assert(TakesAsResultList<TComboBox>);
static_assert(!TakesAsResultList<TWinControl>);
static_assert(!TakesAsResultList<TEdit>);

TEST_F(CalibrationTest, AtMost256Sets)
{
    // The lists can stay empty because no run is started and so no line is written.
    for (int Index = 0; Index < 256; ++Index)
        AddPanel(0);
    EXPECT_EQ(Supporter->CalibSetCount(), 256);
    // AddCalibSet binds to variables, so a bare nullptr would not do. These stand for a 257th set,
    // which has to be refused with an exception.
    TComboBox* List = nullptr;
    TButton* Button = nullptr;
    TLabel* Hint = nullptr;
    EXPECT_THROW(Supporter->AddCalibSet(List, Button, Hint), EListError);
}

TEST_F(CalibrationTest, AControlMadeAnewIsFoundThroughItsVariable)
{
    TCalibPanel& Panel = AddPanel();
    TComboBox* Old = Panel.List;
    // Changes just the variable; the set is not registered again, and the old list still exists.
    // The pass must write to the new list and leave the old one's "waiting" lines as they were.
    Panel.List = new TComboBox(Form.get());
    Panel.List->Items()->Add("a");
    Panel.List->Items()->Add("b");
    Supporter->StartCalibration();
    Driver.ElapseTimers();
    EXPECT_EQ((*Panel.List->Items())[1], "Channel 1\t2.500 V");
    EXPECT_EQ((*Old->Items())[1], "waiting");
}
