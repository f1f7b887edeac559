// The standard controls' event rules, which the settings panels rely on: what raises OnChange
// and OnClick, and what typed characters a key filter sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/AccessibleProbe.h"
#include "platform/testing/TestDriver.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/DesktopKeys.h"

namespace {

// Exercises edit, combo box, list box, check box, button, memo and label through the two routes by
// which a control changes: setters called by the test, and keys or clicks sent by the driver. Each
// test places its controls on a form already on screen, hooks an event to a counter or a recording
// lambda, and compares the record with the control's state. Keys go to whatever holds the focus,
// so a test sets the focus and pumps before it types. Handlers capture the test's locals by
// reference and the form outlives those locals, so nothing may raise a hooked event once the test
// body has returned.
class StdCtrlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The form spans 100,100 to 400,300 on the screen, so a pointer parked at the origin
        // starts each test away from the controls, wherever it was left before.
        Driver.MovePointer({0, 0});
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        Form->Show();
        Driver.Pump();
    }
    // Runs before the fixture's members are destroyed, so the form goes while Driver still exists.
    // The tests delete no control themselves; the form owns them.
    void TearDown() override { delete Form; }

    // Makes the form both owner, through the constructor, and parent, through SetParent. The size
    // is set first, so the control already has its place when it joins the visible form. The
    // pointer returned is borrowed and must not be deleted by the test.
    template <class T>
    T* Add(TRect Where)
    {
        auto* Control = new T(Form);
        Control->SetBounds(Where.Left, Where.Top, Where.Width(), Where.Height());
        Control->SetParent(Form);
        return Control;
    }

    // Keeps a reference to Count, so the variable must live as long as the control can still raise
    // the event. The sender is ignored; use a lambda where the test must know what the control
    // held at that moment.
    TNotifyEvent Counter(int& Count) { return TNotifyEvent::FromCallable([&Count](TObject*) { ++Count; }); }

    TTestDriver Driver;
    TForm* Form{nullptr};
};

}  // namespace

TEST_F(StdCtrlsTest, EditRaisesOnChangeOnceForANewTextAndNeverForAnEqualOne)
{
    auto* Edit = Add<TEdit>(Bounds(10, 10, 80, 21));
    // Set before the handler is hooked, so this text is not counted and the next call really is an
    // equal one.
    Edit->SetText("304");
    int Changes = 0;
    std::string Seen;
    Edit->OnChange = TNotifyEvent::FromCallable([&](TObject*) {
        ++Changes;
        // Reading the text inside the handler proves that the new text is already stored when the
        // event is raised.
        Seen = Edit->Text();
    });
    Edit->SetText("304");
    EXPECT_EQ(Changes, 0);
    Edit->SetText("3FC");
    EXPECT_EQ(Changes, 1) << "synchronously, before SetText returns";
    EXPECT_EQ(Seen, "3FC");
}

TEST_F(StdCtrlsTest, ChangeFromInsideOnChangeNestsOnceAndSettles)
{
    auto* Edit = Add<TEdit>(Bounds(10, 10, 80, 21));
    int Depth = 0, MaxDepth = 0, Calls = 0;
    Edit->OnChange = TNotifyEvent::FromCallable([&](TObject*) {
        ++Calls;
        MaxDepth = std::max(MaxDepth, ++Depth);
        // What ends the nesting is that an equal text raises nothing. Setting "raw" makes call 1
        // at depth 1, which sets "CANON" and makes call 2 at depth 2; that call sets "CANON"
        // again, which changes nothing. Hence two calls and a greatest depth of 2.
        Edit->SetText("CANON");
        --Depth;
    });
    Edit->SetText("raw");
    EXPECT_EQ(Calls, 2);
    EXPECT_EQ(MaxDepth, 2);
    EXPECT_EQ(Edit->Text(), "CANON");
}

