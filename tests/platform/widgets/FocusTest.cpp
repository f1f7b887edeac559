// Focus and activation: OnEnter and OnExit follow the focus into and out of a control's subtree
// within one form, forms hear of activation, and a form keeps its focused control while another
// window has the focus.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/TestDriver.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/Printing.h"
#include "platform/widgets/StdCtrls.h"

namespace {

class FocusTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetBounds(50, 50, 300, 200);
        Panel = Watched(new TPanel(Form), "panel");
        Panel->SetParent(Form);
        Panel->SetBounds(0, 0, 200, 100);
        Inner = Watched(new TEdit(Form), "inner");
        Inner->SetParent(Panel);
        Inner->SetBounds(10, 10, 80, 21);
        Outer = Watched(new TEdit(Form), "outer");
        Outer->SetParent(Form);
        Outer->SetBounds(10, 120, 80, 21);
        Form->Show();
        Driver.Pump();
        // Showing a window focuses its first control; start each test from a known place.
        Form->FocusControl(Outer);
        Driver.Pump();
        Journal.clear();
    }
    void TearDown() override { delete Form; }

    template <class T>
    T* Watched(T* Control, std::string Name)
    {
        Control->OnEnter = TNotifyEvent::FromCallable([this, Name](TObject*) { Journal.push_back("enter " + Name); });
        Control->OnExit = TNotifyEvent::FromCallable([this, Name](TObject*) { Journal.push_back("exit " + Name); });
        return Control;
    }

    void Focus(TWinControl* Control)
    {
        Form->FocusControl(Control);
        Driver.Pump();
    }

    TTestDriver Driver;
    std::vector<std::string> Journal;
    TForm* Form{nullptr};
    TPanel* Panel{nullptr};
    TEdit* Inner{nullptr};
    TEdit* Outer{nullptr};
};

}  // namespace

TEST_F(FocusTest, EnterAndExitFollowTheSubtree)
{
    Focus(Panel);
    EXPECT_EQ(Journal, (std::vector<std::string>{"exit outer", "enter panel"}));
    Journal.clear();
    Focus(Inner);
    EXPECT_EQ(Journal, (std::vector<std::string>{"enter inner"})) << "still inside the panel";
    Journal.clear();
    Focus(Outer);
    EXPECT_EQ(Journal, (std::vector<std::string>{"exit inner", "exit panel", "enter outer"}));
    Journal.clear();
    Focus(Inner);
    EXPECT_EQ(Journal, (std::vector<std::string>{"exit outer", "enter panel", "enter inner"}));
    EXPECT_EQ(Form->ActiveControl(), Inner);
}

TEST_F(FocusTest, AnotherWindowTakingTheFocusRaisesNoExit)
{
    Focus(Inner);
    TForm Other(nullptr);
    Other.SetBounds(400, 50, 200, 100);
    int Activations = 0, Deactivations = 0;
    Form->OnActivate = TNotifyEvent::FromCallable([&](TObject*) { ++Activations; });
    Form->OnDeactivate = TNotifyEvent::FromCallable([&](TObject*) { ++Deactivations; });
    Journal.clear();
    Other.Show();
    Other.FocusControl(nullptr);
    Other.SetFocus();
    Driver.Pump();
    EXPECT_TRUE(Journal.empty());
    EXPECT_EQ(Deactivations, 1);
    Form->FocusControl(Inner);
    Driver.Pump();
    EXPECT_TRUE(Journal.empty()) << "back to the control it had: no OnEnter";
    EXPECT_EQ(Activations, 1);
}

TEST_F(FocusTest, OnEnterIsRaisedAsTheFocusIsGivenNotWhenTheWindowSystemActivates)
{
    TForm Other(nullptr);
    Other.SetBounds(400, 50, 200, 100);
    auto* Field = Watched(new TEdit(&Other), "field");
    Field->SetParent(&Other);
    Other.Show();
    int Activations = 0;
    Other.OnActivate = TNotifyEvent::FromCallable([&](TObject*) { ++Activations; });
    Journal.clear();
    Other.FocusControl(Field);
    EXPECT_EQ(Journal, (std::vector<std::string>{"enter field"}));
    EXPECT_EQ(Activations, 1);
    Driver.Pump();
    EXPECT_EQ(Journal, (std::vector<std::string>{"enter field"})) << "the activation that follows adds nothing";
    EXPECT_EQ(Activations, 1);
}

