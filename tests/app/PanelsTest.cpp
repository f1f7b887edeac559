// The base-address, interrupt and filter panels of the real program: each keeps its drawn
// jumpers and its ordinary controls in step, both ways, once its popup has been opened.
#include <gtest/gtest.h>

#include "tests/app/RunningProgram.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/template.h"
#include "platform/testing/TestDriver.h"
#include "setupctrls/controls/PopupForm.h"
#include "tests/DesktopKeys.h"
#include "tests/app/TakenAddress.h"

namespace {

// 'x' for a closed jumper, '-' for an open one, in table order.
template <class Table>
std::string Pattern(const Table& Jumpers)
{
    // A set address bit is an open jumper. 304 has bits 2, 8 and 9 set, so the table for bits 2 to
    // 9 reads "-xxxxx--". A null entry, as the address table holds before its popup first opens,
    // gives '?' and so a failed comparison instead of a crash.
    std::string Result;
    for (const TTwoJumper* Jumper : Jumpers)
        Result += Jumper == nullptr ? '?' : Jumper->Closed() ? 'x' : '-';
    return Result;
}

class PanelsTest : public RunningProgram {
protected:
    // Points at the circle, which opens its popup, and clicks it so the popup stays.
    void OpenAndPin(TBoardHighlight* Circle)
    {
        // Resting opens the popup and the click then pins it, so it stays when the pointer moves
        // on to a control or to another circle.
        RestOn(Circle);
        Driver.ClickControl(Circle);
        // Fatal assertions return without a value, so this helper has to stay void. A failure here
        // leaves only the helper, and the calling test carries on.
        ASSERT_NE(Circle->Popup(), nullptr);
        ASSERT_TRUE(Circle->Popup()->Visible());
    }
};

// Address bits 2 to 9, jumper 2 first.
constexpr const char* Pattern304 = "-xxxxx--";

// The jumpers follow the text at once when the board can take the address it names; the text
// itself becomes canonical only when confirmed, and a text that is no number then gives way to
// the jumpers' address (304 here). A text the board cannot take leaves the jumpers as they were
// and is marked refused, with the command line's words, confirmed or not.
struct TAddressCase {
    const char* Name;
    const char* Text;
    const char* ExpectedJumpers;
    // The text after Return. A number the board cannot take stands as typed, while a text that is
    // no number becomes 304, the address the jumpers still show.
    const char* ConfirmedText;
    // The reason without the "Refused: " that the edit's description puts before it; empty when
    // the address is taken.
    const char* Refusal;
};

// Where several reasons apply, the rows fix which one is given: 3FF is too high and no multiple of
// 4 but is called too high, and 1 is below 100 but is called no multiple of 4. For a taken
// address, 2A8 has bits 3, 5, 7 and 9 set, which gives "x-x-x-x-".
const TAddressCase AddressCases[] = {
    {"bits 0 and 1: refused", "3FF", Pattern304, "3FF", "3FF is beyond 3FC, the highest address the jumpers can give"},
    {"below 4: refused", "1", Pattern304, "1", "1 is not a multiple of 4; the board takes four ports from its base"},
    {"below 100: refused", "FC", Pattern304, "FC",
     "FC belongs to the system board's own chips; choose an address from 100 to 3FC"},
    {"bit 12: refused", "1304", Pattern304, "1304", "1304 is beyond 3FC, the highest address the jumpers can give"},
    {"400: refused, not 0", "400", Pattern304, "400", "400 is beyond 3FC, the highest address the jumpers can give"},
    {"leading zero dropped", "0304", Pattern304, "304", ""},
    {"largest 32-bit value: refused", "FFFFFFFF", Pattern304, "FFFFFFFF",
     "FFFFFFFF is beyond 3FC, the highest address the jumpers can give"},
    {"lower case accepted", "2a8", "x-x-x-x-", "2A8", ""},
    {"lowest", "100", "xxxxxx-x", "100", ""},
    {"highest", "3FC", "--------", "3FC", ""},
    {"empty: refused", "", Pattern304, "304", "'' is not a hexadecimal address"},
    {"nine digits: refused", "123456789", Pattern304, "304", "'123456789' is not a hexadecimal address"},
    {"space: refused", "3 04", Pattern304, "304", "'3 04' is not a hexadecimal address"},
    {"prefix: refused", "$304", Pattern304, "304", "'$304' is not a hexadecimal address"},
};

// What marks the edit refused: its text in red, and the reason for a screen reader.
std::string Mark(const TEdit* Edit)
{
    // Checks on every call that colour and description agree, so callers need to compare only the
    // returned description. The check is not fatal, because the function still has a value to
    // return.
    EXPECT_EQ(Edit->Font()->Color(), Edit->AccessibleDescription().empty() ? clWindowText : clRed);
    return Edit->AccessibleDescription();
}

std::string RefusedMark(const std::string& Refusal)
{
    return Refusal.empty() ? "" : "Refused: " + Refusal;
}

}  // namespace

