// A handler that throws anything, whichever way its event arrived (painting, the pointer, a key,
// a click, a change, a timer, an idle moment, a window message, the guided tour), shows the
// standard error box once, and the program goes on working.
#include <gtest/gtest.h>

#include "tests/app/RunningProgram.h"

#include <functional>
#include <string>

#include "platform/widgets/UtilityWindow.h"
#include "setupctrls/supporter/SupportForms.h"
#include "tests/DesktopKeys.h"

namespace {

// What a failing handler throws, and the report it gives: our own exception, or anything at
// all, which every guard must catch as well.
struct TThrown {
    const char* Kind;
    void (*Throw)();
    const char* Report;
};

const TThrown ThrownKinds[] = {
    {"an exception", [] { throw Exception("the handler failed"); }, "the handler failed"},
    {"anything else", [] { throw 42; }, "Unknown error"},
};

const TThrown* Thrown = &ThrownKinds[0];

// Replaces a handler with one that throws the first time and afterwards does what the
// original did, so the program is left with its own handlers.
template <class Signature>
void FailOnce(TEvent<Signature>& Slot)
{
    auto Failed = std::make_shared<bool>(false);
    Slot = TEvent<Signature>::FromCallable([Original = Slot, Failed](auto&&... Args) {
        if (!*Failed) {
            *Failed = true;
            Thrown->Throw();
        }
        Original(std::forward<decltype(Args)>(Args)...);
    });
}

// A control of the window whose painting, or whose handling of one message, fails once.
class TFailingControl : public TCustomControl {
    CLASS_NAME(TFailingControl)
public:
    static constexpr unsigned FailingMessage = WM_USER + 77;
    enum TFailing { fPaint, fMessage };
    TFailingControl(TComponent* AOwner, TFailing Failing) : TCustomControl(AOwner), FFailing(Failing) {}

protected:
    void Paint() override { FailFirstTime(fPaint); }
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == FailingMessage)
            FailFirstTime(fMessage);
        TCustomControl::WndProc(Message);
    }

private:
    void FailFirstTime(TFailing Where)
    {
        if (FFailed || Where != FFailing)
            return;
        FFailed = true;
        Thrown->Throw();
    }
    TFailing FFailing;
    bool FFailed{false};
};

void OpenAndPin(TTestDriver& Driver, TBoardHighlight* Circle)
{
    Driver.PointAtCentre(Circle);
    Driver.ClickControl(Circle);
}

void OpenBaseEdit(TMainForm* Form, TTestDriver& Driver)
{
    OpenAndPin(Driver, Form->BaseHighlight);
    Driver.ClickControl(Form->BaseEdit);
}

TFailingControl* AddFailingControl(TMainForm* Form, TFailingControl::TFailing Failing)
{
    auto* Control = new TFailingControl(Form, Failing);
    Control->SetBounds(0, 0, 20, 20);
    Control->SetParent(Form);
    return Control;
}

class HandlerExceptionsTest : public RunningProgram {
protected:
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        RunningProgram::TearDown();
    }

    // The panels still keep their jumpers and controls in step, through the user's own actions.
    void ExpectTheProgramStillWorks()
    {
        Driver.MovePointer({0, 0});
        OpenBaseEdit(Form, Driver);
        Driver.PressKey(DesktopKey::Home, "", kmNone);
        Driver.PressKey(DesktopKey::End, "", kmShift);
        Driver.Type("2a8");
        Driver.PressKey(DesktopKey::Return, "\r", kmNone);
        EXPECT_EQ(Form->BaseEdit->Text(), "2A8");
        std::string Jumpers;
        for (const TTwoJumper* Jumper : BaseJumpers)
            Jumpers += Jumper == nullptr ? '?' : Jumper->Closed() ? 'x' : '-';
        EXPECT_EQ(Jumpers, "x-x-x-x-") << "address bits 2 to 9 of 2A8";
        OpenAndPin(Driver, Form->FilterHighlight);
        ASSERT_NE(FilterChecks[3], nullptr);
        const bool Was = FilterChecks[3]->Checked();
        Driver.ClickControl(FilterChecks[3]);
        EXPECT_NE(FilterChecks[3]->Checked(), Was);
        EXPECT_EQ(FilterJumpers[3]->Closed(), FilterChecks[3]->Checked());
    }
};