namespace {
// A form that keeps its activation message to itself, as the circles' popups do.
class TSilentForm : public TForm {
public:
    using TForm::TForm;
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg != WM_ACTIVATE)
            TForm::WndProc(Message);
    }
};
}  // namespace

TEST_F(FocusTest, OnlyTheFormsOwnActivationPutsTheFocusBackOnItsControl)
{
    struct TReactivationCase {
        const char* Name;
        bool Silent;
        const char* FocusedAfter;  // nullptr: the form's client area itself
    };
    const TReactivationCase Cases[] = {
        {"a form that processes its activation", false, "field"},
        {"a form that keeps the message to itself", true, nullptr},
    };
    for (const TReactivationCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::unique_ptr<TForm> Other(Case.Silent ? new TSilentForm(nullptr) : new TForm(nullptr));
        Other->SetBounds(400, 50, 200, 100);
        auto* Field = new TEdit(Other.get());
        Field->SetName("field");
        Field->SetParent(Other.get());
        Other->Show();
        Driver.Pump();
        Other->FocusControl(Field);
        Driver.Pump();
        ASSERT_TRUE(Field->Focused());
        Form->FocusControl(Outer);
        Driver.Pump();
        Other->FocusControl(nullptr);
        Driver.Pump();
        EXPECT_EQ(Field->Focused(), Case.FocusedAfter != nullptr);
        EXPECT_EQ(Other->ActiveControl(), Case.FocusedAfter != nullptr ? Field : nullptr);
    }
}

// Each dialog takes the activation while it is open (the driver's stand-in does, as a desktop's
// dialog does), and a window manager then gives the focus where it likes: it passes over a tool
// window such as a pinned popup, and may choose another program. The window that had the focus
// has it back, on the same control, also a window that keeps its activation to itself. (A
// control has the focus only while its window is the active one.)
TEST_F(FocusTest, DialogsGiveTheFocusBackToTheWindowAndControlThatHadIt)
{
    TSilentForm Popup(nullptr);
    Popup.SetBorderStyle(bsSizeToolWin);
    Popup.SetFormStyle(fsStayOnTop);
    Popup.SetBounds(400, 50, 200, 100);
    auto* Field = new TEdit(&Popup);
    Field->SetParent(&Popup);
    Popup.Show();
    Driver.Pump();

    struct THolder {
        const char* Name;
        TForm* Form;
        TEdit* Control;
    };
    const THolder Holders[] = {{"a window", Form, Inner},
                               {"a stay-on-top tool window silent on its activation", &Popup, Field}};
    struct TDialogCase {
        const char* Name;
        std::function<void()> Open;
    };
    const TDialogCase Dialogs[] = {
        {"message box", [] { Application->MessageBox("Text", "Caption", MB_OK | MB_ICONERROR); }},
        {"save dialog", [] { ExecuteSaveDialog({"Save", "/tmp/page.pdf", {{"PDF document", "*.pdf"}}}); }},
        {"print dialog", [] { PrintPage({"Page", "Focus Test"}, "/tmp/page.pdf", [](TCanvas&, TPageSize) {}); }},
        {"save dialog, then a box before the window system answers",
         [] {
             ExecuteSaveDialog({"Save", "/tmp/page.pdf", {{"PDF document", "*.pdf"}}});
             Application->MessageBox("The page was not saved.", "Save", MB_OK | MB_ICONERROR);
         }},
    };
    for (const THolder& Holder : Holders) {
        for (const TDialogCase& Dialog : Dialogs) {
            SCOPED_TRACE(std::string(Dialog.Name) + " over " + Holder.Name);
            Holder.Form->FocusControl(Holder.Control);
            Driver.Pump();
            ASSERT_TRUE(Holder.Control->Focused());
            Dialog.Open();
            Driver.Pump();
            EXPECT_TRUE(Holder.Control->Focused());
        }
    }
}

TEST_F(FocusTest, FormCountsItselfActiveFromItsActivationMessage)
{
    Form->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(Form->Active());
    Form->Perform(WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_TRUE(Form->Active());
    EXPECT_EQ(Screen->ActiveForm(), Form);
}

TEST_F(FocusTest, DestroyedFocusedControlIsForgotten)
{
    ASSERT_EQ(Form->ActiveControl(), Outer);
    delete Outer;
    Outer = nullptr;
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    Journal.clear();
    Focus(Inner);
    EXPECT_EQ(Journal, (std::vector<std::string>{"enter panel", "enter inner"}));
}
