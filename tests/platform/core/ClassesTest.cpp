// Ownership, naming and destruction order of components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Classes.h"

namespace {

// Writes its name into a shared journal when destroyed.
class TJournaled : public TComponent {
public:
    // Journal is held by reference, so it must outlive the component and everything destroyed
    // along with it.
    TJournaled(TComponent* Owner, std::string Label, std::vector<std::string>& Journal)
        : TComponent(Owner), FLabel(std::move(Label)), FJournal(Journal)
    {
    }
    ~TJournaled() override { FJournal.push_back(FLabel); }

private:
    std::string FLabel;
    std::vector<std::string>& FJournal;
};

}  // namespace

// The derived destructor runs before TComponent's, so a component writes its label before the ones
// it owns are destroyed. Root writes "root", its list then goes from the back as c, b, a, and a
// writes "a" before "a.child".
TEST(Ownership, OwnerDestroysWhatItOwnsLastCreatedFirst)
{
    std::vector<std::string> Journal;
    auto* Root = new TJournaled(nullptr, "root", Journal);
    auto* A = new TJournaled(Root, "a", Journal);
    // No pointer is kept here: the owner deletes these components, and deleting them in the test
    // as well would free them twice.
    new TJournaled(A, "a.child", Journal);
    new TJournaled(Root, "b", Journal);
    new TJournaled(Root, "c", Journal);
    delete Root;
    EXPECT_EQ(Journal, (std::vector<std::string>{"root", "c", "b", "a", "a.child"}));
}

TEST(Ownership, DestroyedComponentLeavesItsOwnersList)
{
    TComponent Owner(nullptr);
    auto* First = new TComponent(&Owner);
    auto* Second = new TComponent(&Owner);
    delete First;
    ASSERT_EQ(Owner.ComponentCount(), 1);
    // Second moves from index 1 to 0 once First has gone, so the list closes its gaps.
    EXPECT_EQ(Owner.Components(0), Second);
    EXPECT_EQ(Second->Owner(), &Owner);
}

TEST(Ownership, ComponentDestroyingItsSiblingDuringTeardownIsSafe)
{
    // A component that deletes another component of the same owner while being destroyed
    // (as a window destroys its child controls) must not leave the owner with a dangling entry.
    struct TKiller : TComponent {
        TKiller(TComponent* Owner, TComponent* Victim) : TComponent(Owner), FVictim(Victim) {}
        ~TKiller() override { delete FVictim; }
        TComponent* FVictim;
    };
    auto* Owner = new TComponent(nullptr);
    auto* Victim = new TComponent(Owner);
    // The order of creation matters. Teardown starts with the last created, so the killer goes
    // while Victim still stands in Owner's list, and the delete in its destructor must take Victim
    // off that list before Owner reaches it.
    new TKiller(Owner, Victim);
    delete Owner;
    // There is no value to compare; a second delete of Victim would show as a crash or a sanitizer
    // report.
    SUCCEED();
}

struct TNameCase {
    const char* Name;
    const char* Value;
    bool Accepted;
};

// "existing" is refused only because the test first names a sibling "Existing"; the other refused
// rows break the identifier rule by themselves.
const TNameCase NameCases[] = {
    {"plain identifier", "BoardImage1", true},
    {"underscore first", "_hidden", true},
    {"empty name is always allowed", "", true},
    {"leading digit", "1Board", false},
    {"space inside", "Board Image", false},
    {"ampersand", "&File", false},
    {"clash ignores case", "existing", false},
};

TEST(Naming, NamesAreUniqueIdentifiersAmongTheOwnersComponents)
{
    for (const TNameCase& Case : NameCases) {
        SCOPED_TRACE(Case.Name);
        // Each row gets a new owner, so a name taken in one row cannot clash in the next.
        TComponent Owner(nullptr);
        (new TComponent(&Owner))->SetName("Existing");
        auto* Component = new TComponent(&Owner);
        if (Case.Accepted) {
            EXPECT_NO_THROW(Component->SetName(Case.Value));
            EXPECT_EQ(Component->Name(), Case.Value);
        } else {
            EXPECT_THROW(Component->SetName(Case.Value), EComponentError);
            // A refused name must leave the old one in place, here the empty name of a new
            // component.
            EXPECT_EQ(Component->Name(), "");
        }
    }
}

TEST(Naming, UniqueNameTakesTheSmallestFreeNumber)
{
    TComponent Owner(nullptr);
    // Asking does not reserve the name: a component takes "Settings1" just below without a clash.
    EXPECT_EQ(Owner.UniqueName("Settings"), "Settings1");
    (new TComponent(&Owner))->SetName("Settings1");
    (new TComponent(&Owner))->SetName("Settings3");
    // With 1 and 3 taken, the gap at 2 is used rather than 4.
    EXPECT_EQ(Owner.UniqueName("Settings"), "Settings2");
}

