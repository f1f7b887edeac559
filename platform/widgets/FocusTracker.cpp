// FocusTracker.cpp: OnEnter and OnExit, and form activation, from the toolkit's focus changes.
#include <algorithm>
#include <vector>

#include "platform/widgets/FocusTracker_p.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/NativeBridge_p.h"
#include "platform/widgets/NativeWindow_p.h"
#include "platform/widgets/Trace.h"
#include "platform/widgets/WidgetBinding_p.h"

// Turns the toolkit's focus changes into OnEnter and OnExit for the controls whose subtree the
// focus enters or leaves within one form, and OnActivate and OnDeactivate for the forms when it
// moves from one form to another. A form keeps its active control while another window has
// the focus, so coming back to the same control raises nothing.
class TFocusTracker {
public:
    static void FocusMoved(QWidget* Now)
    {
        if (FQuiet > 0)
            return;
        TWinControl* Control = Now ? ControlOfWidget(Now) : nullptr;
        TCustomForm* Form = Control ? GetParentForm(Control) : nullptr;
        if (Form == nullptr)
            return;
        // The frame and the client area of a form inside another hold no keys: a press there
        // gives them to one of its controls, as a window's activation does.
        if (Control == Form && Form->HostForm() != nullptr)
            if (TWinControl* Target = Form->KeyTarget()) {
                Target->SetFocus();
                return;
            }
        TWinControl* Focused = Control == Form ? nullptr : Control;
        TWinControl* Previous = Form->FActiveControl;
        if (Previous != nullptr && GetParentForm(Previous) != Form)
            Previous = nullptr;
        Form->FActiveControl = Focused;
        if (Tracing("settings.focus"))
            Trace("settings.focus", TracedControl(Form, Focused));
        if (FFocusForm != Form) {
            TCustomForm* Left = FFocusForm;
            FFocusForm = Form;
            RedrawFrame(Left);
            RedrawFrame(Form);
            if (Left != nullptr)
                Left->OnDeactivate(Left);
            // A form shown inside another has no window of its own to be activated: the focus
            // entering and leaving it is its activation.
            if (Left != nullptr && Left->HostForm() != nullptr) {
                Left->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
            }
            if (Form->HostForm() != nullptr) {
                // Where the keys came from, to give them back as it hides.
                Form->FKeysFrom = Left != nullptr ? Left->FActiveControl : nullptr;
                Form->Perform(WM_ACTIVATE, WA_ACTIVE, 0);
            }
            Form->OnActivate(Form);
        }
        EnterAndExit(Previous, Focused, Form);
    }

    static void EnterWithoutFocus(TCustomForm* Form, TWinControl* Control)
    {
        TWinControl* Previous = Form->FActiveControl;
        Form->FActiveControl = Control;
        EnterAndExit(Previous, Control, Form);
    }

    static void Forget(TWinControl* Control)
    {
        if (FFocusForm == Control)
            FFocusForm = nullptr;
        for (int Index = 0; Index < Screen->FormCount(); ++Index) {
            TCustomForm* Form = Screen->Forms(Index);
            if (Form->FActiveControl == Control)
                Form->FActiveControl = nullptr;
            if (Form->FKeysFrom == Control)
                Form->FKeysFrom = nullptr;
        }
    }

private:
    // The frame a form inside another draws shows whether the keys are in it, whatever the
    // form's own activation handling makes of the move.
    static void RedrawFrame(TCustomForm* Form)
    {
        if (Form != nullptr && Form->HostForm() != nullptr)
            Form->Native()->Window->update();
    }

    // OnExit for the controls the focus leaves, innermost first, then OnEnter for those it
    // enters, outermost first.
    static void EnterAndExit(TWinControl* Previous, TWinControl* Focused, TCustomForm* Form)
    {
        const std::vector<TWinControl*> Old = Chain(Previous, Form), New = Chain(Focused, Form);
        for (TWinControl* Exited : Old)
            if (std::find(New.begin(), New.end(), Exited) == New.end())
                TNativeBridge::Exited(Exited);
        for (auto It = New.rbegin(); It != New.rend(); ++It)
            if (std::find(Old.begin(), Old.end(), *It) == Old.end())
                TNativeBridge::Entered(*It);
    }

    // The control and its parents below the form, innermost first.
    static std::vector<TWinControl*> Chain(TWinControl* Control, TCustomForm* Form)
    {
        std::vector<TWinControl*> Result;
        for (; Control != nullptr && Control != Form; Control = Control->Parent())
            Result.push_back(Control);
        return Result;
    }

    friend class TQuietFocus;
    static inline TCustomForm* FFocusForm{nullptr};
    // How many TQuietFocus live now.
    static inline int FQuiet{0};
};

void TrackFocus(QWidget* Now)
{
    TFocusTracker::FocusMoved(Now);
}

void EnterWithoutFocus(TCustomForm* Form, TWinControl* Control)
{
    TFocusTracker::EnterWithoutFocus(Form, Control);
}

void ForgetFocus(TWinControl* Control)
{
    TFocusTracker::Forget(Control);
}

TQuietFocus::TQuietFocus()
{
    ++TFocusTracker::FQuiet;
}

TQuietFocus::~TQuietFocus()
{
    --TFocusTracker::FQuiet;
}