// How each kind of handler is made to fail once, and its event raised as the desktop raises it.
struct THandlerCase {
    const char* Kind;
    void (*Provoke)(TMainForm* Form, TTestDriver& Driver);
};

const THandlerCase HandlerCases[] = {
    {"paint", [](TMainForm* Form, TTestDriver& Driver) { Driver.Grab(AddFailingControl(Form, TFailingControl::fPaint)); }},
    {"pointer",
     [](TMainForm* Form, TTestDriver& Driver) {
         FailOnce(Form->BoardImage1->OnMouseDown);
         Driver.Click(Form->BoardImage1->ClientToScreen({3, 3}));
     }},
    {"key",
     [](TMainForm* Form, TTestDriver& Driver) {
         OpenBaseEdit(Form, Driver);
         FailOnce(Form->BaseEdit->OnKeyPress);
         Driver.Type("2");
     }},
    {"change",
     [](TMainForm* Form, TTestDriver& Driver) {
         OpenBaseEdit(Form, Driver);
         FailOnce(Form->BaseEdit->OnChange);
         // A fourth digit would be dropped before any change: the digit replaces the address.
         Form->BaseEdit->SelectAll();
         Driver.Type("2");
     }},
    {"jumper click",
     [](TMainForm* Form, TTestDriver& Driver) {
         OpenAndPin(Driver, Form->BaseHighlight);
         FailOnce(static_cast<TControl*>(BaseJumpers[0])->OnClick);
         Driver.ClickControl(BaseJumpers[0]);
     }},
    {"check box click",
     [](TMainForm* Form, TTestDriver& Driver) {
         OpenAndPin(Driver, Form->FilterHighlight);
         FailOnce(FilterChecks[3]->OnClick);
         Driver.ClickControl(FilterChecks[3]);
     }},
    {"timer",
     [](TMainForm*, TTestDriver& Driver) {
         TWndMethod Method;
         FailOnce(Method);
         HWND Window = AllocateHWnd(Method);
         SetTimer(Window, 1, 1000);
         Driver.ElapseTimers();
         DeallocateHWnd(Window);
     }},
    {"idle",
     [](TMainForm*, TTestDriver& Driver) {
         FailOnce(Application->OnIdle);
         Driver.RunIdle();
     }},
    {"window message",
     [](TMainForm* Form, TTestDriver& Driver) {
         TFailingControl* Control = AddFailingControl(Form, TFailingControl::fMessage);
         PostMessage(Control, TFailingControl::FailingMessage, 0, 0);
         Driver.Pump();
     }},
    {"the tour",
     [](TMainForm* Form, TTestDriver& Driver) {
         Application->SetMainForm(Form);
         Driver.RunIdle();
         Driver.ElapseTimers();
         FailOnce(Form->BaseHighlight->OnClick);
         Driver.ClickControl(Form->SetSup->HelpForm->StartButton);
     }},
};

}  // namespace

TEST_F(HandlerExceptionsTest, EveryKindOfHandlerMayThrowAndTheProgramGoesOn)
{
    for (const TThrown& Kind : ThrownKinds) {
        for (const THandlerCase& Case : HandlerCases) {
            SCOPED_TRACE(std::string(Case.Kind) + " throwing " + Kind.Kind);
            Thrown = &Kind;
            delete Form;
            Driver.MovePointer({0, 0});
            Form = new TMainForm(nullptr);
            Form->Show();
            Driver.Pump();
            Driver.ClearMessageBoxes();
            Case.Provoke(Form, Driver);
            Driver.Pump();
            ASSERT_EQ(Driver.MessageBoxes().size(), 1u);
            EXPECT_EQ(Driver.MessageBoxes()[0].Text, Kind.Report);
            EXPECT_EQ(Driver.MessageBoxes()[0].Flags & MB_ICONERROR, MB_ICONERROR);
            Driver.ClearMessageBoxes();
            ExpectTheProgramStillWorks();
            EXPECT_TRUE(Driver.MessageBoxes().empty());
            Application->SetMainForm(nullptr);
        }
    }
}