TEST_F(StdCtrlsTest, KeyPressSeesEachTypedCharacterAndMayChangeOrDropIt)
{
    auto* Edit = Add<TEdit>(Bounds(10, 10, 80, 21));
    std::string Seen;
    // The character comes by reference: writing 0 drops it and writing another character replaces
    // it. Seen is filled before either happens, so it holds "axb" while the edit ends up with
    // "Ab". Backspace passes through here too, as '\b', and is recorded as '<'.
    Edit->OnKeyPress = TKeyPressEvent::FromCallable([&](TObject*, char& Key) {
        Seen += Key == '\b' ? '<' : Key;
        if (Key == 'x')
            Key = 0;
        else if (Key == 'a')
            Key = 'A';
    });
    int Changes = 0;
    Edit->OnChange = Counter(Changes);
    Edit->SetFocus();
    Driver.Pump();
    Driver.Type("axb");
    EXPECT_EQ(Seen, "axb");
    EXPECT_EQ(Edit->Text(), "Ab");
    EXPECT_EQ(Changes, 2) << "one change per character taken; the dropped one changes nothing";
    Driver.PressKey(0x01000003);  // Backspace
    EXPECT_EQ(Seen, "axb<");
    EXPECT_EQ(Edit->Text(), "A");
}

TEST_F(StdCtrlsTest, EditSelectionFromCode)
{
    auto* Edit = Add<TEdit>(Bounds(10, 10, 80, 21));
    Edit->SetText("3FC");
    Edit->SetSelStart(0);
    Edit->SetSelLength(3);
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), 3);
    Edit->SetText("0");
    Edit->SetSelStart(0);
    // Three characters are asked for from position 0 of a text that now has one, so the length is
    // cut to 1.
    Edit->SetSelLength(3);
    EXPECT_EQ(Edit->SelLength(), 1) << "a selection never runs past the text";
}

TEST_F(StdCtrlsTest, ComboIndexFromCodeRaisesNothingButTheUsersChoiceDoes)
{
    auto* Combo = Add<TComboBox>(Bounds(10, 40, 100, 21));
    Combo->SetItems(TStrings{"None", "IRQ3", "IRQ4"});
    int Changes = 0;
    Combo->OnChange = Counter(Changes);
    // The first call moves the index and the second repeats it, so both a new and an equal index
    // from code are shown to be silent.
    Combo->SetItemIndex(2);
    Combo->SetItemIndex(2);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Combo->Text(), "IRQ4");
    Combo->SetFocus();
    Driver.Pump();
    Driver.PressKey(0x01000013);  // Up: the user steps to the previous item
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(Changes, 1);
}

TEST_F(StdCtrlsTest, ComboTypingSelectsTheItemItNamesOrNone)
{
    auto* Combo = Add<TComboBox>(Bounds(10, 40, 100, 21));
    Combo->SetItems(TStrings{"None", "IRQ3", "IRQ4"});
    Combo->SetItemIndex(1);
    std::vector<int> Indexes;
    // The index is read inside the handler, so it must already match the edited text when OnChange
    // is raised.
    Combo->OnChange = TNotifyEvent::FromCallable([&](TObject*) { Indexes.push_back(Combo->ItemIndex()); });
    Combo->SetFocus();
    Driver.Pump();
    // Relies on the caret standing at the end of "IRQ3" after focusing. Backspace leaves "IRQ",
    // index -1, and the 4 then makes "IRQ4", index 2. Were the text selected instead, Backspace
    // would empty it and the result would be "4".
    Driver.PressKey(0x01000003);  // Backspace: "IRQ" names no item
    Driver.Type("4");
    EXPECT_EQ(Indexes, (std::vector<int>{-1, 2}));
    EXPECT_EQ(Combo->Text(), "IRQ4");
}

