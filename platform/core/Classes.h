// Classes.h: the roots of the object model. TObject knows its class name, TComponent owns the
// components created with it and destroys them last-created-first, TStrings is a list of lines.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Events.h"

class TPropertyTable;

// Gives a class its own answer to ClassName(); the exact-class tests of the setup controls
// compare these names, so a derived class must always declare its own.
#define CLASS_NAME(Name)                                                       \
public:                                                                        \
    static constexpr std::string_view StaticClassName() { return #Name; }     \
    std::string_view ClassName() const override { return #Name; }             \
                                                                               \
private:

// An error. One that belongs to a task with a window of its own may name that window's caption,
// which its report box then bears in place of the program's title.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    Exception(const std::string& Message, std::string Caption)
        : std::runtime_error(Message), FCaption(std::move(Caption))
    {
    }
    std::string Message() const { return what(); }
    // Empty unless given.
    const std::string& Caption() const { return FCaption; }

private:
    std::string FCaption;
};

class EInvalidCast : public Exception {
public:
    EInvalidCast() : Exception("Invalid class typecast") {}
};

class EComponentError : public Exception {
    using Exception::Exception;
};

// The system has run out of something the program asked for, such as a timer.
class EOutOfResources : public Exception {
    using Exception::Exception;
};

class EConvertError : public Exception {
    using Exception::Exception;
};

class EListError : public Exception {
    using Exception::Exception;
};

class TObject {
public:
    virtual ~TObject() = default;
    virtual std::string_view ClassName() const { return "TObject"; }
};

// The type-testing conversion of handlers: a sender of the wrong class is a programming
// error, reported as EInvalidCast instead of being used as something it is not.
template <class T>
T* As(TObject* Object)
{
    if (Object == nullptr)
        return nullptr;
    T* Result = dynamic_cast<T*>(Object);
    if (Result == nullptr)
        throw EInvalidCast();
    return Result;
}

// The exact-class test by which components find their partners: the object as a T when its
// class is T itself, nullptr otherwise (a class derived from T does not count).
template <class T>
T* ExactlyAs(TObject* Object)
{
    return Object != nullptr && Object->ClassName() == T::StaticClassName() ? static_cast<T*>(Object) : nullptr;
}

template <class T>
const T* ExactlyAs(const TObject* Object)
{
    return ExactlyAs<T>(const_cast<TObject*>(Object));
}

// An object with published properties, readable from a stored layout.
class TPersistent : public TObject {
public:
    std::string_view ClassName() const override { return "TPersistent"; }
    virtual const TPropertyTable& PublishedProperties() const;
    virtual void Assign(const TPersistent* Source);
};

enum TComponentStateFlag : std::uint8_t {
    csLoading = 1 << 0,
    csReading = 1 << 1,
    csDesigning = 1 << 2,
    csDestroying = 1 << 3,
};

class TComponent;

// A published method of a layout's root, as an event slot of the method's own signature.
struct TMethodEntry {
    std::string Name;
    std::any Event;
};

// A published component field of a layout's root, filled with the component of that name.
struct TFieldEntry {
    std::string Name;
    std::function<void(TComponent*)> Bind;
};

// A named object in an ownership tree. The owner destroys what it owns when it goes, last
// created first; a destroyed component leaves its owner's list. Names are identifiers, unique
// among the owner's components (an empty name is allowed and never clashes).
class TComponent : public TPersistent {
    CLASS_NAME(TComponent)
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const TPropertyTable& PublishedProperties() const override;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t Value) { FTag = Value; }

    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents.at(std::size_t(Index)); }
    TComponent* FindComponent(std::string_view Name) const;
    // The smallest positive number N for which Base + N names no owned component.
    std::string UniqueName(std::string_view Base) const;

    bool HasState(TComponentStateFlag Flag) const { return (FState & Flag) != 0; }
    bool Designing() const { return HasState(csDesigning); }
    // Puts this component and everything it owns into (or out of) design mode.
    void SetDesigning(bool Value);
    void SetLoading(bool Value);

    // What a layout with this component as its root binds handlers and fields to.
    virtual std::vector<TMethodEntry> PublishedMethods() { return {}; }
    virtual std::vector<TFieldEntry> PublishedFields() { return {}; }

    // Called once a layout has applied every stored value and resolved every reference.
    virtual void Loaded();
    // Called on a layout's root after every component it read is Loaded, so that the root
    // can finish its own creation (a form raises OnCreate here).
    virtual void LayoutFinished() {}
    // Where a stored layout nests this component: controls take it as their parent,
    // menu items as their parent item.
    virtual void SetParentComponent(TComponent* Value);

protected:
    // Lets a derived destructor mark the destruction early, before its own teardown.
    void MarkDestroying() { FState |= csDestroying; }
    void DestroyComponents();

private:
    void InsertComponent(TComponent* Component);
    void RemoveComponent(TComponent* Component);

    TComponent* FOwner{nullptr};
    std::string FName;
    std::intptr_t FTag{0};
    std::uint8_t FState{0};
    std::vector<TComponent*> FComponents;
    // The named components among FComponents, by their name folded to lower case, so that a
    // lookup (and the uniqueness check of every name a layout sets) costs no scan of the list.
    std::unordered_map<std::string, TComponent*> FNameIndex;
};

// A list of lines with a change notification.
class TStrings : public TPersistent {
    CLASS_NAME(TStrings)
public:
    TStrings() = default;
    TStrings(std::initializer_list<std::string> Lines) : FLines(Lines) {}
    TStrings(const TStrings& Other) : TPersistent(), FLines(Other.FLines) {}
    TStrings& operator=(const TStrings& Other);

    int Count() const { return int(FLines.size()); }
    const std::string& operator[](int Index) const;
    const std::vector<std::string>& Lines() const { return FLines; }
    int Add(const std::string& Line);
    void Insert(int Index, const std::string& Line);
    // Replaces line Index in place, so that a list showing it keeps its choice; an equal line
    // changes nothing.
    void Put(int Index, const std::string& Line);
    void Delete(int Index);
    void Clear();
    int IndexOf(std::string_view Line) const;
    // The lines joined with line breaks, as a text box shows them.
    std::string Text() const;
    void Assign(const TPersistent* Source) override;
    void Assign(const TStrings& Source);

    friend bool operator==(const TStrings& A, const TStrings& B) { return A.FLines == B.FLines; }

    TNotifyEvent OnChange;

private:
    void Changed();
    std::vector<std::string> FLines;
};
