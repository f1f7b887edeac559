// SetupSupporter.cpp: the supporter's life, its deferred start and its timer. The timer runs
// exactly while the help window waits to be opened, the installed cards' answer has not reached
// the cards window (SupporterCards.cpp), or a calibration runs.
//
//   state                    entered by                 left by
//   created                  construction, layout       the first idle moment
//   built, help pending      the end of BuildWindows    the next tick, which shows the help
//   built, idle              that tick                  (final)
#include "setupctrls/supporter/SetupSupporter.h"

#include "platform/core/Properties.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"
#include "setupctrls/supporter/SupportForms.h"

namespace {

constexpr std::uintptr_t TimerId = 1;
constexpr unsigned TimerPeriod = 100;

}  // namespace

TSetupSupporter::TSetupSupporter(TComponent* AOwner) : TComponent(AOwner)
{
    FWindowHandle = AllocateHWnd(TWndMethod(this, &TSetupSupporter::WndProc));
}

TSetupSupporter::~TSetupSupporter()
{
    MarkDestroying();
    FCalibrating = false;
    FHelpPending = false;
    // A query stuck in the driver is left behind: the program's end never waits for it.
    FCardQuery.reset();
    UpdateTimer();
    DeallocateHWnd(FWindowHandle);
    // An idle handler left behind would call into a supporter that is gone.
    if (Application->OnIdle.Data() == this)
        Application->OnIdle.Clear();
}

const TPropertyTable& TSetupSupporter::PublishedProperties() const
{
    static const TPropertyTable Table("TSetupSupporter", &TComponent::PublishedProperties(), {
        Property("CompanyName", &TSetupSupporter::CompanyName, &TSetupSupporter::SetCompanyName, std::string()),
        Property("CardNameA", &TSetupSupporter::CardNameA, &TSetupSupporter::SetCardNameA, std::string()),
        Property("CardNameB", &TSetupSupporter::CardNameB, &TSetupSupporter::SetCardNameB, std::string()),
        Property("UseCardNameB", &TSetupSupporter::UseCardNameB, &TSetupSupporter::SetUseCardNameB, false),
        Property("CallHow", &TSetupSupporter::CallHow, &TSetupSupporter::SetCallHow, std::string()),
        Property("MultiPort", &TSetupSupporter::MultiPort, &TSetupSupporter::SetMultiPort, false),
        Property("Channels", &TSetupSupporter::Channels, &TSetupSupporter::SetChannels, 8),
        Property("ChangeButtons", &TSetupSupporter::ChangeButtons, &TSetupSupporter::SetChangeButtons, true),
        Property("bSeries", &TSetupSupporter::bSeries, &TSetupSupporter::SetbSeries, true),
        EventProperty("OnGetCardString", &TSetupSupporter::OnGetCardString),
        EventProperty("OnBeginCalib", &TSetupSupporter::OnBeginCalib, &TSetupSupporter::SetOnBeginCalib),
        EventProperty("OnGetCalibString", &TSetupSupporter::OnGetCalibString),
        EventProperty("OnStartButtonClick", &TSetupSupporter::OnStartButtonClick),
        EventProperty("OnStopButtonClick", &TSetupSupporter::OnStopButtonClick),
        EventProperty("OnEndCalib", &TSetupSupporter::OnEndCalib),
    });
    return Table;
}

void TSetupSupporter::SetOnBeginCalib(const TNotifyEvent& Value)
{
    FOnBeginCalib = Value;
    UpdateTimer();
}

void TSetupSupporter::AppIdle(TObject* Sender, bool&)
{
    // The sender of an idle notification is the application.
    As<TApplication>(Sender)->OnIdle.Clear();
    BuildWindows();
}

void TSetupSupporter::UpdateTimer()
{
    KillTimer(FWindowHandle, TimerId);
    if ((FCalibrating || FHelpPending || CardsPending()) && SetTimer(FWindowHandle, TimerId, TimerPeriod) == 0)
        throw EOutOfResources("Not enough timers available");
}

void TSetupSupporter::WndProc(TMessage& Message)
{
    if (Message.Msg != WM_TIMER) {
        Message.Result = DefWindowProc(FWindowHandle, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    // An error report is a modal box with a loop of its own, in which the timer goes on
    // ticking; those ticks are dropped, so no pass starts inside an open report, whichever
    // handler's failure it reports.
    if (Application->ReportingException())
        return;
    try {
        TimerTick();
    } catch (...) {
        Application->HandleCurrentException();
    }
}

void TSetupSupporter::TimerTick()
{
    if (CardsPending()) {
        PollCardQuery();
        PollCheckQuery();
    }
    if (FHelpPending) {
        if (HelpForm != nullptr)
            HelpForm->Show();
        FHelpPending = false;
        UpdateTimer();
        return;
    }
    if (FCalibrating)
        GuardedPass();
}

void TSetupSupporter::ShowCardsWindow(TObject*)
{
    if (PCIForm == nullptr)
        return;
    PCIForm->Show();
}

void TSetupSupporter::ShowHelpWindow()
{
    if (HelpForm != nullptr)
        HelpForm->Show();
}

void TSetupSupporter::ShowTechWindow()
{
    if (TechForm != nullptr)
        TechForm->Show();
}

void TSetupSupporter::HideParentWindow(TObject* Sender)
{
    if (TWinControl* Window = As<TControl>(Sender)->Parent())
        Window->Hide();
}
