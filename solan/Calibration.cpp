// Calibration.cpp: the calibration popup's part of a run. Start hands the run to the
// supporter once the driver and a card are there; a reader reads the chosen card's channels
// off the window's thread, and each pass says how far each reading that has arrived lies from
// the on-board reference.
#include "solan/SolanForm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "driver/LLMVWDM.h"
#include "solan/SolanCard.h"

namespace {

const char* const CalibrationCaption = "Calibrate Inputs";

std::string Formatted(const char* Format, auto... Values)
{
    char Buffer[96];
    std::snprintf(Buffer, sizeof Buffer, Format, Values...);
    return Buffer;
}

}  // namespace

std::string TSolanForm::WhyNoRun() const
{
    // Until the driver library has answered, its binding belongs to the query's thread.
    const TInstalledCards* Cards = SetSup->InstalledCards();
    if (Cards == nullptr)
        return "The driver library has not yet said which cards are installed, so calibration cannot start. "
               "Try again once the installed cards window lists them.";
    if (!Cards->DriverAvailable)
        return "Calibration needs the driver library, which was not found or lacks some of its functions.";
    if (CalCardBox->ItemIndex() < 0)
        return "No " + SetSup->CardName() + " card was found, so there is none to calibrate.";
    return {};
}

void TSolanForm::CalStartButtonClick(TObject*)
{
    if (const std::string Refusal = WhyNoRun(); !Refusal.empty()) {
        Application->MessageBox(Refusal, CalibrationCaption, MB_ICONWARNING);
        return;
    }
    // The reader's thread starts with the first run, never with the program.
    if (FReader == nullptr)
        FReader = std::make_unique<TChannelReader>();
    FReader->Forget();
    FPassReadings.clear();
    FRunMeasured = false;
    // The cards are offered in the driver's order, so a line's index is its card number.
    FCalibratedCard = CalCardBox->ItemIndex();
    SetSup->StartCalibration();
}

void TSolanForm::SetSupBeginCalib(TObject*)
{
    // Thrown in a pass, this is reported and ends the run; a call that never returns keeps the
    // reader busy, so a run started again stops the same way without asking anything more.
    if (FReader->Overdue()) {
        EndWaitingLines("no reading: the driver library did not answer");
        const auto Limit = std::chrono::duration_cast<std::chrono::milliseconds>(FReader->Limit());
        throw Exception(DriverSilence(Limit) + ", so the calibration has stopped. Click Start to try again.",
                        CalibrationCaption);
    }
    // The slot's function is taken now: the thread must not read a slot the binding may change.
    // Start ran only after the card query had answered, so its binding has ended.
    auto ReadChannel = [Read = LLMVWDM::RelInPort, Card = FCalibratedCard](std::uint8_t Channel) {
        return Read(Card, SolanCard::ChannelOffset(Channel));
    };
    FPassReadings.assign(SetSup->Channels(), std::nullopt);
    for (std::uint8_t Channel = 0; Channel < SetSup->Channels(); ++Channel)
        FPassReadings[Channel] = FReader->Reading(Channel);
    // The supporter's driver timeout serves the card query and the channel reads alike.
    FReader->Sweep(ReadChannel, SetSup->Channels(), SetSup->DriverTimeout());
}

// Each line must exist before a run, since a pass only replaces lines.
void TSolanForm::FillResultLines()
{
    CalResults->Items()->Clear();
    for (std::uint8_t Channel = 0; Channel < SetSup->Channels(); ++Channel)
        CalResults->Items()->Add("");
    for (std::uint8_t Channel = 0; Channel < SetSup->Channels(); ++Channel)
        SetSup->ShowChannelResult(Channel, "not measured yet");
    CalResults->SetItemIndex(0);
}

std::string TSolanForm::SetSupGetCalibString(TObject*, std::uint8_t Channel, bool& ItsAllBad)
{
    const std::optional<std::uint16_t> Code =
        Channel < FPassReadings.size() ? FPassReadings[Channel] : std::nullopt;
    if (!Code) {
        // A channel still waiting has not failed: only answers can tell of a total failure.
        ItsAllBad = false;
        return "waiting for the driver";
    }
    FRunMeasured = true;
    const int Deviation = int(*Code) - SolanCard::ReferenceCode;
    if (*Code == SolanCard::FloatingBus || std::abs(Deviation) > SolanCard::UsableDeviation)
        return Formatted("no usable reading (%04X hex)", unsigned(*Code));
    ItsAllBad = false;
    const double Volts = (int(*Code) - SolanCard::ZeroCode) * SolanCard::VoltsPerCode;
    return Formatted("%.4f V (%+d counts)", Volts, Deviation);
}

// A run that ends leaves no line saying that it waits for the driver: each says why no reading
// came.
void TSolanForm::EndWaitingLines(const std::string& Why)
{
    for (std::size_t Channel = 0; Channel < FPassReadings.size(); ++Channel)
        if (!FPassReadings[Channel])
            SetSup->ShowChannelResult(std::uint8_t(Channel), Why);
}

// Stop, and closing the popup, which stops the run the same way.
void TSolanForm::CalStopButtonClick(TObject*)
{
    EndWaitingLines("not measured: the run was stopped");
}

void TSolanForm::SetSupEndCalib(TObject*)
{
    if (!FRunMeasured)
        return;
    TCalibrationRecord Record{CardRange(FCalibratedCard), SheetTimeNow(), {}};
    for (int Line = 0; Line < CalResults->Items()->Count(); ++Line) {
        std::string Text = (*CalResults->Items())[Line];
        std::replace(Text.begin(), Text.end(), '\t', ' ');
        Record.Lines.push_back(Text);
    }
    FLastCalibration = std::move(Record);
}

void TSolanForm::CalPanelPopupClose(TObject*)
{
    if (SetSup->Calibrating())
        SetSup->StopCalibration(CalStartButton);
}