TEST_F(PanelsTest, FirstOpeningBuildsTheAddressJumpersIn304Pattern)
{
    // The entries are null until the popup is first opened, so this loop has to run before the
    // pointer rests on the circle.
    for (TTwoJumper* Jumper : BaseJumpers)
        EXPECT_EQ(Jumper, nullptr);
    RestOn(Form->BaseHighlight);
    EXPECT_EQ(Form->BaseEdit->Text(), "304");
    EXPECT_EQ(Pattern(BaseJumpers), Pattern304);
    for (int Index = 0; Index < 8; ++Index) {
        SCOPED_TRACE(Index);
        // The tag is the address bit, two more than the table index. Rows are 16 pixels apart, so
        // bit 2 sits at 16 * 2 - 16 = 16 and bit 9 at 128.
        EXPECT_EQ(BaseJumpers[Index]->Tag(), Index + 2);
        EXPECT_EQ(BaseJumpers[Index]->Parent(), Form->BasePanel);
        EXPECT_EQ(BaseJumpers[Index]->BoundsRect(), Bounds(96, 16 * (Index + 2) - 16, 34, 18));
        EXPECT_EQ(BaseJumpers[Index]->Orientation(), otDown);
        EXPECT_EQ(BaseLabels[Index]->Caption(), std::to_string(Index + 2));
        EXPECT_EQ(BaseLabels[Index]->BoundsRect(), Bounds(132, 16 * (Index + 2) - 16, 65, 17));
    }
}

TEST_F(PanelsTest, AddressSetsTheJumpersAtOnceAndItsTextWhenConfirmed)
{
    OpenAndPin(Form->BaseHighlight);
    Driver.ClickControl(Form->BaseEdit);
    ASSERT_TRUE(Form->BaseEdit->Focused());
    TStatusBar* Status = PopupOf(Form->BaseHighlight)->PopupStatus;
    for (const TAddressCase& Case : AddressCases) {
        SCOPED_TRACE(Case.Name);
        // Puts text and jumpers back to 304 before each case. Without it the empty text, which
        // follows 3FC in the table, would be confirmed as 3FC.
        Form->BaseEdit->SetText("304");
        Form->BaseEdit->SetText(Case.Text);
        EXPECT_EQ(Form->BaseEdit->Text(), Case.Text) << "left as it stands";
        EXPECT_EQ(Pattern(BaseJumpers), Case.ExpectedJumpers);
        EXPECT_EQ(Mark(Form->BaseEdit), RefusedMark(Case.Refusal));
        if (*Case.Refusal != 0)
            EXPECT_EQ(Status->Panel(0).Text, Case.Refusal);
        // Return goes to whatever has the keyboard, which is why the focus is asserted before the
        // loop.
        Driver.PressKey(DesktopKey::Return, "\r", kmNone);
        EXPECT_EQ(Form->BaseEdit->Text(), Case.ConfirmedText);
        EXPECT_EQ(Pattern(BaseJumpers), Case.ExpectedJumpers);
        // The mark outlives confirming only if the text does: 400 stays and stays refused, while
        // '3 04' gives way to 304 and loses its mark. The conversion to std::string makes this
        // compare characters and not pointers.
        EXPECT_EQ(Mark(Form->BaseEdit), RefusedMark(std::string(Case.ConfirmedText) == Case.Text ? Case.Refusal : ""));
    }
}

