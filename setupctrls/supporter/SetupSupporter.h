// SetupSupporter.h: the non-visual component that carries a product's names and, at the first
// idle moment, builds the program's title header, help, technical-support and installed-cards
// windows, then opens the help window by itself about 100 ms later. The installed cards come
// from the driver library off the window's thread and fill their window when they arrive.
#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/CardQuery.h"
#include "platform/core/Classes.h"
#include "platform/widgets/UtilityWindow.h"

class TComboBox;
class TControl;
class TLabel;
class THelpForm;
class TTechForm;
class TPCIForm;

// Returns the text of one installed card; empty when the card has nothing to show.
using TPCIEvent = TEvent<std::string(TObject* Sender, std::int32_t CardIndex)>;
// Returns the result text of one calibration channel, and clears ItsAllBad when the channel
// gave a usable reading.
using TCalibEvent = TEvent<std::string(TObject* Sender, std::uint8_t Channel, bool& ItsAllBad)>;

// One calibration popup's controls, each read through the variable that holds it, so that a
// control made anew is found at every use. ResultList holds a line per channel; RunButton is
// given "Start" and the start handler when a run ends; HiddenControl is hidden at every pass.
struct TCalibControlSet {
    std::function<TComboBox*()> ResultList;
    std::function<TControl*()> RunButton;
    std::function<TControl*()> HiddenControl;
};

// How much the help window grows on a screen larger than 800 x 450 pixels: the smaller of the
// two ratios, never below 1.
double HelpScaleFactor(int ScreenWidth, int ScreenHeight);

// Owned by the main form. The windows it builds belong to the application's main window and go
// with it; the supporter only keeps references to them. Its hidden utility window carries the
// one timer (id 1, 100 ms), which runs exactly while the help window waits to be opened, the
// driver library's answer about the installed cards has not yet reached the cards window, or a
// calibration runs.
class TSetupSupporter : public TComponent {
    CLASS_NAME(TSetupSupporter)
public:
    explicit TSetupSupporter(TComponent* AOwner);
    ~TSetupSupporter() override;
    const TPropertyTable& PublishedProperties() const override;

    const std::string& CompanyName() const { return FCompanyName; }
    void SetCompanyName(const std::string& Value) { FCompanyName = Value; }
    const std::string& CardNameA() const { return FCardNameA; }
    void SetCardNameA(const std::string& Value) { FCardNameA = Value; }
    const std::string& CardNameB() const { return FCardNameB; }
    void SetCardNameB(const std::string& Value) { FCardNameB = Value; }
    bool UseCardNameB() const { return FUseCardNameB; }
    void SetUseCardNameB(bool Value) { FUseCardNameB = Value; }
    const std::string& CallHow() const { return FCallHow; }
    void SetCallHow(const std::string& Value) { FCallHow = Value; }
    bool MultiPort() const { return FMultiPort; }
    void SetMultiPort(bool Value) { FMultiPort = Value; }
    std::uint8_t Channels() const { return FChannels; }
    void SetChannels(std::uint8_t Value) { FChannels = Value; }
    bool ChangeButtons() const { return FChangeButtons; }
    void SetChangeButtons(bool Value) { FChangeButtons = Value; }
    bool bSeries() const { return FbSeries; }
    void SetbSeries(bool Value) { FbSeries = Value; }

    // CardNameB when UseCardNameB, else CardNameA.
    const std::string& CardName() const { return FUseCardNameB ? FCardNameB : FCardNameA; }

    const TNotifyEvent& OnBeginCalib() const { return FOnBeginCalib; }
    // Restarts the timer's period when it runs.
    void SetOnBeginCalib(const TNotifyEvent& Value);