// The editable list's text field passes typed and pasted characters through OnKeyPress first,
// as an edit does, and Enter too: without it a program could not confirm typed text.
TEST_F(StdCtrlsTest, ComboKeyPressSeesTypedAndPastedCharactersAndEnter)
{
    auto* Combo = Add<TComboBox>(Bounds(10, 40, 100, 21));
    Combo->SetItems(TStrings{"None", "IRQ3", "IRQ4"});
    std::string Seen;
    Combo->OnKeyPress = TKeyPressEvent::FromCallable([&](TObject*, char& Key) {
        Seen += Key == '\r' ? '|' : Key;
        if (Key == 'x' || Key == '\r')
            Key = 0;
        else if (Key == 'i')
            Key = 'I';
    });
    Combo->SetFocus();
    Driver.Pump();
    // The x is dropped and the i becomes I, so the field holds "Irq3".
    Driver.Type("ixrq3");
    EXPECT_EQ(Combo->Text(), "Irq3");
    EXPECT_EQ(Combo->ItemIndex(), 1) << "the filtered text names its item, ignoring case";
    Driver.PressKey(DesktopKey::Return, "\r", kmNone);
    EXPECT_EQ(Seen, "ixrq3|");
    Driver.SetClipboardText("x4");
    // The paste reaches the filter as its characters, not as the control code of the shortcut: x
    // is dropped and 4 is appended, giving "Irq34", which names no item.
    Driver.PressKey(DesktopKey::V, "\x16", kmControl);
    EXPECT_EQ(Seen, "ixrq3|x4");
    EXPECT_EQ(Combo->Text(), "Irq34");
    EXPECT_EQ(Combo->ItemIndex(), -1);
    // Neither Enter nor a text that names no item adds a line to the list.
    EXPECT_EQ(Combo->Items()->Count(), 3);
}

// A line replaced in place leaves the user's choice as it was, the last line included, and the
// list shows the chosen line's new text; deleting and inserting it would have dropped the choice.
TEST_F(StdCtrlsTest, ReplacingALineKeepsTheChoiceAndShowsItsNewText)
{
    // Built without Add, because here the style and the lines are set before the control gets its
    // parent.
    auto* Combo = new TComboBox(Form);
    Combo->SetStyle(csDropDownList);
    Combo->SetItems(TStrings{"Channel 0", "Channel 1", "Channel 2"});
    Combo->SetParent(Form);
    int Changes = 0;
    Combo->OnChange = Counter(Changes);
    Combo->SetFocus();
    Driver.Pump();
    // A key press counts as the user's choice, so this raises the one change that must still be
    // the only one after all the replacing below.
    Driver.PressKey(DesktopKey::End, "", kmNone);
    ASSERT_EQ(Combo->ItemIndex(), 2);
    ASSERT_EQ(Changes, 1);
    for (int Pass = 0; Pass < 3; ++Pass) {
        for (int Line = 0; Line < 3; ++Line)
            Combo->Items()->Put(Line, "Channel " + std::to_string(Line) + "\tpass " + std::to_string(Pass));
        SCOPED_TRACE(Pass);
        EXPECT_EQ(Combo->ItemIndex(), 2);
        EXPECT_EQ(Combo->Text(), "Channel 2\tpass " + std::to_string(Pass));
        // Compares what the driver finds displayed with the component's own values, so a stale
        // display fails even where the stored line is right.
        EXPECT_EQ(Driver.ShownText(Combo), Combo->Text());
        EXPECT_EQ(Driver.ShownItems(Combo), Combo->Items()->Lines());
    }
    EXPECT_EQ(Changes, 1) << "replacing lines is no choice of the user's";
}

