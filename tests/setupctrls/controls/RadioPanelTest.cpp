// The explanation panel: its defaults and published properties, Lines copied on write,
// FinalAnchors before and after adoption, the design-mode hiding, the radio selection of its
// jumpers, and the background it lends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Layout.h"
#include "platform/core/Properties.h"
#include "platform/testing/TestDriver.h"
#include "setupctrls/controls/RadioPanel.h"
#include "setupctrls/controls/TwoJumper.h"

namespace {

// Derived classes keep their own class names, which the exact-class tests do not accept.
class TDerivedRadioPanel : public TRadioPanel {
    CLASS_NAME(TDerivedRadioPanel)
public:
    using TRadioPanel::TRadioPanel;
};

class TDerivedJumper : public TTwoJumper {
    CLASS_NAME(TDerivedJumper)
public:
    using TTwoJumper::TTwoJumper;
};

// A shown form with one radio panel on it, made visible as a popup would.
class RadioPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The pointer is parked outside the 400 x 300 form, so no control lies under it until a
        // test clicks one.
        Driver.MovePointer({799, 599});
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 400, 300);
        Panel = new TRadioPanel(Form);
        Panel->SetParent(Form);
        // A new panel starts hidden; without this call the paint and click tests would have
        // nothing on the screen to work on.
        Panel->Show();
        Form->Show();
        Driver.Pump();
    }
    // The controls are made with the form as their owner, so this one delete is the whole
    // clean-up.
    void TearDown() override { delete Form; }

    // The closed state is set before the handler is attached, so it leaves no entry in Journal.
    // Jumpers are 34 wide, and the tests place neighbours 50 apart (10, 60, 110), so they do not
    // overlap and a click hits one of them.
    TTwoJumper* AddJumper(TWinControl* Parent, const std::string& Name, int Left, bool Closed = false)
    {
        auto* Jumper = new TTwoJumper(Form);
        Jumper->SetName(Name);
        Jumper->SetBounds(Left, 10, 34, 18);
        Jumper->SetClosed(Closed);
        Jumper->SetParent(Parent);
        // Closed is read when the event arrives, so an entry shows the state after the toggle and
        // any selection: a click on an open B gives "click B closed".
        Jumper->OnClick = TNotifyEvent::FromCallable([this](TObject* Sender) {
            auto* Clicked = As<TTwoJumper>(Sender);
            Journal.push_back("click " + Clicked->Name() + (Clicked->Closed() ? " closed" : " open"));
        });
        return Jumper;
    }

    // Radio events go into the same Journal as the clicks, so a test can check their order. The
    // cast relies on the sender being the clicked jumper and not the panel.
    void JournalRadioChanges()
    {
        Panel->OnRadioChange = TRadioPanelChangeEvent::FromCallable(
            [this](TObject* Sender) { Journal.push_back("radio " + As<TTwoJumper>(Sender)->Name()); });
    }

    TTestDriver Driver;
    TForm* Form{nullptr};
    TRadioPanel* Panel{nullptr};
    std::vector<std::string> Journal;
};

// One character per jumper in the order given, x for closed: A open, B closed and C open read
// "-x-".
std::string States(const std::vector<TTwoJumper*>& Jumpers)
{
    std::string Result;
    for (const TTwoJumper* Jumper : Jumpers)
        Result += Jumper->Closed() ? 'x' : '-';
    return Result;
}

}  // namespace

TEST(RadioPanel, NewPanelIsHiddenBevelLess194By100)
{
    TTestDriver Driver;
    TRadioPanel Panel(nullptr);
    EXPECT_EQ(Panel.Width(), 194);
    EXPECT_EQ(Panel.Height(), 100);
    EXPECT_FALSE(Panel.Visible());
    EXPECT_EQ(Panel.BevelOuter(), bvNone);
    EXPECT_EQ(Panel.BevelInner(), bvNone);
    EXPECT_EQ(Panel.Lines()->Count(), 0);
    EXPECT_EQ(Panel.MemoHeight(), 58);
    EXPECT_EQ(Panel.Anchors(), TAnchors(akLeft | akTop));
    EXPECT_EQ(Panel.FinalAnchors(), TAnchors(akLeft | akTop));
    EXPECT_FALSE(Panel.RadioEnabled());
    EXPECT_FALSE(Panel.InPopup());
    EXPECT_FALSE(Panel.ControlStyle() & csSetCaption) << "no caption taken from the name";
    EXPECT_TRUE(Panel.Caption().empty());
}

