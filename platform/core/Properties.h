// Properties.h: published properties. Each class lists its properties once, in a table of
// name, setter, getter and default; the layout reader writes through that table, and the same
// table answers whether a value is the default (and so need not be stored).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Classes.h"

// One value as a layout states it.
struct TLayoutValue {
    enum class TKind { Integer, String, Identifier, Set, StringList, Resource };
    TKind Kind{TKind::Integer};
    std::int64_t Integer{0};
    std::string Text;                // string, identifier or resource name
    std::vector<std::string> Items;  // set members or list lines
    int Line{0};
};

// Raised by a property writer that cannot take a value; the reader adds the line.
class EPropertyError : public Exception {
    using Exception::Exception;
};

// What a property writer may ask of the reader that runs it.
class TReadContext {
public:
    virtual ~TReadContext() = default;
    // Resolves a component name once the whole layout is read (forward references are normal).
    virtual void AddFixup(const std::string& ComponentName, std::function<void(TComponent*)> Apply) = 0;
    // The root's published method of that name, or nullptr.
    virtual const std::any* FindMethod(const std::string& Name) = 0;
    virtual std::span<const std::uint8_t> Resource(const std::string& Name) = 0;
};

struct TPropInfo {
    std::string Name;
    std::function<void(TPersistent*, const TLayoutValue&, TReadContext&)> Write;
    // Empty when the property is always stored (it has no default).
    std::function<bool(const TPersistent*)> IsDefault;
    // For object properties (Font, Constraints): the object whose own properties follow a dot.
    std::function<TPersistent*(TPersistent*)> SubObject;
};

class TPropertyTable {
public:
    TPropertyTable(std::string_view ClassName, const TPropertyTable* Parent, std::vector<TPropInfo> Properties);
    // Own properties first, so a class may redeclare an inherited one with another default.
    const TPropInfo* Find(std::string_view Name) const;
    std::string_view ClassName() const { return FClassName; }

private:
    std::string FClassName;
    const TPropertyTable* FParent;
    std::vector<TPropInfo> FProperties;
};

using TEnumNames = std::vector<std::pair<std::string, int>>;

// Value converters shared by the property helpers; each throws EPropertyError on a mismatch.
std::int64_t ReadInteger(const TLayoutValue& Value);
bool ReadBoolean(const TLayoutValue& Value);
std::string ReadString(const TLayoutValue& Value);
int ReadEnum(const TLayoutValue& Value, const TEnumNames& Names);
int ReadSet(const TLayoutValue& Value, const TEnumNames& Names);
std::int32_t ReadColor(const TLayoutValue& Value);
std::vector<std::string> ReadStringList(const TLayoutValue& Value);

// An integer that must fit the property's own type; a larger one is an error, not a wrap.
template <class Integer>
Integer ReadIntegerAs(const TLayoutValue& Value)
{
    const std::int64_t Number = ReadInteger(Value);
    if (Number < std::int64_t(std::numeric_limits<Integer>::min()) ||
        Number > std::int64_t(std::numeric_limits<Integer>::max()))
        throw EPropertyError("number out of range");
    return static_cast<Integer>(Number);
}

namespace PropertyDetail {
template <class T>
using Plain = std::remove_cvref_t<T>;

// The root's published method a layout names for an event, which must suit the event's signature.
template <class Signature>
const TEvent<Signature>& FindHandler(const TLayoutValue& V, TReadContext& Context)
{
    if (V.Kind != TLayoutValue::TKind::Identifier)
        throw EPropertyError("expected the name of a handler");
    const std::any* Method = Context.FindMethod(V.Text);
    if (Method == nullptr)
        throw EPropertyError("the form has no handler named '" + V.Text + "'");
    const auto* Event = std::any_cast<TEvent<Signature>>(Method);
    if (Event == nullptr)
        throw EPropertyError("handler '" + V.Text + "' does not suit this event");
    return *Event;
}
}  // namespace PropertyDetail

