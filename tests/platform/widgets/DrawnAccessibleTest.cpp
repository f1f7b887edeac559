// Drawn controls reach a screen reader as objects of the windowed control they paint on:
// listed after its native children in child order, only while visible and only when they
// give themselves a role; their press is a click unless they say otherwise, never on a
// disabled control; and a state change is reported once anything has looked at them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/AccessibleProbe.h"
#include "platform/testing/TestDriver.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"

namespace {

// A drawn control that can be switched on and off like a jumper.
class TSwitch : public TGraphicControl {
public:
    explicit TSwitch(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 20, 10); }
    TAccessibleRole AccessibleRole() const override { return arCheckBox; }
    bool AccessibleChecked() const override { return FOn; }
    void Click() override
    {
        FOn = !FOn;
        AccessibleStateChanged();
        TGraphicControl::Click();
    }

private:
    bool FOn{false};
};

// A drawn control that screen readers do not see: it plays no role.
class TDecoration : public TGraphicControl {
public:
    explicit TDecoration(TComponent* AOwner) : TGraphicControl(AOwner) {}
};

std::vector<std::string> Describe(const std::vector<TAccessibleView>& Objects)
{
    std::vector<std::string> Result;
    for (const TAccessibleView& View : Objects)
        Result.push_back(View.Role + " " + View.Name + (View.Checked ? " (checked)" : ""));
    return Result;
}

class DrawnAccessibleTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 40, 300, 200);
        Panel = new TPanel(Form.get());
        Panel->SetParent(Form.get());
        Panel->SetBounds(0, 0, 200, 120);
        Switch = new TSwitch(Form.get());
        Switch->SetAccessibleName("Power switch");
        Switch->SetParent(Panel);
        Switch->OnClick = TNotifyEvent::FromCallable([this](TObject*) { ++Clicks; });
        new TDecoration(Form.get());
        Label = new TLabel(Form.get());
        Label->SetCaption("&Voltage:");
        Label->SetParent(Panel);
        Edit = new TEdit(Form.get());
        Edit->SetParent(Panel);
        Edit->SetAccessibleName("Voltage");
        Form->Show();
        Driver.Pump();
    }

    TTestDriver Driver;
    std::unique_ptr<TForm> Form;
    TPanel* Panel{nullptr};
    TSwitch* Switch{nullptr};
    TLabel* Label{nullptr};
    TEdit* Edit{nullptr};
    int Clicks{0};
};

TEST_F(DrawnAccessibleTest, DrawnChildrenFollowTheNativeOnesWhileVisible)
{
    EXPECT_EQ(Describe(AccessibleChildren(Panel)),
              (std::vector<std::string>{"editable text Voltage", "check box Power switch", "static text Voltage:"}));
    Switch->Hide();
    EXPECT_EQ(Describe(AccessibleChildren(Panel)),
              (std::vector<std::string>{"editable text Voltage", "static text Voltage:"}));
    Switch->Show();
    delete Label;
    EXPECT_EQ(Describe(AccessibleChildren(Panel)),
              (std::vector<std::string>{"editable text Voltage", "check box Power switch"}));
}

TEST_F(DrawnAccessibleTest, PressClicksAnEnabledControlAndReportsItsNewState)
{
    AccessibleChildren(Panel);
    TAccessibleStateLog Log;
    ASSERT_TRUE(DoAccessibleAction(Panel, "Power switch", "Press"));
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Describe(AccessibleChildren(Panel))[1], "check box Power switch (checked)");
    ASSERT_TRUE(DoAccessibleAction(Panel, "Power switch", "Toggle"));
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(Log.CheckedChanges(), (std::vector<std::string>{"Power switch", "Power switch"}));

    Switch->SetEnabled(false);
    ASSERT_TRUE(DoAccessibleAction(Panel, "Power switch", "Press"));
    EXPECT_EQ(Clicks, 2) << "a disabled control ignores the press as it ignores the pointer";
    EXPECT_FALSE(DoAccessibleAction(Panel, "Voltage:", "Press")) << "a label has no actions";
}

// A doubled ampersand is one literal ampersand to a screen reader, in a drawn control's caption
// as in a native one's: "R&&D" is heard as "R&D", never as "RD".
TEST_F(DrawnAccessibleTest, DoubledAmpersandReachesAScreenReaderAsOne)
{
    delete Switch;
    auto* Box = new TCheckBox(Form.get());
    Box->SetParent(Panel);
    const char* const Captions[][2] = {
        {"R&&D", "R&D"}, {"&Voltage:", "Voltage:"}, {"Save && E&xit", "Save & Exit"}, {"&&&Save", "&Save"}};
    for (const auto& [Caption, Heard] : Captions) {
        SCOPED_TRACE(Caption);
        Label->SetCaption(Caption);
        Box->SetCaption(Caption);
        EXPECT_EQ(Describe(AccessibleChildren(Panel)),
                  (std::vector<std::string>{"editable text Voltage", std::string("check box ") + Heard,
                                            std::string("static text ") + Heard}));
    }
}

TEST_F(DrawnAccessibleTest, NothingIsReportedBeforeAnyoneLooked)
{
    TAccessibleStateLog Log;
    Switch->Click();
    EXPECT_EQ(Log.CheckedChanges(), std::vector<std::string>{});
}

}  // namespace