TEST(RadioPanel, PublishedDefaultsDecideWhatALayoutStores)
{
    TTestDriver Driver;
    TRadioPanel Panel(nullptr);
    const TPropertyTable& Table = Panel.PublishedProperties();
    struct TStoredCase {
        const char* Property;
        bool Default;
    };
    // Default says whether a new panel's value counts as the published default. Hidden does for
    // Visible, but bvNone does not for BevelOuter, so a layout has to name it, as the one in
    // LayoutHoldsPanelsAndJumpers does.
    const TStoredCase Cases[] = {
        {"Visible", true},  {"BevelOuter", false}, {"Lines", true},        {"MemoHeight", true},
        {"RadioEnabled", true}, {"FinalAnchors", true}, {"OnRadioChange", true}, {"OnActivate", true},
        {"OnDeactivate", true}, {"OnPopupClose", true},
    };
    for (const TStoredCase& Case : Cases) {
        SCOPED_TRACE(Case.Property);
        const TPropInfo* Info = Table.Find(Case.Property);
        ASSERT_NE(Info, nullptr);
        EXPECT_EQ(Info->IsDefault(&Panel), Case.Default);
    }
    EXPECT_EQ(Table.Find("Caption"), nullptr) << "the panel publishes no caption";
}

TEST(RadioPanel, LayoutHoldsPanelsAndJumpers)
{
    TTestDriver Driver;
    RegisterComponentClass<TRadioPanel>();
    RegisterComponentClass<TTwoJumper>();
    TForm Form(nullptr);
    ReadLayout(&Form, R"(object Form1: TForm
  object FilterPanel: TRadioPanel
    Left = 8
    Top = 8
    BevelOuter = bvNone
    Color = clTeal
    RadioEnabled = True
    MemoHeight = 40
    FinalAnchors = [akLeft, akTop, akRight]
    Lines = ( 'first' 'second' )
    object FLT0: TTwoJumper
      Left = 10
      Top = 10
      Width = 18
      Height = 34
      Closed = True
      Orientation = otLeft
      BorderStyle = bsNone
      JumperColor = clNavy
    end
  end
end
)",
               "panel.layout");
    auto* Panel = As<TRadioPanel>(Form.FindComponent("FilterPanel"));
    auto* Jumper = As<TTwoJumper>(Form.FindComponent("FLT0"));
    ASSERT_NE(Panel, nullptr);
    ASSERT_NE(Jumper, nullptr);
    EXPECT_FALSE(Panel->Visible());
    EXPECT_EQ(Panel->Color(), clTeal);
    EXPECT_TRUE(Panel->RadioEnabled());
    EXPECT_EQ(Panel->MemoHeight(), 40);
    EXPECT_EQ(Panel->FinalAnchors(), TAnchors(akLeft | akTop | akRight));
    EXPECT_EQ(Panel->Anchors(), TAnchors(akLeft | akTop)) << "not adopted yet";
    EXPECT_EQ(*Panel->Lines(), (TStrings{"first", "second"}));
    EXPECT_EQ(Jumper->Parent(), Panel);
    EXPECT_TRUE(Jumper->Closed());
    EXPECT_EQ(Jumper->Orientation(), otLeft);
    EXPECT_EQ(Jumper->BorderStyle(), bsNone);
    EXPECT_EQ(Jumper->JumperColor(), clNavy);

    // Bounds come before the orientation, and the jumper has not been painted: it stays
    // 18 x 34 through its first paints.
    Panel->Show();
    Form.Show();
    Driver.Grab(&Form);
    // An exchange of width and height left pending by the first paint would happen here and turn
    // 18 x 34 into 34 x 18.
    Driver.Grab(&Form);
    EXPECT_EQ(Jumper->Width(), 18);
    EXPECT_EQ(Jumper->Height(), 34);
}