TEST_F(StdCtrlsTest, ListIndexFromCodeRaisesNothingButTheUsersChoiceDoes)
{
    auto* List = Add<TListBox>(Bounds(10, 10, 200, 120));
    List->SetItems(TStrings{"KT-VARNE 1", "KT-SOLAN 1", "KT-VARNE 2"});
    std::vector<int> Chosen;
    List->OnClick = TNotifyEvent::FromCallable([&](TObject*) { Chosen.push_back(List->ItemIndex()); });
    List->SetItemIndex(1);
    List->SetItemIndex(1);
    List->SetItemIndex(7);
    EXPECT_EQ(List->ItemIndex(), -1) << "an index beyond the lines chooses none";
    EXPECT_TRUE(Chosen.empty());
    List->SetFocus();
    Driver.Pump();
    EXPECT_EQ(List->ItemIndex(), -1) << "taking the focus chooses nothing";
    // Starting from no choice, the keys lead to 0, 1, 2, stay at 2, then go up to 1, which records
    // 0, 1, 2, 1.
    for (int Key : {DesktopKey::Down, DesktopKey::Down, DesktopKey::Down, DesktopKey::Down, DesktopKey::Up})
        Driver.PressKey(Key);
    // Moves the choice to the first line silently, so the click that follows lands on a line
    // already chosen. Only End then adds to the record, with 2.
    List->SetItemIndex(0);
    Driver.Click(List->ClientToScreen({20, 6}));
    Driver.PressKey(DesktopKey::End);
    EXPECT_EQ(Chosen, (std::vector<int>{0, 1, 2, 1, 2}))
        << "the first Down chooses the first line, the last line's Down goes nowhere, a click on the line chosen "
           "chooses nothing new";
}

// A screen reader reads the lines the list shows, whatever was replaced or taken away.
TEST_F(StdCtrlsTest, ListShowsItsLinesAndKeepsAChoiceThatIsStillThere)
{
    auto* List = Add<TListBox>(Bounds(10, 10, 200, 120));
    List->SetAccessibleName("Boards");
    List->SetItems(TStrings{"one", "two", "three"});
    List->SetItemIndex(1);
    List->Items()->Put(1, "two, renamed");
    EXPECT_EQ(List->ItemIndex(), 1);
    std::vector<std::string> Shown;
    // Children with another role are skipped, so only the lines themselves are compared.
    for (const TAccessibleView& Line : AccessibleChildren(List))
        if (Line.Role == "list item")
            Shown.push_back(Line.Name);
    EXPECT_EQ(Shown, (std::vector<std::string>{"one", "two, renamed", "three"}));
    EXPECT_EQ(AccessibleView(List).Name, "Boards");
    List->SetItems(TStrings{"one"});
    EXPECT_EQ(List->ItemIndex(), -1) << "the chosen line went";
}

TEST_F(StdCtrlsTest, CheckBoxRaisesOnClickExactlyWhenItsStateChanges)
{
    auto* Box = Add<TCheckBox>(Bounds(10, 70, 100, 17));
    Box->SetCaption("Filter 9");
    int Clicks = 0;
    Box->OnClick = Counter(Clicks);
    Box->SetChecked(false);
    EXPECT_EQ(Clicks, 0);
    // Unlike the index of a combo box or list box, a state set from code does raise the event,
    // provided it differs from the present one.
    Box->SetChecked(true);
    EXPECT_EQ(Clicks, 1);
    Driver.Click(Box->ClientToScreen({6, 8}));
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(Clicks, 2) << "the user's click raises it once";
}

