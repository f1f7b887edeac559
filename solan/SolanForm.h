// SolanForm.h: the main window of the KT-SOLAN settings program. Its components and their
// stored values come from the embedded layout solan.layout; this class adds the handlers of
// the input-range jumpers, the calibration run and the installed-cards list.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "solan/RangeSettings.h"
#include "setupctrls/controls/BoardHighlight.h"
#include "setupctrls/controls/BoardImage.h"
#include "setupctrls/controls/RadioPanel.h"
#include "setupctrls/supporter/ResourceStatus.h"
#include "setupctrls/sheet/SetupSheet.h"
#include "setupctrls/supporter/SetupSupporter.h"
#include "setupctrls/controls/TwoJumper.h"
#include "solan/ChannelReader.h"

class TSolanForm : public TForm {
    CLASS_NAME(TSolanForm)
public:
    // Builds the window from its stored layout; OnCreate has run when this returns.
    explicit TSolanForm(TComponent* AOwner);
    ~TSolanForm() override;

    std::vector<TMethodEntry> PublishedMethods() override;
    std::vector<TFieldEntry> PublishedFields() override;

    TBoardImage* BoardImage1{nullptr};
    TBoardHighlight* RangeHighlight{nullptr};
    TBoardHighlight* OutputsHighlight{nullptr};
    TBoardHighlight* CalHighlight0{nullptr};
    TBoardHighlight* CalHighlight1{nullptr};
    TRadioPanel* RangePanel{nullptr};
    TLabel* RangeLabel{nullptr};
    TComboBox* RangeBox{nullptr};
    TLabel* RangeLabel0{nullptr};
    TLabel* RangeLabel1{nullptr};
    TLabel* RangeLabel2{nullptr};
    TLabel* RangeLabel3{nullptr};
    TTwoJumper* RangeJumper0{nullptr};
    TTwoJumper* RangeJumper1{nullptr};
    TTwoJumper* RangeJumper2{nullptr};
    TTwoJumper* RangeJumper3{nullptr};
    TRadioPanel* OutputsPanel{nullptr};
    TLabel* OutputsLabel{nullptr};
    TRadioPanel* CalPanel{nullptr};
    TLabel* CalCardLabel{nullptr};
    TComboBox* CalCardBox{nullptr};
    TComboBox* CalResults{nullptr};
    TButton* CalStartButton{nullptr};
    TLabel* CalHint{nullptr};
    TMainMenu* MainMenu1{nullptr};
    TMenuItem* File1{nullptr};
    TMenuItem* Exit1{nullptr};
    TMenuItem* Help1{nullptr};
    TMenuItem* Howtousethisprogram1{nullptr};
    TMenuItem* TechnicalSupport1{nullptr};
    TSetupSupporter* SetSup{nullptr};

    // Hooks the supporter, registers the calibration popup's controls, and shows the
    // installed range jumper in the list.
    void FormCreate(TObject* Sender);
    void Exit1Click(TObject* Sender);
    void Howtousethisprogram1Click(TObject* Sender);
    void TechnicalSupport1Click(TObject* Sender);

    // Input range: the radio jumpers and the list, each following the other.
    std::array<TTwoJumper*, 4> RangeJumpers() const;
    void RangePanelRadioChange(TObject* Sender);
    void RangeBoxChange(TObject* Sender);

    // Calibration: Start begins a run on the chosen card, or says why it cannot. The channels
    // are read off the window's thread; each pass asks for a new sweep when the last one has
    // ended and shows the readings that have arrived. A driver that has not answered for the
    // driver timeout stops the run.
    void CalStartButtonClick(TObject* Sender);
    void SetSupBeginCalib(TObject* Sender);
    std::string SetSupGetCalibString(TObject* Sender, std::uint8_t Channel, bool& ItsAllBad);
    // Closing the popup ends a run, as Stop does, so that none goes on unseen.
    void CalPanelPopupClose(TObject* Sender);
    // A run stopped, by Stop or by closing the popup, says so on each line still waiting.
    void CalStopButtonClick(TObject* Sender);
    // However a run ended, one that measured becomes the last calibration: its card, the time
    // it ended, and its lines as they stood then.
    void SetSupEndCalib(TObject* Sender);
    // Null until the first run starts.
    const TChannelReader* ChannelReader() const { return FReader.get(); }

    // Installed cards: one line per card the driver library reports, each also offered for
    // calibration.
    std::string SetSupGetCardString(TObject* Sender, std::int32_t CardIndex);

    // The setup sheet of the settings as they stand: the range, the address range of the card
    // chosen in the calibration popup, and the last calibration once a run that measured has
    // ended in this session; and the settings a command line gives.
    TSetupSheet SetupSheet();
    TSetupSheet MakeSheet(TObject* Sender);
    void ApplySettings(const TRangeSettings& Settings);

private:
    // Names the range list and its jumpers for a screen reader after their labels.
    void NameRangeControls();
    void ShowJumperRangeInList();
    void FillResultLines();
    void EndWaitingLines(const std::string& Why);
    // Why a run cannot start now; empty when it can.
    std::string WhyNoRun() const;
    // "Card 0 at 300 to 31F hex", or the card's number alone where its base address is not known.
    std::string CardRange(std::int32_t Card) const;
    // The card the sheet is about: the one chosen in the calibration popup, or the first card
    // where no list was filled (a sheet written from the command line).
    std::int32_t SheetCard() const;
    // The range of that card among the driver library's answer, or why it is not known.
    std::string CardAddressWords(const TInstalledCards* Cards, std::int32_t Card) const;

    // The resource check of the card's range: the machine's users, the other cards and the
    // stack plan's other boards. No jumpers set the card's address (the driver library gives
    // it), so the check has no address decode of it: it is given the card's window, the
    // SolanCard::WindowSize ports from its base, as a range.
    TResourceStatus FResources;
    std::unique_ptr<TChannelReader> FReader;
    // What had arrived when the pass began: a pass shows that, so what it shows never depends
    // on how far the reader's thread gets while the pass runs.
    std::vector<std::optional<std::uint16_t>> FPassReadings;
    std::int32_t FCalibratedCard{0};
    // A pass of the run going on, or of the last one, has measured.
    bool FRunMeasured{false};

    struct TCalibrationRecord {
        std::string Card;
        std::string Ended;
        std::vector<std::string> Lines;
    };
    // The last run that measured, once it has ended.
    std::optional<TCalibrationRecord> FLastCalibration;
};

extern TSolanForm* SolanForm;
