// The stored-layout reader on components alone: every value kind, references, handlers,
// fields, the order of Loaded and the root's finish, and errors that name their line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Layout.h"
#include "platform/core/Properties.h"
#include "platform/core/Types.h"
#include "tests/platform/LayoutProbe.h"

namespace {

// A root that binds handlers and fields, and notes when the reader says it is finished.
class TProbeRoot : public TComponent {
    CLASS_NAME(TProbeRoot)
public:
    explicit TProbeRoot(TComponent* Owner) : TComponent(Owner) {}
    std::vector<TMethodEntry> PublishedMethods() override
    {
        // A layout names handlers as text, and this list is where the names are looked up.
        // WrongShape is listed too, so that the reader finds the name and has to refuse it for its
        // parameters, not as unknown.
        return {Method("ProbePoke", this, &TProbeRoot::ProbePoke), Method("WrongShape", this, &TProbeRoot::WrongShape)};
    }
    std::vector<TFieldEntry> PublishedFields() override { return Fields; }
    void LayoutFinished() override
    {
        // The state is noted at the moment of the call, because after ReadLayout returns nothing
        // would tell whether the probe was loaded before or after this. The null test comes first,
        // since a layout may lack Probe1.
        FinishedAfterLoad = Probe1 != nullptr && !Probe1->HasState(csLoading) && Probe1->LoadedSawPartner;
        ++FinishCount;
    }
    void ProbePoke(TObject* Sender) { Poked = Sender; }
    // The extra char& is what makes this method unfit for OnPoke, which is called with a sender
    // alone.
    void WrongShape(TObject*, char&) {}

    TProbe* Probe1{nullptr};
    // Ties the name to this object's Probe1 pointer, which the reader fills in. A declared field
    // is also a demand: a layout without a component of that name is refused.
    std::vector<TFieldEntry> Fields{Field("Probe1", Probe1)};
    TObject* Poked{nullptr};
    bool FinishedAfterLoad{false};
    int FinishCount{0};
};

class LayoutReaderTest : public testing::Test {
protected:
    // Layouts name their classes as text, so TProbe must be registered before any read or it
    // counts as an unknown class. This runs before each test, so registering the same class again
    // has to be harmless.
    void SetUp() override { RegisterComponentClass<TProbe>(); }
};

const char* const FullLayout = R"(
// Comments are allowed anywhere.
object ProbeRoot: TProbeRoot
  object Probe1: TProbe
    Count = -42
    Enabled = False
    Text = 'It''s a probe'
    Flavour = flSpicy
    Toppings = [tpOlive, tpBasil]
    Color = $00FF8040
    Lines = (
      'first line'
      ''
      'third, with ''quotes'''
    )
    Partner = Probe2
    OnPoke = ProbePoke
    Size.Width = 16
    Size.Height = $20
  end
  object Probe2: TProbe
    Color = clRed
  end
end
)";

}  // namespace

TEST_F(LayoutReaderTest, ReadsEveryValueKind)
{
    TProbeRoot Root(nullptr);
    ReadLayout(&Root, FullLayout, "probe.layout");
    ASSERT_NE(Root.Probe1, nullptr);
    TProbe* Probe = Root.Probe1;
    EXPECT_EQ(Root.Name(), "ProbeRoot");
    EXPECT_EQ(Probe->Owner(), &Root);
    EXPECT_EQ(Probe->Count(), -42);
    EXPECT_FALSE(Probe->Enabled());
    EXPECT_EQ(Probe->Text(), "It's a probe");
    EXPECT_EQ(Probe->Flavour(), flSpicy);
    // A set is held as bits, so the order of the names in the brackets does not matter.
    EXPECT_EQ(Probe->Toppings(), tpOlive | tpBasil);
    EXPECT_EQ(Probe->Color(), 0x00FF8040);
    ASSERT_EQ(Probe->Lines()->Count(), 3);
    // An empty string in the list is a line of its own and must not be dropped, or the third line
    // would move up to index 1.
    EXPECT_EQ((*Probe->Lines())[1], "");
    EXPECT_EQ((*Probe->Lines())[2], "third, with 'quotes'");
    EXPECT_EQ(Probe->Size()->Width(), 16);
    // $20 is 2 * 16 = 32.
    EXPECT_EQ(Probe->Size()->Height(), 32);
    // Probe2 has no field in the root, so it is found by name. The cast also gives null when the
    // component is missing or of another class, which the next check catches.
    auto* Probe2 = dynamic_cast<TProbe*>(Root.FindComponent("Probe2"));
    ASSERT_NE(Probe2, nullptr);
    EXPECT_EQ(Probe2->Color(), clRed);
}

TEST_F(LayoutReaderTest, ForwardReferencesResolveBeforeLoadedAndTheRootFinishesLast)
{
    TProbeRoot Root(nullptr);
    ReadLayout(&Root, FullLayout, "probe.layout");
    auto* Probe2 = dynamic_cast<TProbe*>(Root.FindComponent("Probe2"));
    EXPECT_EQ(Root.Probe1->Partner(), Probe2);
    EXPECT_TRUE(Root.Probe1->LoadedSawPartner);
    // Both parts of the order are proved by values noted during the read, not by the state left
    // after it.
    EXPECT_TRUE(Root.FinishedAfterLoad);
    EXPECT_EQ(Root.FinishCount, 1);
    EXPECT_FALSE(Probe2->HasState(csLoading));
}