// A change never rewrites the text, so nothing nests; confirming rewrites a text that is not
// canonical exactly once, and a canonical or refused one not at all.
TEST_F(PanelsTest, ChangesNeverNestAndConfirmingRewritesOnce)
{
    OpenAndPin(Form->BaseHighlight);
    Driver.ClickControl(Form->BaseEdit);
    ASSERT_TRUE(Form->BaseEdit->Focused());
    int Calls = 0, Depth = 0, Deepest = 0;
    // Stands in for the form's own handler and passes each change on to it, so the panel behaves
    // as usual while calls are counted. A handler that set the text itself would come back in here
    // before Depth had dropped, and Deepest would reach 2.
    Form->BaseEdit->OnChange = TNotifyEvent::FromCallable([&](TObject* Sender) {
        ++Calls;
        Deepest = std::max(Deepest, ++Depth);
        Form->BaseEditChange(Sender);
        --Depth;
    });
    struct TNestCase {
        const char* Text;
        int ConfirmCalls;
    };
    // The cases run on from each other without a reset. After 204 the empty text is confirmed as
    // 204, one rewrite; 3ff is refused and so keeps even its lower case; 0304 loses its zero and
    // 2a8 gains its capital.
    const TNestCase Cases[] = {{"1304", 0}, {"204", 0}, {"", 1}, {"3ff", 0}, {"0304", 1}, {"2a8", 1}};
    for (const TNestCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        Calls = Deepest = 0;
        Form->BaseEdit->SetText(Case.Text);
        EXPECT_EQ(Calls, 1);
        // Only Calls starts again here. Deepest keeps its value from the change, so the last check
        // covers both the change and the confirming.
        Calls = 0;
        Driver.PressKey(DesktopKey::Return, "\r", kmNone);
        EXPECT_EQ(Calls, Case.ConfirmCalls);
        EXPECT_EQ(Deepest, 1);
    }
}

TEST_F(PanelsTest, KeyFilterPassesHexDigitsAndBackspaceOnly)
{
    struct TKeyCase {
        char Typed;
        // What the handler leaves in Key; 0 means the character is discarded.
        char Arrives;
    };
    const TKeyCase Cases[] = {
        {'0', '0'}, {'9', '9'}, {'A', 'A'}, {'F', 'F'}, {'a', 'A'}, {'f', 'F'}, {'\b', '\b'},
        {'G', 0},   {'g', 0},   {' ', 0},   {'$', 0},   {'-', 0},   {'x', 0},   {'\r', 0},
        {'\x03', 0}, {'\x16', 0}, {'\x18', 0}, {'\x1A', 0},
    };
    // With no digits in the edit, the limit of three digits cannot be the reason a key is
    // discarded.
    Form->BaseEdit->SetText("");
    for (const TKeyCase& Case : Cases) {
        // Shown as a number, because several of the characters are control characters that would
        // not print.
        SCOPED_TRACE(int(Case.Typed));
        // The handler answers by changing the character it is given, so it gets a copy and the
        // table stays as it is.
        char Key = Case.Typed;
        Form->BaseEditKeyPress(Form->BaseEdit, Key);
        EXPECT_EQ(Key, Case.Arrives);
    }
}

// No address the jumpers give has more than three digits, so a fourth is never taken; one that
// replaces a selected digit is.
TEST_F(PanelsTest, TheEditTakesNoFourthDigit)
{
    OpenAndPin(Form->BaseHighlight);
    Driver.ClickControl(Form->BaseEdit);
    ASSERT_TRUE(Form->BaseEdit->Focused());
    Form->BaseEdit->SelectAll();
    // The first three characters make 100; the second 0 and the 4 find the edit full and are
    // dropped.
    Driver.Type("10004");
    EXPECT_EQ(Form->BaseEdit->Text(), "100");
    EXPECT_EQ(Pattern(BaseJumpers), "xxxxxx-x");
    EXPECT_EQ(Mark(Form->BaseEdit), "");
    // The caret stands after the last digit, so Shift and Left select that digit and the 4
    // replaces it.
    Driver.PressKey(DesktopKey::Left, "", kmShift);
    Driver.Type("4");
    EXPECT_EQ(Form->BaseEdit->Text(), "104") << "a selected digit makes room";
    // Deleting the 4 leaves 10, which has room for the 8. 108 has bits 3 and 8 set, so only those
    // two jumpers are open.
    Driver.PressKey(DesktopKey::Backspace, "\b", kmNone);
    Driver.Type("8");
    EXPECT_EQ(Form->BaseEdit->Text(), "108");
    EXPECT_EQ(Pattern(BaseJumpers), "x-xxxx-x");
}

