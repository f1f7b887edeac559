// The stored-layout reader building controls: forms, panels, menus, fonts and anchors, and the
// errors only controls raise. The reader's own rules are tested on components alone in core.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Layout.h"
#include "platform/core/Properties.h"
#include "platform/testing/TestDriver.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Menus.h"
#include "tests/platform/LayoutProbe.h"

namespace {

// The shared probe with the toolkit's kinds besides: a set of anchors, and a font reached with
// dotted names.
class TWidgetProbe : public TProbe {
    CLASS_NAME(TWidgetProbe)
public:
    explicit TWidgetProbe(TComponent* Owner) : TProbe(Owner) {}
    // Chains to the table of TProbe, so a layout can set inherited properties and the two added
    // here on the same object. The table is static, built on the first call and shared by every
    // probe, so its entries are member pointers and not values of one object.
    const TPropertyTable& PublishedProperties() const override
    {
        static const TPropertyTable Table("TWidgetProbe", &TProbe::PublishedProperties(), {
            SetProperty("Anchors", &TWidgetProbe::Anchors, &TWidgetProbe::SetAnchors, TAnchors(DefaultAnchors),
                        TEnumNames{{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}}),
            ObjectProperty("Font", &TWidgetProbe::Font),
        });
        return Table;
    }
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value) { FAnchors = Value; }
    TFont* Font() const { return FFont.get(); }

private:
    TAnchors FAnchors{DefaultAnchors};
    // Made together with the probe, so dotted names such as Font.Height have an object to write
    // into; there is no setter that replaces it.
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
};

class TProbeForm : public TForm {
    CLASS_NAME(TProbeForm)
public:
    explicit TProbeForm(TComponent* Owner) : TForm(Owner) {}
    // A layout gives its handlers as text, so OnPoke = ProbePoke binds through the names listed
    // here. Each entry is tied to this form, and a renamed handler needs its string and the
    // layouts changed too.
    std::vector<TMethodEntry> PublishedMethods() override
    {
        return {Method("ProbePoke", this, &TProbeForm::ProbePoke), Method("FormCreate", this, &TProbeForm::FormCreate)};
    }
    std::vector<TFieldEntry> PublishedFields() override { return Fields; }
    void ProbePoke(TObject* Sender) { Poked = Sender; }
    // Takes its answer at the moment OnCreate fires: true needs Probe1 already filled in and
    // already out of csLoading. The null test comes first because a layout may leave Probe1 unset.
    void FormCreate(TObject*) { CreatedAfterLoad = Probe1 != nullptr && !Probe1->HasState(csLoading); }

    TWidgetProbe* Probe1{nullptr};
    // Must stay below Probe1, since members are initialised in the order they are declared and
    // this entry is made from that one.
    std::vector<TFieldEntry> Fields{Field("Probe1", Probe1)};
    TObject* Poked{nullptr};
    bool CreatedAfterLoad{false};
};

class LayoutTest : public testing::Test {
protected:
    // The reader makes objects from class names in the text, so TWidgetProbe has to be registered
    // before a test reads a layout.
    void SetUp() override { RegisterComponentClass<TWidgetProbe>(); }
    TTestDriver Driver;
};

// Partner names Probe2, which comes further down, so the text exercises a forward reference. A
// doubled quote inside quoted text stands for one: 'It''s a probe' loads as It's a probe.
const char* const FullLayout = R"(
// Comments are allowed anywhere.
object ProbeForm: TProbeForm
  Caption = 'It''s a probe'
  OnCreate = FormCreate
  object Probe1: TWidgetProbe
    Count = -42
    Enabled = False
    Text = 'hello'
    Flavour = flSpicy
    Anchors = [akLeft, akBottom]
    Color = $00FF8040
    Lines = (
      'first line'
      ''
      'third, with ''quotes'''
    )
    Partner = Probe2
    OnPoke = ProbePoke
    Font.Height = -16
    Font.Style = [fsBold]
  end
  object Probe2: TWidgetProbe
    Color = clRed
  end
  object Panel1: TPanel
    Left = 10
    Width = 50
  end
end
)";

}  // namespace

TEST_F(LayoutTest, ReadsEveryValueKind)
{
    TProbeForm Form(nullptr);
    ReadLayout(&Form, FullLayout, "probe.layout");
    ASSERT_NE(Form.Probe1, nullptr);
    TWidgetProbe* Probe = Form.Probe1;
    EXPECT_EQ(Form.Name(), "ProbeForm");
    EXPECT_EQ(Form.Caption(), "It's a probe");
    EXPECT_EQ(Probe->Count(), -42);
    EXPECT_FALSE(Probe->Enabled());
    EXPECT_EQ(Probe->Text(), "hello");
    EXPECT_EQ(Probe->Flavour(), flSpicy);
    // Equality, not a test for two bits: the set in the layout replaces the default anchors and is
    // not added to them.
    EXPECT_EQ(Probe->Anchors(), akLeft | akBottom);
    EXPECT_EQ(Probe->Color(), 0x00FF8040);
    ASSERT_EQ(Probe->Lines()->Count(), 3);
    EXPECT_EQ((*Probe->Lines())[1], "");
    EXPECT_EQ((*Probe->Lines())[2], "third, with 'quotes'");
    EXPECT_EQ(Probe->Font()->Height(), -16);
    EXPECT_EQ(Probe->Font()->Style(), fsBold);
    auto* Panel = dynamic_cast<TPanel*>(Form.FindComponent("Panel1"));
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(Panel->Parent(), &Form);
    EXPECT_EQ(Panel->Left(), 10);
}