    // The application's idle handler, installed by the main form at its creation: removes
    // itself, then builds the windows, so the build runs once and is never retried.
    void AppIdle(TObject* Sender, bool& Done);
    // Builds the header and the windows; the help window opens at the next timer tick. With a
    // card-text provider, it starts asking the driver library about the installed cards; the
    // cards window and the title are filled at the first tick after the answer came.
    void BuildWindows();
    // Shows the installed-cards window: the click handler of its File menu entry.
    void ShowCardsWindow(TObject* Sender);
    // Show the help and the support window again, for a program's Help commands. Before the
    // first idle moment the windows do not exist yet, and these do nothing.
    void ShowHelpWindow();
    void ShowTechWindow();
    // Hides the window that holds the clicked control: the Close buttons' click handler.
    void HideParentWindow(TObject* Sender);

    // Stops the timer, then starts it again when the help window is pending or a calibration
    // runs. Throws EOutOfResources when the system gives no timer.
    void UpdateTimer();

    // Calibration. A run makes one pass every 100 ms: each channel's text from OnGetCalibString
    // goes into every registered result list; when every channel failed, the run stops and asks
    // whether to retry.
    //
    // Registers a calibration popup's controls by the variables that hold them; at most 256.
    // The variables' declared classes are checked when the program is compiled: one declared
    // as a base class could hold a control of any kind, which a pass would then use as a list.
    template <class List, class Button, class Hidden>
        requires std::derived_from<List, TComboBox> && std::derived_from<Button, TControl> &&
                 std::derived_from<Hidden, TControl>
    void AddCalibSet(List*& ResultList, Button*& RunButton, Hidden*& HiddenControl)
    {
        AddCalibSet(TCalibControlSet{[&ResultList]() -> TComboBox* { return ResultList; },
                                     [&RunButton]() -> TControl* { return RunButton; },
                                     [&HiddenControl]() -> TControl* { return HiddenControl; }});
    }
    void AddCalibSet(TCalibControlSet Set);
    int CalibSetCount() const { return int(FCalibSets.size()); }
    // Starts a run: every run button reads "Stop" and ends the run when clicked.
    void StartCalibration();
    // Ends a run as its Stop button does: OnStopButtonClick with Sender, then ResetButtons.
    void StopCalibration(TObject* Sender);
    bool Calibrating() const { return FCalibrating; }
    // True starts the passes, False stops them (unless the help window still waits).
    void SetCalibrating(bool Value);
    // Ends a run: with ChangeButtons, every run button reads "Start" again and gets the start
    // handler; then the passes stop.
    void ResetButtons();
    // Writes "Channel <n>", a tab and the text over line n of every result list.
    void ShowChannelResult(std::uint8_t Channel, const std::string& Text);

    // Installed cards. The driver library is asked off the window's thread; until its answer
    // reaches the window the header stays empty and the cards window says that it asks. A
    // library that has not answered within the driver timeout (DriverCallLimit, 3 seconds,
    // unless set otherwise) is said so in the cards window, under the title of no card found;
    // an answer that comes later still fills them. The timeout is the limit each query is made
    // with; a host gives it to its own driver calls, such as a calibration's readings, as it
    // makes them.
    std::chrono::milliseconds DriverTimeout() const { return FDriverTimeout; }
    // Also the limit of the queries under way.
    void SetDriverTimeout(std::chrono::milliseconds Value);
    // The query the build started; null before the build and without a card-text provider.
    const TCardQuery* CardQuery() const { return FCardQuery.get(); }
    // The driver library's answer, once it has reached the cards window; null before. Until it
    // is there the query's thread may still write the binding's slots, so the window's thread
    // reads them only afterwards, and reads DriverAvailable here.
    const TInstalledCards* InstalledCards() const { return FInstalledCards ? &*FInstalledCards : nullptr; }
    // The base address the driver library gave for a card (to the cards window, or else to the
    // check): nothing before the answer, for a card it did not count, or when it lacks
    // QueryBARBase. For the card-text provider, so that
    // it never calls the driver on the window's thread.
    std::optional<std::uint32_t> CardBase(std::int32_t CardIndex) const;