// An integer, Boolean or string property, its kind told by the getter's type.
template <class T, class Getter, class Setter, class Default>
TPropInfo Property(std::string Name, Getter (T::*Get)() const, void (T::*Set)(Setter), Default DefaultValue)
{
    using Value = PropertyDetail::Plain<Getter>;
    TPropInfo Info;
    Info.Name = std::move(Name);
    Info.Write = [Set](TPersistent* Object, const TLayoutValue& V, TReadContext&) {
        auto* Target = static_cast<T*>(Object);
        if constexpr (std::is_same_v<Value, bool>)
            (Target->*Set)(ReadBoolean(V));
        else if constexpr (std::is_same_v<Value, std::string>)
            (Target->*Set)(ReadString(V));
        else
            (Target->*Set)(ReadIntegerAs<Value>(V));
    };
    Info.IsDefault = [Get, DefaultValue](const TPersistent* Object) {
        return (static_cast<const T*>(Object)->*Get)() == Value(DefaultValue);
    };
    return Info;
}

// Positions and sizes are bounded as the window system bounds them, to 16 bits, so that sums
// such as Left + Width, and offsets added up through nested parents, can never overflow.
inline constexpr int MaxCoordinate = 32767;

// A position or size: an integer property refusing values beyond MaxCoordinate either way.
template <class T>
TPropInfo CoordinateProperty(std::string Name, int (T::*Get)() const, void (T::*Set)(int), int DefaultValue)
{
    TPropInfo Info = Property(std::move(Name), Get, Set, DefaultValue);
    Info.Write = [Set](TPersistent* Object, const TLayoutValue& V, TReadContext&) {
        const std::int64_t Number = ReadInteger(V);
        if (Number < -MaxCoordinate || Number > MaxCoordinate)
            throw EPropertyError("position or size out of range (-" + std::to_string(MaxCoordinate) + " to " +
                                 std::to_string(MaxCoordinate) + ")");
        (static_cast<T*>(Object)->*Set)(int(Number));
    };
    return Info;
}

template <class T, class Enum, class Setter>
TPropInfo EnumProperty(std::string Name, Enum (T::*Get)() const, void (T::*Set)(Setter), Enum DefaultValue,
                       TEnumNames Names)
{
    TPropInfo Info;
    Info.Name = std::move(Name);
    Info.Write = [Set, Names = std::move(Names)](TPersistent* Object, const TLayoutValue& V, TReadContext&) {
        (static_cast<T*>(Object)->*Set)(static_cast<Enum>(ReadEnum(V, Names)));
    };
    Info.IsDefault = [Get, DefaultValue](const TPersistent* Object) {
        return (static_cast<const T*>(Object)->*Get)() == DefaultValue;
    };
    return Info;
}

template <class T, class SetType, class Setter>
TPropInfo SetProperty(std::string Name, SetType (T::*Get)() const, void (T::*Set)(Setter), SetType DefaultValue,
                      TEnumNames Names)
{
    TPropInfo Info;
    Info.Name = std::move(Name);
    Info.Write = [Set, Names = std::move(Names)](TPersistent* Object, const TLayoutValue& V, TReadContext&) {
        (static_cast<T*>(Object)->*Set)(static_cast<SetType>(ReadSet(V, Names)));
    };
    Info.IsDefault = [Get, DefaultValue](const TPersistent* Object) {
        return (static_cast<const T*>(Object)->*Get)() == DefaultValue;
    };
    return Info;
}

template <class T>
TPropInfo ColorProperty(std::string Name, std::int32_t (T::*Get)() const, void (T::*Set)(std::int32_t),
                        std::int32_t DefaultValue)
{
    TPropInfo Info;
    Info.Name = std::move(Name);
    Info.Write = [Set](TPersistent* Object, const TLayoutValue& V, TReadContext&) {
        (static_cast<T*>(Object)->*Set)(ReadColor(V));
    };
    Info.IsDefault = [Get, DefaultValue](const TPersistent* Object) {
        return (static_cast<const T*>(Object)->*Get)() == DefaultValue;
    };
    return Info;
}

// A line list: the layout's lines are copied in through the class's own setter.
template <class T>
TPropInfo StringsProperty(std::string Name, TStrings* (T::*Get)() const, void (T::*Set)(const TStrings&))
{
    TPropInfo Info;
    Info.Name = std::move(Name);
    Info.Write = [Set](TPersistent* Object, const TLayoutValue& V, TReadContext&) {
        TStrings Lines;
        for (const std::string& Line : ReadStringList(V))
            Lines.Add(Line);
        (static_cast<T*>(Object)->*Set)(Lines);
    };
    Info.IsDefault = [Get](const TPersistent* Object) { return (static_cast<const T*>(Object)->*Get)()->Count() == 0; };
    return Info;
}