// The owner finds a component by its current name only: a rename, a cleared name or a
// destroyed component frees the old name at once, in any case of its letters.
TEST(Naming, AnOwnerFindsItsComponentsByTheirCurrentNames)
{
    TComponent Owner(nullptr);
    auto* Renamed = new TComponent(&Owner);
    Renamed->SetName("Alpha");
    EXPECT_EQ(Owner.FindComponent("ALPHA"), Renamed);

    Renamed->SetName("Beta");
    EXPECT_EQ(Owner.FindComponent("alpha"), nullptr);
    EXPECT_EQ(Owner.FindComponent("bEtA"), Renamed);
    EXPECT_NO_THROW((new TComponent(&Owner))->SetName("ALPHA"));

    // The clash check must leave out the component being renamed, or "BETA" would collide with its
    // own "Beta".
    EXPECT_NO_THROW(Renamed->SetName("BETA")) << "a new case of its own name";
    EXPECT_EQ(Owner.FindComponent("beta"), Renamed);
    Renamed->SetName("");
    EXPECT_EQ(Owner.FindComponent("Beta"), nullptr);
    // Renamed has an empty name at this point, yet a search for the empty name finds nothing.
    EXPECT_EQ(Owner.FindComponent(""), nullptr);

    auto* Destroyed = new TComponent(&Owner);
    Destroyed->SetName("Gamma");
    delete Destroyed;
    EXPECT_EQ(Owner.FindComponent("Gamma"), nullptr);
    auto* Successor = new TComponent(&Owner);
    EXPECT_NO_THROW(Successor->SetName("gamma"));
    EXPECT_EQ(Owner.FindComponent("GAMMA"), Successor);
}

TEST(Naming, SameNameUnderDifferentOwnersIsFine)
{
    TComponent A(nullptr), B(nullptr);
    (new TComponent(&A))->SetName("Label1");
    EXPECT_NO_THROW((new TComponent(&B))->SetName("Label1"));
}

TEST(Casting, TypeTestingConversionRefusesTheWrongClass)
{
    TComponent Component(nullptr);
    TStrings Lines;
    EXPECT_EQ(As<TComponent>(&Component), &Component);
    EXPECT_EQ(As<TComponent>(nullptr), nullptr);
    EXPECT_THROW(As<TComponent>(&Lines), EInvalidCast);
    // EXPECT_THROW does not hand over the exception, so the cast is repeated to read its message.
    try {
        As<TComponent>(&Lines);
    } catch (const EInvalidCast& Error) {
        EXPECT_EQ(Error.Message(), "Invalid class typecast");
    }
}

TEST(Strings, AssignCopiesAndAnnouncesOnlyRealChanges)
{
    TStrings Source{"one", "two"};
    TStrings Target;
    int Changes = 0;
    Target.OnChange = TNotifyEvent::FromCallable([&](TObject*) { ++Changes; });
    Target.Assign(Source);
    Target.Assign(Source);
    // The first Assign turns an empty list into two lines and counts one; the second finds equal
    // lines and stays silent.
    EXPECT_EQ(Changes, 1);
    Source.Add("three");
    EXPECT_EQ(Target.Count(), 2);
    EXPECT_EQ(Target.Text(), "one\ntwo\n");
    EXPECT_THROW(Target[2], EListError);
}

TEST(Strings, PutReplacesOneLineAndAnnouncesOnlyRealChanges)
{
    TStrings Lines{"one", "two"};
    int Changes = 0;
    Lines.OnChange = TNotifyEvent::FromCallable([&](TObject*) { ++Changes; });
    Lines.Put(1, "zwei");
    Lines.Put(1, "zwei");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Lines.Lines(), (std::vector<std::string>{"one", "zwei"}));
    EXPECT_THROW(Lines.Put(2, "three"), EListError) << "a line is replaced, never added";
    EXPECT_THROW(Lines.Put(-1, "none"), EListError);
    EXPECT_EQ(Lines.Count(), 2);
}

TEST(Events, EmptySlotDoesNothingAndAssigningReplaces)
{
    TEvent<int(int)> Slot;
    EXPECT_FALSE(Slot.Assigned());
    EXPECT_EQ(Slot(5), 0);
    Slot = TEvent<int(int)>::FromCallable([](int X) { return X + 1; });
    Slot = TEvent<int(int)>::FromCallable([](int X) { return X * 10; });
    // Only the second handler runs: 5 * 10 = 50. Run after the first, it would give (5 + 1) * 10 =
    // 60.
    EXPECT_EQ(Slot(5), 50);
}