    // The installed cards for the resource check, which runs when a popup is shown. A program
    // with a cards window gets the answer that window took, so the library is bound once; one
    // without asks the driver library at the first call (never at start-up), off the window's
    // thread. Null until an answer is there. OnCardsArrived is raised at the tick that takes an
    // answer, so that a verdict shown without the cards can be given again.
    const TInstalledCards* CardsForCheck();
    // The check's cards are awaited longer than the driver timeout.
    bool CardsForCheckOverdue() const;
    // The same, waiting up to the driver timeout for the answer, for a sheet written from the
    // command line, where no window waits and the build never runs.
    const TInstalledCards* WaitCardsForCheck();
    TNotifyEvent OnCardsArrived;

    // The most cards the provider is asked about, whatever count the driver library claims:
    // more than any machine holds, and few enough that a library answering two billion cannot
    // hang the program.
    static constexpr std::int32_t MaxCards = 256;

    TPCIEvent OnGetCardString;
    TCalibEvent OnGetCalibString;
    TNotifyEvent OnStartButtonClick;
    TNotifyEvent OnStopButtonClick;
    // Raised once when a run that StartCalibration began is over, however it ended (Stop, a
    // closed popup, Cancel in the failure question, a pass that threw), after its last lines were
    // written and its buttons reset: the moment to keep a record of the run. Not while the
    // failure question is open, since Retry goes on with the same run.
    TNotifyEvent OnEndCalib;

    // Set by the build; owned by the application's main window.
    TLabel* HeaderLabel{nullptr};
    THelpForm* HelpForm{nullptr};
    TTechForm* TechForm{nullptr};
    // Null unless a card-text provider is assigned.
    TPCIForm* PCIForm{nullptr};

protected:
    // The hidden window's procedure: WM_TIMER runs a tick, whose exception goes to the
    // application's error box; everything else goes to the default procedure.
    void WndProc(TMessage& Message);
    void TimerTick();
    // A pass whose exception ends the run once it has been reported.
    void GuardedPass();
    void CalibrationPass();

private:
    void BuildHeader();
    void BuildHelpWindow(const std::string& Name);
    void BuildTechWindow();
    // Builds the cards entry and window, and starts the query that fills them.
    void BuildCardsPart(const std::string& Name);
    bool CardsPending() const
    {
        return (FCardQuery != nullptr && !FInstalledCards) || (FCheckQuery != nullptr && !FCheckCards);
    }
    // At a tick while the check's own query is pending: takes its answer when it has come.
    void PollCheckQuery();
    // At a tick while the cards are pending: takes the query's answer into the cards window and
    // the title, or says that the library has not answered once the query is overdue.
    void PollCardQuery();
    // Asks the provider for each counted card's text; whether any card gave one.
    bool FillCardsWindow();
    void ShowTitle(bool Found);

    std::string FCompanyName;
    std::string FCardNameA;
    std::string FCardNameB;
    bool FUseCardNameB{false};
    std::string FCallHow;
    bool FMultiPort{false};
    std::uint8_t FChannels{8};
    bool FChangeButtons{true};
    bool FbSeries{true};
    TNotifyEvent FOnBeginCalib;

    bool FHelpPending{false};
    bool FCalibrating{false};
    // A run was started and has not ended yet, though its passes may be paused by a question.
    bool FRunStarted{false};
    // CardName as the build took it, for the title the cards' answer decides.
    std::string FBuiltName;
    std::chrono::milliseconds FDriverTimeout{DriverCallLimit};
    std::unique_ptr<TCardQuery> FCardQuery;
    std::optional<TInstalledCards> FInstalledCards;
    // The resource check's own query, in a program without a cards window, and its answer.
    std::unique_ptr<TCardQuery> FCheckQuery;
    std::optional<TInstalledCards> FCheckCards;
    // The cards window says that the library has not answered.
    bool FCardsOverdue{false};
    HWND FWindowHandle{nullptr};
    std::vector<TCalibControlSet> FCalibSets;
};