// A reference to another component of the layout, resolved after the whole layout is read.
template <class T, class Target>
TPropInfo ReferenceProperty(std::string Name, Target* (T::*Get)() const, void (T::*Set)(Target*))
{
    TPropInfo Info;
    Info.Name = std::move(Name);
    Info.Write = [Set](TPersistent* Object, const TLayoutValue& V, TReadContext& Context) {
        if (V.Kind != TLayoutValue::TKind::Identifier)
            throw EPropertyError("expected a component name");
        auto* Owner = static_cast<T*>(Object);
        Context.AddFixup(V.Text, [Owner, Set, Name = V.Text](TComponent* Found) {
            auto* Typed = dynamic_cast<Target*>(Found);
            if (Typed == nullptr)
                throw EPropertyError("'" + Name + "' is a " + std::string(Found->ClassName()) + ", not a " +
                                     std::string(Target::StaticClassName()));
            (Owner->*Set)(Typed);
        });
    };
    Info.IsDefault = [Get](const TPersistent* Object) { return (static_cast<const T*>(Object)->*Get)() == nullptr; };
    return Info;
}

// An event slot, bound by name to a published method of the layout's root.
template <class T, class Signature>
TPropInfo EventProperty(std::string Name, TEvent<Signature> T::*Slot)
{
    TPropInfo Info;
    Info.Name = std::move(Name);
    Info.Write = [Slot](TPersistent* Object, const TLayoutValue& V, TReadContext& Context) {
        static_cast<T*>(Object)->*Slot = PropertyDetail::FindHandler<Signature>(V, Context);
    };
    Info.IsDefault = [Slot](const TPersistent* Object) { return !(static_cast<const T*>(Object)->*Slot).Assigned(); };
    return Info;
}

// An event slot written through the class's own setter, for events whose assignment has an
// effect of its own.
template <class T, class Signature>
TPropInfo EventProperty(std::string Name, const TEvent<Signature>& (T::*Get)() const,
                        void (T::*Set)(const TEvent<Signature>&))
{
    TPropInfo Info;
    Info.Name = std::move(Name);
    Info.Write = [Set](TPersistent* Object, const TLayoutValue& V, TReadContext& Context) {
        (static_cast<T*>(Object)->*Set)(PropertyDetail::FindHandler<Signature>(V, Context));
    };
    Info.IsDefault = [Get](const TPersistent* Object) { return !(static_cast<const T*>(Object)->*Get)().Assigned(); };
    return Info;
}

// An owned object whose properties the layout names after a dot (Font.Height).
template <class T, class Sub>
TPropInfo ObjectProperty(std::string Name, Sub* (T::*Get)() const)
{
    TPropInfo Info;
    Info.Name = std::move(Name);
    Info.SubObject = [Get](TPersistent* Object) -> TPersistent* { return (static_cast<T*>(Object)->*Get)(); };
    return Info;
}

// Published methods and fields of a layout's root: the reader binds handlers and fills the
// component fields through these lists.
template <class T, class Result, class... Args>
TMethodEntry Method(std::string Name, T* Object, Result (T::*Member)(Args...))
{
    return {std::move(Name), TEvent<Result(Args...)>(Object, Member)};
}

template <class T>
TFieldEntry Field(std::string Name, T*& Slot)
{
    return {std::move(Name), [&Slot](TComponent* Component) { Slot = As<T>(Component); }};
}

// A graphic holder (a picture) whose stored value is an embedded file: `Picture = resource('board.jpg')`.
template <class T, class Holder>
TPropInfo ResourceProperty(std::string Name, Holder* (T::*Get)() const)
{
    TPropInfo Info;
    Info.Name = std::move(Name);
    Info.Write = [Get](TPersistent* Object, const TLayoutValue& V, TReadContext& Context) {
        if (V.Kind != TLayoutValue::TKind::Resource)
            throw EPropertyError("expected resource('file name')");
        (static_cast<T*>(Object)->*Get)()->LoadFromData(Context.Resource(V.Text));
    };
    Info.IsDefault = [Get](const TPersistent* Object) {
        return (static_cast<const T*>(Object)->*Get)()->Graphic() == nullptr;
    };
    return Info;
}