TEST_F(StdCtrlsTest, EnterAndEscapeClickTheDefaultAndCancelButtons)
{
    auto* Edit = Add<TEdit>(Bounds(10, 10, 80, 21));
    auto* Ok = Add<TButton>(Bounds(10, 100, 75, 25));
    auto* Cancel = Add<TButton>(Bounds(100, 100, 75, 25));
    Ok->SetDefault(true);
    Cancel->SetCancel(true);
    std::vector<std::string> Clicked;
    Ok->OnClick = TNotifyEvent::FromCallable([&](TObject*) { Clicked.push_back("ok"); });
    Cancel->OnClick = TNotifyEvent::FromCallable([&](TObject*) { Clicked.push_back("cancel"); });
    // Neither button has the focus, so the keys reach them only through their default and cancel
    // roles.
    Edit->SetFocus();
    Driver.Pump();
    Driver.PressKey(0x01000004);  // Return
    Driver.PressKey(0x01000000);  // Escape
    EXPECT_EQ(Clicked, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(StdCtrlsTest, EnterClicksTheFocusedButtonWhicheverIsTheDefault)
{
    struct TEnterCase {
        const char* Name;
        int Key;
        unsigned Modifiers;
    };
    // The main and the keypad key have different codes, and the keypad one also carries its own
    // modifier, so each needs a case.
    const TEnterCase Cases[] = {
        {"Return", DesktopKey::Return, kmNone},
        {"keypad Enter", DesktopKey::Enter, kmKeypad},
    };
    auto* Ok = Add<TButton>(Bounds(10, 100, 75, 25));
    auto* Next = Add<TButton>(Bounds(100, 100, 75, 25));
    Ok->SetDefault(true);
    std::vector<std::string> Clicked;
    Ok->OnClick = TNotifyEvent::FromCallable([&](TObject*) { Clicked.push_back("ok"); });
    Next->OnClick = TNotifyEvent::FromCallable([&](TObject*) { Clicked.push_back("next"); });
    for (const TEnterCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Clicked.clear();
        // Next takes the focus while Ok stays the default; an "ok" in the record would mean that
        // the default had won over the focus.
        Form->FocusControl(Next);
        Driver.Pump();
        Driver.PressKey(Case.Key, "\r", Case.Modifiers);
        EXPECT_EQ(Clicked, (std::vector<std::string>{"next"}));
    }
}

// The underlined letter of a button's caption clicks it from anywhere in its window, once and
// at once, as a click does.
TEST_F(StdCtrlsTest, AButtonsUnderlinedLetterClicksItAtOnce)
{
    auto* Record = Add<TButton>(Bounds(10, 100, 120, 25));
    auto* Other = Add<TButton>(Bounds(140, 100, 75, 25));
    auto* Edit = Add<TEdit>(Bounds(10, 10, 80, 21));
    // The & marks the letter after it, here T, so the shortcut is Alt+T.
    Record->SetCaption("Record &This Board");
    Other->SetCaption("Other");
    int Clicks = 0;
    Record->OnClick = Counter(Clicks);
    // Once with another button focused and once with a text field, one click each, which makes the
    // 2 expected below.
    for (TWinControl* Focused : std::vector<TWinControl*>{Other, Edit}) {
        Form->FocusControl(Focused);
        Driver.Pump();
        Driver.PressShortCut(DesktopKey::T, kmAlt);
    }
    EXPECT_EQ(Clicks, 2);
    Record->SetEnabled(false);
    Driver.PressShortCut(DesktopKey::T, kmAlt);
    EXPECT_EQ(Clicks, 2) << "a disabled button is not clicked";
}

TEST_F(StdCtrlsTest, MemoShowsItsLinesAndLabelSizesToItsText)
{
    auto* Memo = Add<TMemo>(Bounds(10, 10, 150, 58));
    Memo->SetLines(TStrings{"one", "", "three"});
    // The empty middle line keeps its own line break, and none follows the last line.
    EXPECT_EQ(Memo->Text(), "one\n\nthree");
    auto* Label = Add<TLabel>(Bounds(10, 80, 65, 17));
    EXPECT_EQ(Label->Width(), 65) << "a new label keeps its size until it has a text";
    Label->SetCaption("Warning!");
    EXPECT_GT(Label->Width(), 20);
    EXPECT_LT(Label->Width(), 65);
    // From here the width stays at what "Warning!" needed, which was already below 65, so a label
    // that still grew with its longer caption would fail.
    Label->SetAutoSize(false);
    Label->SetCaption("a much longer caption than before");
    EXPECT_LT(Label->Width(), 65) << "without AutoSize the size stays";
}
