// The keyboard's way through the real program: underlined letters never repeat within a
// window, in every popup Tab visits the edit or list first, then the buttons, a click on a drawn
// jumper leaves the keyboard on the field that sets the same thing, and Done gives it back to
// the main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/DesktopKeys.h"
#include "tests/Mnemonics.h"
#include "tests/app/RunningProgram.h"

namespace {

class KeyboardTest : public RunningProgram {
protected:
    TPopupForm* OpenAndPin(TBoardHighlight* Circle)
    {
        Driver.PointAtCentre(Circle);
        Driver.ClickControl(Circle);
        Driver.MovePointer({0, 0});
        return PopupOf(Circle);
    }

    // The names of the controls Tab visits, from the popup's opening focus (its first control)
    // until Tab comes back there.
    std::vector<std::string> TabCycle(TPopupForm* Popup)
    {
        std::vector<std::string> Visited;
        const TWinControl* Start = Popup->ActiveControl();
        if (Start == nullptr)
            return Visited;
        Visited.push_back(Start->Name());
        for (int Step = 0; Step < 40; ++Step) {
            Driver.PressKey(DesktopKey::Tab, "\t", kmNone);
            const TWinControl* Now = Popup->ActiveControl();
            if (Now == nullptr || Now == Start)
                break;
            Visited.push_back(Now->Name());
        }
        return Visited;
    }
};

struct TTabCase {
    const char* Circle;
    std::vector<std::string> Cycle;
};

std::vector<std::string> FilterCycle()
{
    std::vector<std::string> Cycle;
    for (int Channel = 0; Channel < 16; ++Channel)
        Cycle.push_back("FilterCheck" + std::to_string(Channel));
    for (const char* Name : {"PreviousButton", "NextButton", "DoneButton", "StatusMemo"})
        Cycle.push_back(Name);
    return Cycle;
}

TEST_F(KeyboardTest, EachPopupTabsFromItsFieldsToItsButtons)
{
    const TTabCase Cases[] = {
        {"BaseHighlight", {"BaseEdit", "BaseSuggest", "PreviousButton", "NextButton", "DoneButton", "StatusMemo"}},
        {"IRQHighlight", {"IRQBox", "IRQSuggest", "PreviousButton", "NextButton", "DoneButton", "StatusMemo"}},
        {"FilterHighlight", FilterCycle()},
        {"UpgradeHighlight0", {"PreviousButton", "NextButton", "DoneButton", "StatusMemo"}},
    };
    for (const TTabCase& Case : Cases) {
        SCOPED_TRACE(Case.Circle);
        auto* Circle = dynamic_cast<TBoardHighlight*>(Form->FindComponent(Case.Circle));
        ASSERT_NE(Circle, nullptr);
        TPopupForm* Popup = OpenAndPin(Circle);
        ASSERT_NE(Popup, nullptr);
        EXPECT_EQ(TabCycle(Popup), Case.Cycle);
        Popup->Close();
        Driver.Pump();
    }
}

TEST_F(KeyboardTest, UnderlinedLettersAreUniqueWithinEachWindow)
{
    Driver.RunIdle();  // the supporter builds its menu entries and windows
    for (TBoardHighlight* Circle : {Form->BaseHighlight, Form->IRQHighlight, Form->FilterHighlight,
                                    Form->UpgradeHighlight0})
        OpenAndPin(Circle);
    for (int Index = 0; Index < Screen->FormCount(); ++Index) {
        const TCustomForm* Window = Screen->Forms(Index);
        EXPECT_EQ(mnemonics::Clashes(Window), std::vector<std::string>{}) << Window->Caption();
    }
}

// A popup is a window of its own on X11, so Alt and a letter there once typed the letter into
// the address and moved the jumpers; now it opens the main window's menu, and the main window's
// shortcuts answer from the popup as from the main window.
TEST_F(KeyboardTest, CommandKeysInAPopupReachTheMainWindowAndNeverTheAddress)
{
    Application->SetMainForm(Form);
    OpenAndPin(Form->BaseHighlight);
    Driver.ClickControl(Form->BaseEdit);
    ASSERT_TRUE(Form->BaseEdit->Focused());
    const std::string Before = Form->BaseEdit->Text();
    Driver.PressShortCut(DesktopKey::F, "f", kmAlt);
    EXPECT_EQ(Driver.CloseOpenMenu(), "&File");
    Driver.PressShortCut(DesktopKey::D, "d", kmAlt);
    EXPECT_FALSE(PopupOf(Form->BaseHighlight)->Visible()) << "Alt+D is Done";
    EXPECT_EQ(Form->BaseEdit->Text(), Before);
    OpenAndPin(Form->BaseHighlight);
    Driver.ClickControl(Form->BaseEdit);
    Driver.PressShortCut(DesktopKey::S, "\x13", kmControl);
    EXPECT_EQ(Driver.SaveDialogs().size(), 1u);
    Driver.PressShortCut(DesktopKey::P, "\x10", kmControl);
    EXPECT_EQ(Driver.PrintDialogs().size(), 1u);
    EXPECT_EQ(Form->BaseEdit->Text(), Before);
    Application->SetMainForm(nullptr);
}

// Every button of the popups has an underlined letter, and none is one the main window or its
// Suggest buttons already answer to, so Alt and a letter does one thing whichever window has
// the keyboard.
TEST_F(KeyboardTest, PopupButtonLettersClashWithNoMainWindowLetter)
{
    std::string Taken;
    for (const std::string& Title : Driver.MenuBarCaptions(Form))
        Taken += mnemonics::LetterOf(Title);
    Taken += mnemonics::LetterOf(Form->BaseSuggest->Caption());
    ASSERT_EQ(Taken, "FSHG");
    for (TBoardHighlight* Circle : {Form->BaseHighlight, Form->IRQHighlight, Form->FilterHighlight,
                                    Form->UpgradeHighlight0}) {
        TPopupForm* Popup = OpenAndPin(Circle);
        for (const char* Name : {"PreviousButton", "NextButton", "DoneButton"}) {
            SCOPED_TRACE(Popup->Caption() + " " + Name);
            const auto* Button = dynamic_cast<const TButton*>(Popup->FindComponent(Name));
            ASSERT_NE(Button, nullptr);
            const char Letter = mnemonics::LetterOf(Button->Caption());
            EXPECT_NE(Letter, 0);
            EXPECT_EQ(Taken.find(Letter), std::string::npos);
        }
    }
}

struct TJumperClickCase {
    const char* Circle;
    // The jumper clicked, once its panel is in the popup.
    TTwoJumper* (*Jumper)(TMainForm* Form);
    const char* Field;
};

// A drawn jumper takes no focus; the press that clicks it would leave the keyboard on the popup
// itself, where no key does anything.
TEST_F(KeyboardTest, AClickOnADrawnJumperLeavesTheKeyboardOnItsField)
{
    const TJumperClickCase Cases[] = {
        {"BaseHighlight", [](TMainForm*) { return BaseJumpers[3]; }, "BaseEdit"},
        {"IRQHighlight", [](TMainForm* Form) { return Form->IRQ2; }, "IRQBox"},
        {"FilterHighlight", [](TMainForm* Form) { return Form->FJ3; }, "FilterCheck3"},
    };
    for (const TJumperClickCase& Case : Cases) {
        SCOPED_TRACE(Case.Circle);
        auto* Circle = dynamic_cast<TBoardHighlight*>(Form->FindComponent(Case.Circle));
        ASSERT_NE(Circle, nullptr);
        TPopupForm* Popup = OpenAndPin(Circle);
        ASSERT_NE(Popup, nullptr);
        // From a button, so that the field has to be reached anew.
        Driver.PressKey(DesktopKey::Tab, "\t", kmNone);
        TTwoJumper* Jumper = Case.Jumper(Form);
        ASSERT_NE(Jumper, nullptr);
        const bool WasClosed = Jumper->Closed();
        Driver.ClickControl(Jumper);
        EXPECT_NE(Jumper->Closed(), WasClosed) << "the click went to the jumper";
        ASSERT_NE(Popup->ActiveControl(), nullptr) << "the keyboard went to nothing";
        EXPECT_EQ(Popup->ActiveControl()->Name(), Case.Field);
        EXPECT_TRUE(Popup->ActiveControl()->Focused());
        Popup->Close();
        Driver.Pump();
    }
}

// The window system gives the keyboard to a window of its choosing when the popup goes.
TEST_F(KeyboardTest, DoneGivesTheKeyboardBackToTheMainWindow)
{
    for (TBoardHighlight* Circle : {Form->BaseHighlight, Form->IRQHighlight, Form->UpgradeHighlight0}) {
        SCOPED_TRACE(Circle->Name());
        TPopupForm* Popup = OpenAndPin(Circle);
        ASSERT_NE(Popup, nullptr);
        Driver.ClickControl(dynamic_cast<TControl*>(Popup->FindComponent("DoneButton")));
        EXPECT_FALSE(Popup->Visible());
        EXPECT_TRUE(Form->Active()) << "the main window has the keyboard";
    }
}

}  // namespace
