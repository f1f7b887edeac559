// SupporterCalibration.cpp: the calibration run. While a run is active, every timer tick makes
// one pass over the channels; a pass that finds every channel failed stops the run and asks
// whether to try again.
//
//   state     entered by                                  left by
//   idle      creation; ResetButtons; a pass without      StartCalibration, or Retry in the
//             OnGetCalibString; a pass where every        failure question
//             channel failed (while its question is open);
//             a pass that threw (from before its report)
//   running   as left above                               the passes that stop it; ResetButtons;
//                                                         a run button's Stop; destruction
//
// A run ends, and OnEndCalib is raised, at the first ResetButtons after StartCalibration: every
// way into idle but the failure question, whose Retry goes on with the same run, and destruction.
#include "setupctrls/supporter/SetupSupporter.h"

#include <utility>

#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"
#include "setupctrls/controls/PopupForm.h"

namespace {

// The entries are counted with an 8-bit index.
constexpr std::size_t MaxCalibSets = 256;

// Closing a run's popup stops the run, so while it runs Esc there is no Done.
void LetEscClose(const std::vector<TCalibControlSet>& Sets, bool Value)
{
    for (const TCalibControlSet& Set : Sets)
        if (TControl* Button = Set.RunButton())
            if (auto* Popup = dynamic_cast<TPopupForm*>(GetParentForm(Button)))
                Popup->SetEscMeansDone(Value);
}

}  // namespace

void TSetupSupporter::AddCalibSet(TCalibControlSet Set)
{
    if (FCalibSets.size() >= MaxCalibSets)
        throw EListError("Too many calibration sets");
    FCalibSets.push_back(std::move(Set));
}

void TSetupSupporter::StartCalibration()
{
    for (const TCalibControlSet& Set : FCalibSets) {
        if (TControl* Button = Set.RunButton()) {
            Button->SetCaption("Stop");
            Button->OnClick = TNotifyEvent(this, &TSetupSupporter::StopCalibration);
        }
    }
    FRunStarted = true;
    SetCalibrating(true);
    LetEscClose(FCalibSets, false);
}

void TSetupSupporter::StopCalibration(TObject* Sender)
{
    OnStopButtonClick(Sender);
    ResetButtons();
}

void TSetupSupporter::SetCalibrating(bool Value)
{
    if (Value == FCalibrating)
        return;
    FCalibrating = Value;
    UpdateTimer();
}

void TSetupSupporter::ResetButtons()
{
    if (FChangeButtons) {
        for (const TCalibControlSet& Set : FCalibSets) {
            if (TControl* Button = Set.RunButton()) {
                Button->OnClick = OnStartButtonClick;
                Button->SetCaption("Start");
            }
        }
    }
    SetCalibrating(false);
    LetEscClose(FCalibSets, true);
    if (std::exchange(FRunStarted, false))
        OnEndCalib(this);
}

void TSetupSupporter::ShowChannelResult(std::uint8_t Channel, const std::string& Text)
{
    const std::string Line = "Channel " + std::to_string(Channel) + "\t" + Text;
    for (const TCalibControlSet& Set : FCalibSets) {
        TComboBox* List = Set.ResultList();
        if (List == nullptr)
            continue;
        // A line is replaced, never added: the list holds a line per channel before a run.
        // Replaced in place, the line the user chose stays chosen.
        List->Items()->Put(Channel, Line);
    }
}

// A pass that failed would most likely fail again 100 ms later, and error boxes one after the
// other would leave Stop hardly reachable; so the run stops before the report, and the user
// starts it again when ready.
void TSetupSupporter::GuardedPass()
{
    try {
        CalibrationPass();
    } catch (...) {
        SetCalibrating(false);
        Application->HandleCurrentException();
        ResetButtons();
    }
}

void TSetupSupporter::CalibrationPass()
{
    FOnBeginCalib(this);
    if (!OnGetCalibString.Assigned()) {
        SetCalibrating(false);
        Application->MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.",
                                "OnGetCalibString Not Assigned", MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST);
        ResetButtons();
        return;
    }
    for (const TCalibControlSet& Set : FCalibSets)
        if (TControl* Hidden = Set.HiddenControl())
            Hidden->Hide();
    bool ItsAllBad = true;
    for (unsigned Channel = 0; Channel < FChannels; ++Channel) {
        const std::string Text = OnGetCalibString(this, std::uint8_t(Channel), ItsAllBad);
        ShowChannelResult(std::uint8_t(Channel), Text);
    }
    if (!ItsAllBad)
        return;
    // The question's own message loop would deliver ticks; none may start a pass inside it.
    SetCalibrating(false);
    const int Answer = Application->MessageBox(
        "Total A/D failure. The card may not be installed, or it may be installed at a different base address.",
        "Total A/D failure", MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST);
    if (Answer == IDRETRY)
        SetCalibrating(true);
    else
        ResetButtons();
}
