// Classes.cpp: ownership, naming and the line list.
#include "platform/core/Classes.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Identifiers.h"
#include "platform/core/Properties.h"

// Keeps a tree of owned components and a list of text lines that reports its changes. A component
// joins its owner's list when constructed and leaves it when destroyed, and the owner's name index
// follows every rename and removal, so lookups by name need no scan. List and index must agree,
// which is why both are changed only through the owner's insert and remove steps and the renaming
// code. The line list funnels its edits through one notification, sent after the lines have
// changed.
const TPropertyTable& TPersistent::PublishedProperties() const
{
    static const TPropertyTable Table("TPersistent", nullptr, {});
    return Table;
}

// Reached when no override knows how to copy from Source, so it always throws. A null Source is
// reported as "nil", as in "Cannot assign a nil to a TStrings".
void TPersistent::Assign(const TPersistent* Source)
{
    std::string SourceName = Source ? std::string(Source->ClassName()) : std::string("nil");
    throw EConvertError("Cannot assign a " + SourceName + " to a " + std::string(ClassName()));
}

TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner != nullptr)
        AOwner->InsertComponent(this);
}

// The children go first, while this component's list and name index still exist, because each
// child's destructor calls back into RemoveComponent here.
TComponent::~TComponent()
{
    MarkDestroying();
    DestroyComponents();
    if (FOwner != nullptr)
        FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents()
{
    // Each destroyed component removes itself from the list, so always take the last one.
    while (!FComponents.empty())
        delete FComponents.back();
}

const TPropertyTable& TComponent::PublishedProperties() const
{
    static const TPropertyTable Table("TComponent", &TPersistent::PublishedProperties(), {
        Property("Name", &TComponent::Name, &TComponent::SetName, std::string()),
        Property("Tag", &TComponent::Tag, &TComponent::SetTag, std::intptr_t(0)),
    });
    return Table;
}

// Both checks come before any change, so a rejected name leaves the component and its owner's
// index as they were.
void TComponent::SetName(const std::string& Value)
{
    if (Value == FName)
        return;
    if (!Value.empty() && !IsValidIdent(Value))
        throw EComponentError("'" + Value + "' is not a valid component name");
    // A component's own name never clashes with it: "Label1" may become "LABEL1".
    const TComponent* Holder = Value.empty() || FOwner == nullptr ? nullptr : FOwner->FindComponent(Value);
    if (Holder != nullptr && Holder != this)
        throw EComponentError("A component named " + Value + " already exists");
    if (FOwner != nullptr) {
        // The old key must go before the new one is added. Renaming "Label1" to "LABEL1" folds
        // both to "label1", so erasing last would drop the fresh entry.
        if (!FName.empty())
            FOwner->FNameIndex.erase(AsciiLowerCase(FName));
        if (!Value.empty())
            FOwner->FNameIndex.emplace(AsciiLowerCase(Value), this);
    }
    FName = Value;
}

// Looks only among directly owned components, not deeper in the tree, and ignores ASCII case.
TComponent* TComponent::FindComponent(std::string_view Name) const
{
    if (Name.empty())
        return nullptr;
    auto It = FNameIndex.find(AsciiLowerCase(Name));
    return It == FNameIndex.end() ? nullptr : It->second;
}

// With "Label1" and "Label3" owned, a Base of "Label" gives "Label2". The name is not reserved
// until a component takes it.
std::string TComponent::UniqueName(std::string_view Base) const
{
    for (int Number = 1;; ++Number) {
        std::string Candidate = std::string(Base) + std::to_string(Number);
        if (FindComponent(Candidate) == nullptr)
            return Candidate;
    }
}

void TComponent::SetDesigning(bool Value)
{
    FState = Value ? (FState | csDesigning) : (FState & ~csDesigning);
    for (TComponent* Component : FComponents)
        Component->SetDesigning(Value);
}

// Unlike SetDesigning, this does not reach the owned components.
void TComponent::SetLoading(bool Value)
{
    FState = Value ? (FState | csLoading) : (FState & ~csLoading);
}

void TComponent::Loaded()
{
    SetLoading(false);
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::InsertComponent(TComponent* Component)
{
    FComponents.push_back(Component);
    Component->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* Component)
{
    // Components leave last created first, so the search starts at the end of the list.
    auto It = std::find(FComponents.rbegin(), FComponents.rend(), Component);
    // A reverse iterator's base() points one element past its own, so it is advanced first. For B
    // in {A, B, C}, It.base() is C and std::next(It).base() is B.
    if (It != FComponents.rend())
        FComponents.erase(std::next(It).base());
    if (!Component->FName.empty())
        FNameIndex.erase(AsciiLowerCase(Component->FName));
    Component->FOwner = nullptr;
}

TStrings& TStrings::operator=(const TStrings& Other)
{
    Assign(Other);
    return *this;
}

const std::string& TStrings::operator[](int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FLines[std::size_t(Index)];
}

int TStrings::Add(const std::string& Line)
{
    FLines.push_back(Line);
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int Index, const std::string& Line)
{
    // Index may equal Count(), which appends the line.
    if (Index < 0 || Index > Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    FLines.insert(FLines.begin() + Index, Line);
    Changed();
}

void TStrings::Put(int Index, const std::string& Line)
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    if (FLines[std::size_t(Index)] == Line)
        return;
    FLines[std::size_t(Index)] = Line;
    Changed();
}

void TStrings::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    FLines.erase(FLines.begin() + Index);
    Changed();
}

void TStrings::Clear()
{
    if (FLines.empty())
        return;
    FLines.clear();
    Changed();
}

int TStrings::IndexOf(std::string_view Line) const
{
    auto It = std::find(FLines.begin(), FLines.end(), Line);
    return It == FLines.end() ? -1 : int(It - FLines.begin());
}

// Every line gets a break, the last included: {"a", "b"} gives "a\nb\n", and an empty list gives
// an empty string.
std::string TStrings::Text() const
{
    std::string Result;
    for (const std::string& Line : FLines)
        Result += Line + "\n";
    return Result;
}

void TStrings::Assign(const TPersistent* Source)
{
    // The cast of a null Source yields null too, so it falls through to the base method and
    // throws.
    if (auto* Strings = dynamic_cast<const TStrings*>(Source)) {
        Assign(*Strings);
        return;
    }
    TPersistent::Assign(Source);
}

void TStrings::Assign(const TStrings& Source)
{
    // Equal contents raise no notification. OnChange itself is not copied, so the target keeps its
    // own handler.
    if (&Source == this || FLines == Source.FLines)
        return;
    FLines = Source.FLines;
    Changed();
}

void TStrings::Changed()
{
    OnChange(this);
}
