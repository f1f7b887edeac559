// The controls stored on the four explanation panels, as the layout gives them before any panel
// has been entered: name, class, parent, place, size, text and tag, one row each.
#include <gtest/gtest.h>

#include "tests/app/RunningProgram.h"

#include <string>
#include <vector>

#include "platform/widgets/StdCtrls.h"
#include "setupctrls/controls/TwoJumper.h"

namespace {

// An auto-sized label's size follows its text in the fonts found here; its place is stored.
constexpr int AutoSized = -1;

struct TStoredChild {
    std::string Name;
    std::string ClassName;
    std::string Parent;
    TRect Bounds;  // Width AutoSized: only the place is compared
    std::string Text;  // caption, or an edit's or list's text
    int Tag;
};

// Irregular controls are written out; the regular runs of jumpers and check boxes are computed
// from their index.
std::vector<TStoredChild> StoredChildren()
{
    std::vector<TStoredChild> Rows = {
        {"Label10", "TLabel", "BasePanel", Bounds(88, 0, 49, 17), "ADDR", 0},
        {"BaseEdit", "TEdit", "BasePanel", Bounds(24, 60, 41, 21), "304", 0},
        {"IRQBox", "TComboBox", "IRQPanel", Bounds(96, 53, 105, 21), "", 0},
        {"Label7", "TLabel", "UpgradePanel", Bounds(56, 24, AutoSized, 20), "Warning!", 0},
        {"Label6", "TLabel", "FilterPanel", Bounds(500, 52, AutoSized, 38), "F 0", 0},
        {"Label13", "TLabel", "FilterPanel", Bounds(340, 52, AutoSized, 38), "F 7", 0},
        {"Label8", "TLabel", "FilterPanel", Bounds(316, 52, AutoSized, 38), "F 8", 0},
        {"Label9", "TLabel", "FilterPanel", Bounds(152, 52, AutoSized, 38), "F 15", 0},
    };
    struct TNumberLabel {
        const char* Name;
        const char* Caption;
        int Left, Top;
    };
    // Captions of one digit start at 20, those of two at 15. The order is that of the jumpers
    // beside them, top to bottom.
    const TNumberLabel IRQLabels[] = {
        {"Label36", "3", 20, 10},  {"Label35", "4", 20, 26},  {"Label34", "5", 20, 44},
        {"Label33", "6", 20, 62},  {"Label32", "7", 20, 80},  {"Label37", "9", 20, 98},
        {"Label5", "10", 15, 116}, {"Label4", "11", 15, 134}, {"Label3", "12", 15, 153},
        {"Label2", "14", 15, 171}, {"Label1", "15", 15, 188},
    };
    for (const TNumberLabel& Label : IRQLabels)
        Rows.push_back({Label.Name, "TLabel", "IRQPanel", Bounds(Label.Left, Label.Top, AutoSized, 13), Label.Caption, 0});
    // K is the jumper's position, not its interrupt: IRQ5 lies at 6 + 18 * 5 = 96, beside the
    // caption "9" at 98.
    for (int K = 0; K <= 10; ++K)
        Rows.push_back({"IRQ" + std::to_string(K), "TTwoJumper", "IRQPanel", Bounds(32, 6 + 18 * K, 34, 18), "", 0});
    for (int K = 0; K <= 15; ++K) {
        // Numbers run from right to left in two groups of eight: FJ0 at 480 down to FJ7 at 354,
        // then, after a gap, FJ8 at 298 down to FJ15 at 172.
        const int Left = K < 8 ? 480 - 18 * K : 298 - 18 * (K - 8);
        Rows.push_back({"FJ" + std::to_string(K), "TTwoJumper", "FilterPanel", Bounds(Left, 56, 18, 34), "", 0});
        const int Row = K % 8;
        const int Width = Row == 0 || Row >= 5 ? 73 : 57;
        // The tag is the row within the column, so FilterCheck5 and FilterCheck13 both carry 5;
        // the latter lies at 80, 96 and is 73 wide.
        Rows.push_back({"FilterCheck" + std::to_string(K), "TCheckBox", "FilterPanel",
                        Bounds(K < 8 ? 16 : 80, 16 + 16 * Row, Width, 17), "Filter " + std::to_string(K), Row});
    }
    return Rows;
}

class StoredPanelsTest : public RunningProgram {};

}  // namespace

TEST_F(StoredPanelsTest, EveryStoredChildAsLaidDown)
{
    for (const TStoredChild& Row : StoredChildren()) {
        SCOPED_TRACE(Row.Name);
        auto* Control = dynamic_cast<TControl*>(Form->FindComponent(Row.Name));
        // Null for a missing name and for a component that is no TControl; either ends the test,
        // leaving later rows unchecked.
        ASSERT_NE(Control, nullptr);
        EXPECT_EQ(Control->ClassName(), Row.ClassName);
        ASSERT_NE(Control->Parent(), nullptr);
        EXPECT_EQ(Control->Parent()->Name(), Row.Parent);
        EXPECT_EQ(Control->Left(), Row.Bounds.Left);
        EXPECT_EQ(Control->Top(), Row.Bounds.Top);
        // Height is skipped too, since it also follows the font.
        if (Row.Bounds.Width() != AutoSized) {
            EXPECT_EQ(Control->Width(), Row.Bounds.Width());
            EXPECT_EQ(Control->Height(), Row.Bounds.Height());
        }
        if (auto* Edit = dynamic_cast<TEdit*>(Control)) {
            EXPECT_EQ(Edit->Text(), Row.Text);
        } else if (auto* Combo = dynamic_cast<TComboBox*>(Control)) {
            EXPECT_EQ(Combo->Text(), Row.Text);
        } else {
            EXPECT_EQ(Control->Caption(), Row.Text);
        }
        EXPECT_EQ(Control->Tag(), Row.Tag);
    }
}

TEST_F(StoredPanelsTest, TheInterruptListOffersNoneAndElevenLevels)
{
    // Order matters as well as content: TypingTest expects fixed item indexes, such as 6 for IRQ9.
    EXPECT_EQ(*Form->IRQBox->Items(), (TStrings{"None", "IRQ3", "IRQ4", "IRQ5", "IRQ6", "IRQ7", "IRQ9", "IRQ10",
                                                "IRQ11", "IRQ12", "IRQ14", "IRQ15"}));
}