TEST_F(PanelsTest, TypingGoesThroughTheFilter)
{
    OpenAndPin(Form->BaseHighlight);
    Driver.ClickControl(Form->BaseEdit);
    ASSERT_TRUE(Form->BaseEdit->Focused());
    Driver.Type("g $-");
    EXPECT_EQ(Form->BaseEdit->Text(), "304") << "discarded characters change nothing";
    Form->BaseEdit->SelectAll();
    Driver.Type("c");
    EXPECT_EQ(Form->BaseEdit->Text(), "C") << "arrives in upper case";
    EXPECT_EQ(Pattern(BaseJumpers), Pattern304) << "C is refused";
    Form->BaseEdit->SelectAll();
    Driver.Type("\b");
    EXPECT_EQ(Form->BaseEdit->Text(), "");
    EXPECT_EQ(Pattern(BaseJumpers), Pattern304) << "an empty text keeps the jumpers";
    Driver.Type("1");
    EXPECT_EQ(Form->BaseEdit->Text(), "1") << "left as typed until confirmed";
    EXPECT_EQ(Pattern(BaseJumpers), Pattern304);
    EXPECT_EQ(Mark(Form->BaseEdit), RefusedMark("1 is not a multiple of 4; the board takes four ports from its base"));
    // The text passes through 10, still below 100, so only the last zero makes an address the
    // board takes and moves the jumpers.
    Driver.Type("00");
    EXPECT_EQ(Pattern(BaseJumpers), "xxxxxx-x");
    EXPECT_EQ(Mark(Form->BaseEdit), "");
}

TEST_F(PanelsTest, JumperClicksRewriteTheAddressAndSelectIt)
{
    struct TClickCase {
        const char* Name;
        // The jumpers clicked, by address bit, each of them open in 304 and so closed by its
        // click.
        std::vector<int> Bits;
        const char* Text;
        int SelLength;
    };
    // Closing a jumper takes its bit away: 304 less 100 is 204, 304 less 4 is 300, and without
    // bits 2, 8 and 9 nothing is left. The selection covers the whole text, hence a length of 1
    // for "0".
    const TClickCase Cases[] = {
        {"jumper 8 closes", {8}, "204", 3},
        {"jumper 2 closes", {2}, "300", 3},
        {"all closed", {2, 8, 9}, "0", 1},
    };
    OpenAndPin(Form->BaseHighlight);
    for (const TClickCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Setting the text moves the jumpers as well, so those closed by the case before are open
        // again.
        Form->BaseEdit->SetText("304");
        for (int Bit : Case.Bits)
            Driver.ClickControl(BaseJumpers[Bit - 2]);
        EXPECT_EQ(Form->BaseEdit->Text(), Case.Text);
        EXPECT_EQ(Form->BaseEdit->SelStart(), 0);
        EXPECT_EQ(Form->BaseEdit->SelLength(), Case.SelLength);
        for (int Bit : Case.Bits)
            EXPECT_TRUE(BaseJumpers[Bit - 2]->Closed());
    }
}

