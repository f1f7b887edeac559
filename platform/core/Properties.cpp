// Properties.cpp: the property table and the conversions from layout values.
#include "platform/core/Properties.h"

#include <algorithm>

#include "platform/core/Identifiers.h"
#include "platform/core/Types.h"

namespace {

// Finds properties by name and converts parsed layout values to the types that write functions
// need. Each reader first checks the kind of value and raises EPropertyError on a mismatch, naming
// what was expected and what was found. Enumerations, sets and colour names share one lookup that
// ignores ASCII case. The errors carry no position; the layout reader adds it.
const char* KindName(TLayoutValue::TKind Kind)
{
    switch (Kind) {
    case TLayoutValue::TKind::Integer: return "a number";
    case TLayoutValue::TKind::String: return "a string";
    case TLayoutValue::TKind::Identifier: return "an identifier";
    case TLayoutValue::TKind::Set: return "a set";
    case TLayoutValue::TKind::StringList: return "a list of lines";
    case TLayoutValue::TKind::Resource: return "a resource";
    }
    return "a value";
}

// Does not return, which is why readers may end with a call to it and no return statement.
[[noreturn]] void Expected(const char* What, const TLayoutValue& Value)
{
    throw EPropertyError(std::string("expected ") + What + ", found " + KindName(Value.Kind));
}

int FindName(const std::string& Name, const TEnumNames& Names)
{
    for (const auto& [Text, Number] : Names)
        if (SameTextIgnoringCase(Text, Name))
            return Number;
    throw EPropertyError("'" + Name + "' is not a valid value here");
}

const TEnumNames ColorNames = {
    {"clBlack", clBlack},     {"clMaroon", clMaroon},       {"clGreen", clGreen},
    {"clOlive", clOlive},     {"clNavy", clNavy},           {"clPurple", clPurple},
    {"clTeal", clTeal},       {"clGray", clGray},           {"clSilver", clSilver},
    {"clRed", clRed},         {"clLime", clLime},           {"clYellow", clYellow},
    {"clBlue", clBlue},       {"clFuchsia", clFuchsia},     {"clAqua", clAqua},
    {"clWhite", clWhite},     {"clBtnFace", clBtnFace},     {"clWindow", clWindow},
    {"clWindowText", clWindowText}, {"clBtnText", clBtnText}, {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clGrayText", clGrayText}, {"clBtnShadow", clBtnShadow},
    {"clBtnHighlight", clBtnHighlight}, {"clInfoBk", clInfoBk},
};

}  // namespace

TPropertyTable::TPropertyTable(std::string_view ClassName, const TPropertyTable* Parent,
                               std::vector<TPropInfo> Properties)
    : FClassName(ClassName), FParent(Parent), FProperties(std::move(Properties))
{
}

// The class's own table is searched before its ancestors', so a redeclared property hides the
// inherited one. The result points into a table and is null when no table in the chain has the
// name.
const TPropInfo* TPropertyTable::Find(std::string_view Name) const
{
    for (const TPropertyTable* Table = this; Table != nullptr; Table = Table->FParent)
        for (const TPropInfo& Info : Table->FProperties)
            if (SameTextIgnoringCase(Info.Name, Name))
                return &Info;
    return nullptr;
}

std::int64_t ReadInteger(const TLayoutValue& Value)
{
    if (Value.Kind != TLayoutValue::TKind::Integer)
        Expected("a number", Value);
    return Value.Integer;
}

// Any other identifier falls through to the error, and so do the numbers 0 and 1.
bool ReadBoolean(const TLayoutValue& Value)
{
    if (Value.Kind == TLayoutValue::TKind::Identifier) {
        if (SameTextIgnoringCase(Value.Text, "True"))
            return true;
        if (SameTextIgnoringCase(Value.Text, "False"))
            return false;
    }
    Expected("True or False", Value);
}

std::string ReadString(const TLayoutValue& Value)
{
    if (Value.Kind != TLayoutValue::TKind::String)
        Expected("a string", Value);
    return Value.Text;
}

int ReadEnum(const TLayoutValue& Value, const TEnumNames& Names)
{
    if (Value.Kind != TLayoutValue::TKind::Identifier)
        Expected("an identifier", Value);
    return FindName(Value.Text, Names);
}

// The numbers in Names must be bit masks, not positions: members worth 1 and 4 give 5. An empty
// set gives 0 and a repeated member changes nothing.
int ReadSet(const TLayoutValue& Value, const TEnumNames& Names)
{
    if (Value.Kind != TLayoutValue::TKind::Set)
        Expected("a set", Value);
    int Bits = 0;
    for (const std::string& Item : Value.Items)
        Bits |= FindName(Item, Names);
    return Bits;
}

std::int32_t ReadColor(const TLayoutValue& Value)
{
    if (Value.Kind == TLayoutValue::TKind::Integer) {
        // Both the signed and the unsigned 32-bit spelling of a colour are accepted; -1 and
        // $FFFFFFFF end up as the same value through the casts below.
        if (Value.Integer < INT32_MIN || Value.Integer > UINT32_MAX)
            throw EPropertyError("colour value out of range");
        return std::int32_t(std::uint32_t(Value.Integer));
    }
    if (Value.Kind == TLayoutValue::TKind::Identifier)
        return FindName(Value.Text, ColorNames);
    Expected("a colour", Value);
}

// A single quoted string is refused; even one line needs the parentheses of a list.
std::vector<std::string> ReadStringList(const TLayoutValue& Value)
{
    if (Value.Kind != TLayoutValue::TKind::StringList)
        Expected("a list of lines", Value);
    return Value.Items;
}