TEST(RadioPanel, LinesAreCopiedOnWrite)
{
    TTestDriver Driver;
    TRadioPanel Panel(nullptr);
    TStrings* Own = Panel.Lines();
    TStrings Source{"first", "second"};
    Panel.SetLines(Source);
    // These edits leave Source as second, third. The panel must still hold first, second.
    Source.Add("third");
    Source.Delete(0);
    EXPECT_EQ(*Panel.Lines(), (TStrings{"first", "second"}));
    EXPECT_EQ(Panel.Lines(), Own) << "the list object stays the panel's";
}

TEST(RadioPanel, FinalAnchorsReachAnchorsOnlyAfterAdoption)
{
    TTestDriver Driver;
    TRadioPanel Panel(nullptr);
    Panel.SetFinalAnchors(akLeft | akRight);
    EXPECT_EQ(Panel.FinalAnchors(), TAnchors(akLeft | akRight));
    EXPECT_EQ(Panel.Anchors(), TAnchors(akLeft | akTop)) << "before adoption only stored";
    // Adoption is played by hand: the final anchors become the real ones, then the panel is marked
    // as being in a popup. From that mark on SetFinalAnchors writes Anchors as well.
    Panel.SetAnchors(Panel.FinalAnchors());
    Panel.SetInPopup();
    Panel.SetFinalAnchors(akTop | akBottom);
    EXPECT_EQ(Panel.FinalAnchors(), TAnchors(akTop | akBottom));
    EXPECT_EQ(Panel.Anchors(), TAnchors(akTop | akBottom)) << "after adoption at once";
}

TEST_F(RadioPanelTest, DesignModePaintHidesThePanelOnce)
{
    // SetUp has already painted the panel at run time. That paint does not use up the hiding,
    // which waits for the first paint in design mode.
    Panel->SetDesigning(true);
    Panel->Repaint();
    Driver.Pump();
    EXPECT_FALSE(Panel->Visible()) << "the first design-mode paint hides it";
    Panel->Show();
    Panel->Repaint();
    Driver.Pump();
    EXPECT_TRUE(Panel->Visible()) << "later paints leave it shown";
}

// The same repaint without SetDesigning, so the hiding above is tied to design mode and not to any
// repaint.
TEST_F(RadioPanelTest, RunTimePaintLeavesThePanelShown)
{
    Panel->Repaint();
    Driver.Pump();
    EXPECT_TRUE(Panel->Visible());
}

// B closes beside the closed A, then A opens, giving "-x". Were the panel selecting, the click on
// B would open A and the click on A would close it again, giving "x-". The radio handler is
// attached so that a stray event would show in Journal.
TEST_F(RadioPanelTest, WithoutRadioEnabledClicksOnlyToggle)
{
    TTwoJumper* A = AddJumper(Panel, "A", 10, true);
    TTwoJumper* B = AddJumper(Panel, "B", 60);
    JournalRadioChanges();
    Driver.ClickControl(B);
    Driver.ClickControl(A);
    EXPECT_EQ(States({A, B}), "-x");
    EXPECT_EQ(Journal, (std::vector<std::string>{"click B closed", "click A open"}));
}

TEST_F(RadioPanelTest, RadioSelectionRunsBeforeOnClickWithTheClickedJumper)
{
    // The outcome table of SelectJumper, walked by clicks on three jumpers A, B, C.
    struct TStep {
        const char* Name;
        const char* Click;
        const char* After;
        std::vector<std::string> Journal;
    };
    // Each step starts from the state the one before left, so the order of the rows matters: "---"
    // becomes "-x-", then "--x", then stays "--x". The last row also shows that clicking the
    // jumper already selected is reported again.
    const TStep Steps[] = {
        {"all open: B closes, reported", "B", "-x-", {"radio B", "click B closed"}},
        {"another closed: C closes, B opens", "C", "--x", {"radio C", "click C closed"}},
        {"clicked closed: C stays closed, reported", "C", "--x", {"radio C", "click C closed"}},
    };
    Panel->SetRadioEnabled(true);
    std::vector<TTwoJumper*> Jumpers{AddJumper(Panel, "A", 10), AddJumper(Panel, "B", 60), AddJumper(Panel, "C", 110)};
    JournalRadioChanges();
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Journal.clear();
        Driver.ClickControl(As<TTwoJumper>(Form->FindComponent(Step.Click)));
        EXPECT_EQ(States(Jumpers), Step.After);
        EXPECT_EQ(Journal, Step.Journal);
    }
}