TEST_F(LayoutReaderTest, EventsBindToTheRootsMethodsByName)
{
    TProbeRoot Root(nullptr);
    ReadLayout(&Root, FullLayout, "probe.layout");
    Root.Probe1->OnPoke(Root.Probe1);
    EXPECT_EQ(Root.Poked, Root.Probe1);
}

struct TBadLayout {
    const char* Name;
    const char* Text;
    const char* Expected;  // the message must contain this
};

const TBadLayout BadLayouts[] = {
    {"wrong root class", "object X: TProbe\nend", "line 1: the layout is for TProbe, not for TProbeRoot"},
    {"unknown class", "object ProbeRoot: TProbeRoot\n  object A: TNoSuchThing\n  end\nend", "line 2: unknown class 'TNoSuchThing'"},
    {"unknown property", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    Colour = clRed\n  end\nend",
     "line 3: Colour: unknown property of TProbe"},
    {"missing equals", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    Text 'x'\n  end\nend",
     "line 3: expected '=' after property Text"},
    {"unterminated string", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    Text = 'x\n  end\nend",
     "line 3: unterminated string"},
    {"missing end", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n", "line 2: object Probe1 has no 'end'"},
    {"number for a string", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    Text = 12\n  end\nend",
     "line 3: Text: expected a string, found a number"},
    {"bad enum value", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    Flavour = flSweet\n  end\nend",
     "line 3: Flavour: 'flSweet' is not a valid value here"},
    {"bad boolean", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    Enabled = Yes\n  end\nend",
     "line 3: Enabled: expected True or False"},
    {"unknown reference", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    Partner = Nobody\n  end\nend",
     "line 3: no component named 'Nobody'"},
    {"unknown handler", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    OnPoke = Nothing\n  end\nend",
     "line 3: OnPoke: the form has no handler named 'Nothing'"},
    {"handler of the wrong shape", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    OnPoke = WrongShape\n  end\nend",
     "line 3: OnPoke: handler 'WrongShape' does not suit this event"},
    {"duplicate name", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n  end\n  object probe1: TProbe\n  end\nend",
     "line 4: a component named probe1 already exists"},
    {"missing field component", "object ProbeRoot: TProbeRoot\nend", "the form declares Probe1 but the layout has no such component"},
    {"resource where a number belongs", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    Count = resource('nothing.jpg')\n  end\nend",
     "line 3: Count: expected a number, found a resource"},
    {"malformed number", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    Count = -\n  end\nend", "line 3: malformed number"},
    {"stray character", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    Count = 5;\n  end\nend",
     "line 3: unexpected character ';'"},
    {"text after the root", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n  end\nend\nend",
     "line 5: text after the end of the root object"},
    {"number too large for its property", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    Count = 4294967296\n  end\nend",
     "line 3: Count: number out of range"},
    {"value on an object property", "object ProbeRoot: TProbeRoot\n  object Probe1: TProbe\n    Size = 3\n  end\nend",
     "line 3: Size: cannot be given a value"},
};

TEST_F(LayoutReaderTest, MalformedLayoutsGiveAClearErrorWithTheirLine)
{
    for (const TBadLayout& Case : BadLayouts) {
        SCOPED_TRACE(Case.Name);
        // A read can fail after some components were made, so each row starts with a new root,
        // which destroys them when it leaves the scope.
        TProbeRoot Root(nullptr);
        try {
            ReadLayout(&Root, Case.Text, "bad.layout");
            // This records a failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "no error raised";
        } catch (const ELayoutError& Error) {
            EXPECT_NE(Error.Message().find(Case.Expected), std::string::npos) << Error.Message();
            // Searching backwards from position 0 can only match at the very start, so this tests
            // the prefix: the source name and a line must open the message, even for an error that
            // belongs to no single line.
            EXPECT_EQ(Error.Message().rfind("bad.layout, line ", 0), 0u) << Error.Message();
        }
    }
}

// None of the 200 objects is closed, so a reader without a depth limit would complain of a missing
// 'end' instead. The names Probe0 to Probe199 differ, which keeps the duplicate name error from
// coming first.
TEST_F(LayoutReaderTest, RunawayNestingIsRefused)
{
    std::string Text = "object ProbeRoot: TProbeRoot\n";
    for (int Level = 0; Level < 200; ++Level)
        Text += "object Probe" + std::to_string(Level) + ": TProbe\n";
    TProbeRoot Root(nullptr);
    try {
        ReadLayout(&Root, Text, "deep.layout");
        ADD_FAILURE() << "no error raised";
    } catch (const ELayoutError& Error) {
        EXPECT_NE(Error.Message().find("nested more than"), std::string::npos) << Error.Message();
    }
}

TEST_F(LayoutReaderTest, DefaultsAnswerWhatNeedNotBeStored)
{
    TProbe Probe(nullptr);
    // The table describes properties and holds no values of this probe: IsDefault is given the
    // object and reads it at each call, so the same table answers differently once the setters
    // have run.
    const TPropertyTable& Table = Probe.PublishedProperties();
    EXPECT_TRUE(Table.Find("Count")->IsDefault(&Probe));
    EXPECT_TRUE(Table.Find("Toppings")->IsDefault(&Probe));
    Probe.SetCount(3);
    Probe.SetToppings(tpOlive);
    EXPECT_FALSE(Table.Find("Count")->IsDefault(&Probe));
    EXPECT_FALSE(Table.Find("Toppings")->IsDefault(&Probe));
    EXPECT_EQ(Table.Find("count"), Table.Find("Count")) << "property names are case-insensitive";
}
