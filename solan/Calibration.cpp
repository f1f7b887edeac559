// Calibration.cpp: the calibration popup's part of a run. Start hands the run to the
// supporter; each pass asks for every channel's reading of the on-board reference on the
// first card and says how far it lies from the reference.
#include "solan/SolanForm.h"

#include <cstdio>
#include <cstdlib>

#include "driver/LLMVWDM.h"
#include "solan/SolanCard.h"

namespace {

constexpr std::int32_t CalibratedCard = 0;

std::string Formatted(const char* Format, auto... Values)
{
    char Buffer[96];
    std::snprintf(Buffer, sizeof Buffer, Format, Values...);
    return Buffer;
}

}  // namespace

void TSolanForm::CalStartButtonClick(TObject*)
{
    SetSup->StartCalibration();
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
    if (LLMVWDM::RelInPort == nullptr)
        return "no driver library";
    FCalibrated = true;
    const std::uint16_t Code = LLMVWDM::RelInPort(CalibratedCard, SolanCard::ChannelOffset(Channel));
    const int Deviation = int(Code) - SolanCard::ReferenceCode;
    if (Code == SolanCard::FloatingBus || std::abs(Deviation) > SolanCard::UsableDeviation)
        return Formatted("no usable reading (%04X hex)", unsigned(Code));
    ItsAllBad = false;
    const double Volts = (int(Code) - SolanCard::ZeroCode) * SolanCard::VoltsPerCode;
    return Formatted("%.4f V (%+d counts)", Volts, Deviation);
}