TEST_F(RadioPanelTest, SelectionTouchesOnlyDirectJumpersOfTheExactClass)
{
    // A starts open and the other three closed, so a selection that reached too far would show as
    // one of them opening. They all have the form as owner; what differs is the parent or the
    // class.
    Panel->SetRadioEnabled(true);
    TTwoJumper* A = AddJumper(Panel, "A", 10);
    auto* Inner = new TRadioPanel(Form);
    Inner->SetParent(Panel);
    Inner->SetBounds(60, 0, 120, 60);
    Inner->Show();
    TTwoJumper* Deeper = AddJumper(Inner, "Deeper", 10, true);
    auto* Derived = new TDerivedJumper(Form);
    Derived->SetBounds(10, 60, 34, 18);
    Derived->SetClosed(true);
    Derived->SetParent(Panel);
    auto* Other = new TRadioPanel(Form);
    Other->SetParent(Form);
    Other->SetBounds(0, 150, 194, 100);
    Other->Show();
    TTwoJumper* Elsewhere = AddJumper(Other, "Elsewhere", 10, true);
    JournalRadioChanges();

    Driver.ClickControl(A);
    EXPECT_TRUE(A->Closed());
    EXPECT_TRUE(Deeper->Closed()) << "a jumper on a child panel";
    EXPECT_TRUE(Derived->Closed()) << "a jumper of a derived class";
    EXPECT_TRUE(Elsewhere->Closed()) << "a jumper on another panel";
    EXPECT_EQ(Journal, (std::vector<std::string>{"radio A", "click A closed"}));
}

TEST_F(RadioPanelTest, JumperBackgroundFollowsThePanelColorAtTheNextPaint)
{
    TTwoJumper* OnPanel = AddJumper(Panel, "OnPanel", 10);
    auto* Plain = new TPanel(Form);
    Plain->SetParent(Form);
    Plain->SetBounds(0, 150, 194, 100);
    // Navy differs from the button face, so a jumper that borrowed its parent's colour here would
    // be caught.
    Plain->SetColor(clNavy);
    TTwoJumper* OnPlain = AddJumper(Plain, "OnPlain", 10);
    auto* Derived = new TDerivedRadioPanel(Form);
    Derived->SetParent(Form);
    Derived->SetBounds(200, 150, 194, 100);
    Derived->SetColor(clNavy);
    Derived->Show();
    TTwoJumper* OnDerived = AddJumper(Derived, "OnDerived", 10);
    Panel->SetColor(clTeal);
    // The jumper's top-left pixel lies outside its rounded base: it shows the background.
    auto Corner = [this](TTwoJumper* Jumper) {
        // Left and Top are relative to the parent, as is the grab. Each call grabs afresh, which
        // gives the paint that picks up a changed panel colour.
        return Driver.Grab(Jumper->Parent())->Pixel(Jumper->Left(), Jumper->Top());
    };
    EXPECT_EQ(Corner(OnPanel), clTeal);
    // clBtnFace is a system colour and has to be resolved before it can equal a pixel; clTeal and
    // clOlive already are plain colours.
    EXPECT_EQ(Corner(OnPlain), ColorToRGB(clBtnFace)) << "any other parent: the button face";
    EXPECT_EQ(Corner(OnDerived), ColorToRGB(clBtnFace)) << "a derived radio panel counts as any other";
    Panel->SetColor(clOlive);
    EXPECT_EQ(Corner(OnPanel), clOlive);
}