// Probe1 is read before Probe2 exists, so Partner can be set only once Probe2 has been made.
// LoadedSawPartner and CreatedAfterLoad are recorded during the read, so they show the order of
// the steps and not just the final state.
TEST_F(LayoutTest, ForwardReferencesResolveBeforeLoadedAndOnCreate)
{
    TProbeForm Form(nullptr);
    ReadLayout(&Form, FullLayout, "probe.layout");
    auto* Probe2 = dynamic_cast<TProbe*>(Form.FindComponent("Probe2"));
    EXPECT_EQ(Form.Probe1->Partner(), Probe2);
    EXPECT_TRUE(Form.Probe1->LoadedSawPartner);
    EXPECT_TRUE(Form.CreatedAfterLoad);
    EXPECT_FALSE(Probe2->HasState(csLoading));
}

TEST_F(LayoutTest, EventsBindToTheRootsMethodsByName)
{
    TProbeForm Form(nullptr);
    ReadLayout(&Form, FullLayout, "probe.layout");
    Form.Probe1->OnPoke(Form.Probe1);
    EXPECT_EQ(Form.Poked, Form.Probe1);
}

TEST_F(LayoutTest, NestedMenuItemsFormATree)
{
    TProbeForm Form(nullptr);
    // The layout below has no Probe1, so the field for it is withdrawn first.
    Form.Fields.clear();
    ReadLayout(&Form, R"(object ProbeForm: TProbeForm
  Menu = Menu1
  object Menu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Exit1: TMenuItem
        Caption = 'E&xit'
      end
    end
  end
end)");
    auto* Menu = dynamic_cast<TMainMenu*>(Form.FindComponent("Menu1"));
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Form.Menu(), Menu);
    ASSERT_EQ(Menu->Items()->Count(), 1);
    TMenuItem* File = Menu->Items()->Items(0);
    ASSERT_EQ(File->Count(), 1);
    EXPECT_EQ(File->Items(0)->Caption(), "E&xit");
    // The mnemonic comes back in upper case though the caption has a small x.
    EXPECT_EQ(File->Items(0)->Mnemonic(), 'X');
}

struct TBadLayout {
    const char* Name;
    const char* Text;
    const char* Expected;  // the message must contain this
};

const TBadLayout BadLayouts[] = {
    {"wrong root class", "object X: TForm\nend", "line 1: the layout is for TForm, not for TProbeForm"},
    {"reference of the wrong class", "object ProbeForm: TProbeForm\n  object Probe1: TWidgetProbe\n    Partner = Panel1\n  end\n  object Panel1: TPanel\n  end\nend",
     "line 3: 'Panel1' is a TPanel, not a TProbe"},
    {"resource where a number belongs", "object ProbeForm: TProbeForm\n  object Panel1: TPanel\n  end\n  object Probe1: TWidgetProbe\n  end\n  Left = resource('nothing.jpg')\nend",
     "line 6: Left: expected a number, found a resource"},
    {"position whose sum with the width overflows", "object ProbeForm: TProbeForm\n  Top = 2147483647\nend",
     "line 2: Top: position or size out of range (-32767 to 32767)"},
    {"size past the coordinate range", "object ProbeForm: TProbeForm\n  object Panel1: TPanel\n    Width = -32768\n  end\nend",
     "line 3: Width: position or size out of range"},
    {"constraint past the coordinate range", "object ProbeForm: TProbeForm\n  Constraints.MinWidth = 2147483647\nend",
     "line 2: Constraints.MinWidth: position or size out of range"},
};

TEST_F(LayoutTest, MalformedLayoutsGiveAClearErrorWithTheirLine)
{
    for (const TBadLayout& Case : BadLayouts) {
        SCOPED_TRACE(Case.Name);
        // A new form for each case, so nothing a failed read has already created or set carries
        // over into the next.
        TProbeForm Form(nullptr);
        try {
            ReadLayout(&Form, Case.Text, "bad.layout");
            ADD_FAILURE() << "no error raised";
        } catch (const ELayoutError& Error) {
            EXPECT_NE(Error.Message().find(Case.Expected), std::string::npos) << Error.Message();
            // Searching backwards from position 0 can match only at the very start, so the message
            // has to open with the file name and line.
            EXPECT_EQ(Error.Message().rfind("bad.layout, line ", 0), 0u) << Error.Message();
        }
    }
}

// The outermost positions and sizes a layout may state still add up without overflow.
TEST_F(LayoutTest, TheLargestCoordinatesKeepTheirSums)
{
    TProbeForm Form(nullptr);
    ReadLayout(&Form, "object ProbeForm: TProbeForm\n  object Probe1: TWidgetProbe\n  end\n"
                      "  object Panel1: TPanel\n    Left = 32767\n    Top = -32767\n"
                      "    Width = 32767\n    Height = 32767\n  end\nend");
    auto* Panel = static_cast<TControl*>(Form.FindComponent("Panel1"));
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(Panel->BoundsRect(), Bounds(32767, -32767, 32767, 32767));
    // Right is Left plus Width, 32767 + 32767 = 65534, and Bottom is -32767 + 32767 = 0.
    EXPECT_EQ(Panel->BoundsRect().Right, 2 * 32767);
    EXPECT_EQ(Panel->BoundsRect().Bottom, 0);
}