TEST_F(PanelsTest, InterruptListAndJumpersAgree)
{
    OpenAndPin(Form->IRQHighlight);
    EXPECT_EQ(Form->IRQBox->Text(), "None");
    EXPECT_EQ(Pattern(IRQJumpers), "-----------");
    for (int Index = 0; Index < 11; ++Index)
        EXPECT_EQ(IRQJumpers[Index]->Tag(), Index + 1);
    // Sets the index and then calls the change handler itself, so the test does not depend on an
    // index set from code raising the change.
    auto Choose = [this](int Index) {
        Form->IRQBox->SetItemIndex(Index);
        Form->IRQBoxChange(Form->IRQBox);
    };
    // Item 0 is None, so item 3 belongs to table entry 2. The numbers in the jumpers' names are
    // not interrupt numbers: IRQ2 stands for IRQ5, and IRQ7 for IRQ11.
    Choose(3);
    EXPECT_EQ(Pattern(IRQJumpers), "--x--------") << "IRQ5 closes IRQ2 only";
    Choose(11);
    EXPECT_EQ(Pattern(IRQJumpers), "----------x") << "IRQ15";
    Choose(0);
    EXPECT_EQ(Pattern(IRQJumpers), "-----------") << "None";
    Choose(3);
    // One jumper at most is closed: clicking a second one opens the first and moves the list
    // along. Clicking the closed one again opens it and returns the list to None.
    Driver.ClickControl(Form->IRQ7);
    EXPECT_EQ(Pattern(IRQJumpers), "-------x---");
    EXPECT_EQ(Form->IRQBox->Text(), "IRQ11");
    Driver.ClickControl(Form->IRQ7);
    EXPECT_EQ(Pattern(IRQJumpers), "-----------");
    EXPECT_EQ(Form->IRQBox->Text(), "None");
}

TEST_F(PanelsTest, TypedInterruptNameSelectsItsJumper)
{
    OpenAndPin(Form->IRQHighlight);
    Driver.ClickControl(Form->IRQBox);
    // Emptied first, so that the typed letters are the whole text. They match the item IRQ5
    // although they are in lower case.
    Form->IRQBox->SetText("");
    Driver.Type("irq5");
    EXPECT_EQ(Form->IRQBox->ItemIndex(), 3);
    EXPECT_EQ(Pattern(IRQJumpers), "--x--------");
    Driver.Type("0");
    EXPECT_EQ(Form->IRQBox->ItemIndex(), -1) << "IRQ50 names no item";
    EXPECT_EQ(Pattern(IRQJumpers), "-----------");
}

TEST_F(PanelsTest, ReenteringTheInterruptPanelKeepsTheChoice)
{
    OpenAndPin(Form->IRQHighlight);
    Driver.ClickControl(Form->IRQ4);
    ASSERT_EQ(Form->IRQBox->ItemIndex(), 5);
    // Raises the panel's enter event a second time, which must not put the list back to None as at
    // the first opening.
    Form->IRQPanelEnter(Form->IRQPanel);
    EXPECT_EQ(Form->IRQBox->ItemIndex(), 5);
    EXPECT_EQ(Pattern(IRQJumpers), "----x------");
}

TEST_F(PanelsTest, FilterBoxesAndJumpersPairByNumber)
{
    OpenAndPin(Form->FilterHighlight);
    EXPECT_EQ(Pattern(FilterJumpers), "----------------");
    for (int Channel = 0; Channel < 16; ++Channel) {
        EXPECT_EQ(FilterJumpers[Channel]->Tag(), Channel);
        EXPECT_EQ(FilterChecks[Channel]->Tag(), Channel) << "the stored tag of the second column is replaced";
    }
    // Goes from box to jumper, and the click on FJ9 below goes back from jumper to box.
    Driver.ClickControl(Form->FilterCheck9);
    EXPECT_TRUE(Form->FilterCheck9->Checked());
    EXPECT_EQ(Pattern(FilterJumpers), "---------x------") << "FJ9, not FJ1";
    Driver.ClickControl(Form->FJ9);
    EXPECT_FALSE(Form->FilterCheck9->Checked());
    EXPECT_EQ(Pattern(FilterJumpers), "----------------");
}

TEST_F(PanelsTest, FilterJumperClickRunsTheBoxHandlerOnce)
{
    OpenAndPin(Form->FilterHighlight);
    int BoxClicks = 0;
    // Counts the clicks and passes them on to the form's handler, without which the box would no
    // longer do its part.
    Form->FilterCheck12->OnClick = TNotifyEvent::FromCallable([&](TObject* Sender) {
        ++BoxClicks;
        Form->FilterCheckClick(Sender);
    });
    Driver.ClickControl(Form->FJ12);
    EXPECT_TRUE(Form->FJ12->Closed());
    EXPECT_TRUE(Form->FilterCheck12->Checked());
    // The jumper's click changes the box, whose handler deals with the jumper in turn. A count of
    // one shows that the two do not keep setting each other off.
    EXPECT_EQ(BoxClicks, 1);
    EXPECT_EQ(Pattern(FilterJumpers), "------------x---");
}

TEST_F(PanelsTest, RandomClicksAndChoicesKeepEveryPanelInStep)
{
    OpenAndPin(Form->BaseHighlight);
    OpenAndPin(Form->IRQHighlight);
    OpenAndPin(Form->FilterHighlight);
    // The fixed seed makes a failing step come up again when the test is repeated.
    std::mt19937 Random(20240604);
    auto Pick = [&Random](int Count) { return int(Random() % unsigned(Count)); };
    // The address text is canonical once confirmed or rebuilt by a jumper click, unless refused;
    // the jumpers show the last address the board took, or the one clicked on them.
    bool Settled = true;
    // The test's own model of the address, starting at what the panel shows when first opened. A
    // set bit means an open jumper.
    std::uint32_t JumpersShow = 0x304;
    for (int Step = 0; Step < 300; ++Step) {
        SCOPED_TRACE(Step);
        switch (Pick(6)) {
        case 0: {
            const int Bit = Pick(8) + 2;
            // Clicked by a call and not by the pointer, since another pinned popup may lie over
            // the jumper.
            static_cast<TControl*>(BaseJumpers[Bit - 2])->Click();
            JumpersShow ^= 1u << Bit;
            Settled = true;
            break;
        }
        case 1: {
            char Text[16];
            // Shifting by 0 to 31 bits varies the length of the number. Unshifted, hardly any draw
            // would be as low as 3FC, and the board would refuse nearly every text. Eight digits
            // at most fit the buffer easily.
            std::snprintf(Text, sizeof Text, Pick(2) ? "%x" : "%X", unsigned(Random()) >> Pick(32));
            Form->BaseEdit->SetText(Text);
            if (const std::optional<std::uint32_t> Taken = TakenAddress(Text))
                JumpersShow = *Taken;
            // The popups overlap here, so leaving the edit is raised directly, as the list's change is.
            Settled = Pick(2) == 0;
            // Without the exit the text may stay in lower case, so its spelling is not compared
            // again until a later exit or a jumper click settles it.
            if (Settled)
                Form->BaseEditExit(Form->BaseEdit);
            break;
        }
        case 2:
            Form->IRQBox->SetItemIndex(Pick(12));
            Form->IRQBoxChange(Form->IRQBox);
            break;
        case 3: static_cast<TControl*>(IRQJumpers[Pick(11)])->Click(); break;
        case 4: {
            TCheckBox* Box = FilterChecks[Pick(16)];
            // Changing the box from code has to be enough to move its jumper; unlike the list
            // above, no handler is called here.
            Box->SetChecked(!Box->Checked());
            break;
        }
        default: static_cast<TControl*>(FilterJumpers[Pick(16)])->Click(); break;
        }
        // Worked out anew from the text after every step, whichever panel the step touched, so a
        // change to one panel that disturbs the address shows at once.
        const std::optional<std::uint32_t> Taken = TakenAddress(Form->BaseEdit->Text());
        char Canonical[16];
        std::snprintf(Canonical, sizeof Canonical, "%X", JumpersShow);
        // A refused text is left out because it rightly differs from the jumpers: with FFF in the
        // edit, they still show the address before it.
        if (Settled && Taken) {
            ASSERT_EQ(Form->BaseEdit->Text(), Canonical);
        }
        ASSERT_EQ(Form->BaseEdit->AccessibleDescription().empty(), Taken.has_value());
        for (int Bit = 2; Bit <= 9; ++Bit)
            ASSERT_EQ(BaseJumpers[Bit - 2]->Closed(), ((JumpersShow >> Bit) & 1) == 0);
        // Starts at 1 because item 0 is None, for which every jumper has to be open.
        for (int Item = 1; Item <= 11; ++Item)
            ASSERT_EQ(IRQJumpers[Item - 1]->Closed(), Item == Form->IRQBox->ItemIndex());
        for (int Channel = 0; Channel < 16; ++Channel)
            ASSERT_EQ(FilterJumpers[Channel]->Closed(), FilterChecks[Channel]->Checked());
    }
}
