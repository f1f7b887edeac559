// Layout.cpp: tokenizer, parser and binder of stored layouts.
#include "platform/core/Layout.h"

#include <cctype>
#include <map>
#include <vector>

#include "platform/core/Identifiers.h"
#include "platform/core/Properties.h"
#include "platform/core/Resources.h"

namespace {

// Turns layout text into components under a root that the caller supplies. The tokenizer yields
// one token at a time; the reader holds a single token of lookahead and descends through the
// object blocks, creating components from the registered factories and handing each value to its
// property's write function. That function gets the reader as its context, through which it can
// look up a method or resource or queue a reference by name. Queued references and then the root's
// fields are bound once the whole text is read; the Loaded calls and LayoutFinished follow.
// Classes of nested objects must be registered beforehand.
std::map<std::string, TComponentFactory, std::less<>>& Registry()
{
    // Built on first use, so a registration made during another file's static initialisation still
    // finds the map constructed.
    static std::map<std::string, TComponentFactory, std::less<>> Factories;
    return Factories;
}

// Text holds decoded content: a string without its quotes, a symbol's one character, an identifier
// with its dots. A default token is End, which Next returns as it stands when the text runs out.
struct TToken {
    enum class TKind { End, Identifier, Integer, String, Symbol };
    TKind Kind{TKind::End};
    std::string Text;
    std::int64_t Integer{0};
    int Line{1};
};

// Keeps views of the text and the source name, so both must outlive it. Line breaks are passed
// only in SkipSpaceAndComments, which is what keeps FLine right.
class TTokenizer {
public:
    TTokenizer(std::string_view Text, std::string_view Source) : FText(Text), FSource(Source) {}

    [[noreturn]] void Fail(int Line, const std::string& Message) const
    {
        throw ELayoutError(std::string(FSource) + ", line " + std::to_string(Line) + ": " + Message);
    }

    // The first character decides the kind of token. At the end of the text the position no longer
    // moves, so further calls return End again.
    TToken Next()
    {
        SkipSpaceAndComments();
        TToken Token;
        Token.Line = FLine;
        if (FPos >= FText.size())
            return Token;
        char C = FText[FPos];
        if (IsIdentStart(C)) {
            Token.Kind = TToken::TKind::Identifier;
            // Dots stay in the identifier, so Font.Height arrives as one token and Assign splits
            // it later.
            while (FPos < FText.size() && (IsIdentChar(FText[FPos]) || FText[FPos] == '.'))
                Token.Text += FText[FPos++];
            return Token;
        }
        if (IsAsciiDigit(C) || C == '-' || C == '$')
            return Number(Token);
        if (C == '\'')
            return String(Token);
        if (std::string_view("=:[](),").find(C) != std::string_view::npos) {
            Token.Kind = TToken::TKind::Symbol;
            Token.Text = std::string(1, C);
            ++FPos;
            return Token;
        }
        Fail(FLine, std::string("unexpected character '") + C + "'");
    }

private:
    void SkipSpaceAndComments()
    {
        while (FPos < FText.size()) {
            char C = FText[FPos];
            // Tested before isspace, which also accepts a line break and would pass it uncounted.
            if (C == '\n') {
                ++FLine;
                ++FPos;
            } else if (std::isspace((unsigned char)C)) {
                ++FPos;
            } else if (C == '/' && FPos + 1 < FText.size() && FText[FPos + 1] == '/') {
                // Stops in front of the line break, so that the outer loop counts it.
                while (FPos < FText.size() && FText[FPos] != '\n')
                    ++FPos;
            } else {
                return;
            }
        }
    }

    // The sign stands before the base mark: -$10 gives -16, while $-10 has no digits after the
    // mark and is malformed.
    TToken Number(TToken& Token)
    {
        bool Negative = false;
        if (FText[FPos] == '-') {
            Negative = true;
            ++FPos;
        }
        int Base = 10;
        if (FPos < FText.size() && FText[FPos] == '$') {
            Base = 16;
            ++FPos;
        }
        std::string Digits;
        // Hex digits are gathered in either base, so 12ab is one malformed number and not 12
        // followed by a name.
        while (FPos < FText.size() && std::isxdigit((unsigned char)FText[FPos]))
            Digits += FText[FPos++];
        if (Digits.empty() || (Base == 10 && Digits.find_first_not_of("0123456789") != std::string::npos))
            Fail(Token.Line, "malformed number");
        // Sixteen hex digits just fill 64 bits and sixteen decimal digits need fewer, so stoull
        // cannot overflow below. Leading zeros count towards the limit.
        if (Digits.size() > 16)
            Fail(Token.Line, "number out of range");
        std::uint64_t Value = std::stoull(Digits, nullptr, Base);
        // One limit serves both signs, so the negation cannot overflow; the lowest number accepted
        // is -INT64_MAX.
        if (Value > std::uint64_t(INT64_MAX))
            Fail(Token.Line, "number out of range");
        Token.Kind = TToken::TKind::Integer;
        Token.Integer = Negative ? -std::int64_t(Value) : std::int64_t(Value);
        return Token;
    }

    TToken String(TToken& Token)
    {
        Token.Kind = TToken::TKind::String;
        ++FPos;
        for (;;) {
            if (FPos >= FText.size() || FText[FPos] == '\n')
                Fail(Token.Line, "unterminated string");
            char C = FText[FPos++];
            if (C == '\'') {
                // A doubled quote is one literal quote: 'it''s' reads as it's. A quote followed by
                // anything else closes the string, so '' on its own is empty.
                if (FPos < FText.size() && FText[FPos] == '\'') {
                    Token.Text += '\'';
                    ++FPos;
                    continue;
                }
                return Token;
            }
            Token.Text += C;
        }
    }

    std::string_view FText;
    std::string_view FSource;
    std::size_t FPos{0};
    int FLine{1};
};

// Serves one layout: the fixups and the list of loaded components build up during Read and are not
// reset. It also acts as the context that property write functions call back into.
class TLayoutReader : public TReadContext {
public:
    static constexpr int MaxNesting = 32;

    TLayoutReader(TComponent* Root, std::string_view Text, std::string_view Source)
        : FRoot(Root), FTokens(Text, Source)
    {
        // If two entries share a name, emplace keeps the first.
        for (TMethodEntry& Entry : Root->PublishedMethods())
            FMethods.emplace(Entry.Name, std::move(Entry.Event));
    }

    void Read()
    {
        Advance();
        ReadObject(nullptr);
        if (FToken.Kind != TToken::TKind::End)
            Fail("text after the end of the root object");
        // A reference may name a component that stands later in the text, so nothing is bound
        // until all of them exist. Loaded runs after both binding steps and can rely on references
        // and fields being set.
        BindReferences();
        BindFields();
        for (TComponent* Component : FLoaded)
            Component->Loaded();
        FRoot->LayoutFinished();
    }

    void AddFixup(const std::string& Name, std::function<void(TComponent*)> Apply) override
    {
        // The write function passes no line, so the one ReadProperty noted is stored for errors
        // that show up only in BindReferences.
        FFixups.push_back({Name, std::move(Apply), FValueLine});
    }

    // Names must match exactly, case included. The pointer refers into FMethods and is good only
    // while the reader lives; null means the root publishes no such method.
    const std::any* FindMethod(const std::string& Name) override
    {
        auto It = FMethods.find(Name);
        return It == FMethods.end() ? nullptr : &It->second;
    }

    std::span<const std::uint8_t> Resource(const std::string& Name) override
    {
        // Raised as EPropertyError so that ReadProperty can add the property path and the line.
        if (!HasResource(Name))
            throw EPropertyError("no embedded file named '" + Name + "'");
        return FindResource(Name);
    }

private:
    struct TFixup {
        std::string Name;
        std::function<void(TComponent*)> Apply;
        int Line;
    };

    [[noreturn]] void Fail(const std::string& Message) const { FTokens.Fail(FToken.Line, Message); }
    void Advance() { FToken = FTokens.Next(); }
    bool IsSymbol(char C) const { return FToken.Kind == TToken::TKind::Symbol && FToken.Text[0] == C; }
    bool IsWord(std::string_view Word) const
    {
        return FToken.Kind == TToken::TKind::Identifier && FToken.Text == Word;
    }
    void Expect(char C, const std::string& Context)
    {
        if (!IsSymbol(C))
            Fail(std::string("expected '") + C + "' " + Context);
        Advance();
    }
    std::string ExpectIdentifier(const std::string& What)
    {
        if (FToken.Kind != TToken::TKind::Identifier)
            Fail("expected " + What);
        std::string Text = FToken.Text;
        Advance();
        return Text;
    }

    // Expects the current token to be 'object' and leaves the one after the matching 'end'
    // current. The root has depth 0, so 32 levels may stand below it.
    void ReadObject(TComponent* Parent, int Depth = 0)
    {
        if (!IsWord("object"))
            Fail("expected 'object'");
        // Kept because a missing 'end' is noticed only at the end of the text, where the current
        // line would not tell which object was left open.
        const int Line = FToken.Line;
        // Windows nest a few levels deep; a runaway nesting is a damaged layout, not a design.
        if (Depth > MaxNesting)
            Fail("objects nested more than " + std::to_string(MaxNesting) + " deep");
        Advance();
        std::string Name = ExpectIdentifier("a component name after 'object'");
        Expect(':', "after the component name");
        std::string ClassName = ExpectIdentifier("a class name");
        TComponent* Component =
            Parent == nullptr ? BindRoot(Line, Name, ClassName) : Create(Line, Name, ClassName, Parent);
        for (;;) {
            if (FToken.Kind == TToken::TKind::End)
                FTokens.Fail(Line, "object " + Name + " has no 'end'");
            if (IsWord("end")) {
                Advance();
                return;
            }
            if (IsWord("object"))
                ReadObject(Component, Depth + 1);
            else
                ReadProperty(Component);
        }
    }

    // The root already exists, so its block only names it and is checked against its class. Being
    // first in FLoaded, it gets its Loaded call before its components.
    TComponent* BindRoot(int Line, const std::string& Name, const std::string& ClassName)
    {
        if (ClassName != FRoot->ClassName())
            FTokens.Fail(Line, "the layout is for " + ClassName + ", not for " + std::string(FRoot->ClassName()));
        SetName(Line, FRoot, Name);
        FRoot->SetLoading(true);
        FLoaded.push_back(FRoot);
        return FRoot;
    }

    TComponent* Create(int Line, const std::string& Name, const std::string& ClassName, TComponent* Parent)
    {
        auto It = Registry().find(ClassName);
        if (It == Registry().end())
            FTokens.Fail(Line, "unknown class '" + ClassName + "'");
        // Checked before the factory runs, so a duplicate name creates nothing.
        if (FRoot->FindComponent(Name) != nullptr)
            FTokens.Fail(Line, "a component named " + Name + " already exists");
        TComponent* Component = It->second(FRoot);
        // Set before the name, the parent and the properties, so the component is already marked
        // as loading when they arrive.
        Component->SetLoading(true);
        FLoaded.push_back(Component);
        SetName(Line, Component, Name);
        Component->SetParentComponent(Parent);
        return Component;
    }

    void SetName(int Line, TComponent* Component, const std::string& Name)
    {
        try {
            Component->SetName(Name);
        } catch (const EComponentError& Error) {
            FTokens.Fail(Line, Error.Message());
        }
    }

    void ReadProperty(TComponent* Component)
    {
        const int Line = FToken.Line;
        std::string Path = ExpectIdentifier("a property name, 'object' or 'end'");
        Expect('=', "after property " + Path);
        TLayoutValue Value = ReadValue();
        Value.Line = Line;
        // Must be set before Assign, since the write function may call AddFixup, which reads it.
        FValueLine = Line;
        try {
            Assign(Component, Path, Value);
        } catch (const EPropertyError& Error) {
            FTokens.Fail(Line, Path + ": " + Error.Message());
        } catch (const ELayoutError&) {
            // This error already names its source and line; the general handler below would wrap
            // it a second time.
            throw;
        } catch (const Exception& Error) {
            FTokens.Fail(Line, Path + ": " + Error.Message());
        }
    }

    // Walks the path one dot at a time. For Font.Height the first pass finds Font and moves Object
    // to its sub-object, and the second finds Height there and writes it. Only the last name is
    // written; the earlier ones must have a SubObject.
    void Assign(TPersistent* Object, const std::string& Path, const TLayoutValue& Value)
    {
        std::size_t Start = 0;
        for (;;) {
            std::size_t Dot = Path.find('.', Start);
            std::string Name = Path.substr(Start, Dot == std::string::npos ? std::string::npos : Dot - Start);
            const TPropInfo* Info = Object->PublishedProperties().Find(Name);
            if (Info == nullptr)
                throw EPropertyError("unknown property of " + std::string(Object->ClassName()));
            if (Dot == std::string::npos) {
                if (!Info->Write)
                    throw EPropertyError("cannot be given a value; set its properties (" + Name + ".X = ...)");
                Info->Write(Object, Value, *this);
                return;
            }
            if (!Info->SubObject)
                throw EPropertyError(Name + " has no properties of its own");
            Object = Info->SubObject(Object);
            Start = Dot + 1;
        }
    }

    TLayoutValue ReadValue()
    {
        TLayoutValue Value;
        switch (FToken.Kind) {
        case TToken::TKind::Integer:
            Value.Kind = TLayoutValue::TKind::Integer;
            Value.Integer = FToken.Integer;
            Advance();
            return Value;
        case TToken::TKind::String:
            Value.Kind = TLayoutValue::TKind::String;
            Value.Text = FToken.Text;
            Advance();
            return Value;
        case TToken::TKind::Identifier:
            // This word is reserved in value position: it must be followed by a quoted name in
            // parentheses and cannot be a plain identifier value.
            if (FToken.Text == "resource") {
                Advance();
                Expect('(', "after 'resource'");
                if (FToken.Kind != TToken::TKind::String)
                    Fail("expected a quoted file name in resource(...)");
                Value.Kind = TLayoutValue::TKind::Resource;
                Value.Text = FToken.Text;
                Advance();
                Expect(')', "after the resource name");
                return Value;
            }
            Value.Kind = TLayoutValue::TKind::Identifier;
            Value.Text = FToken.Text;
            Advance();
            return Value;
        case TToken::TKind::Symbol:
            if (IsSymbol('['))
                return ReadSet();
            if (IsSymbol('('))
                return ReadList();
            break;
        case TToken::TKind::End: break;
        }
        Fail("expected a value");
    }

    // Members are kept as names, since only the property knows their numbers. [] gives no items,
    // and a comma may stand before the closing bracket.
    TLayoutValue ReadSet()
    {
        TLayoutValue Value;
        Value.Kind = TLayoutValue::TKind::Set;
        Advance();
        while (!IsSymbol(']')) {
            Value.Items.push_back(ExpectIdentifier("a set member or ']'"));
            if (IsSymbol(','))
                Advance();
            else if (!IsSymbol(']'))
                Fail("expected ',' or ']' in a set");
        }
        Advance();
        return Value;
    }

    // Lines follow one another without commas, and each must be a quoted string.
    TLayoutValue ReadList()
    {
        TLayoutValue Value;
        Value.Kind = TLayoutValue::TKind::StringList;
        Advance();
        while (!IsSymbol(')')) {
            if (FToken.Kind != TToken::TKind::String)
                Fail("expected a quoted line or ')' in a list");
            Value.Items.push_back(FToken.Text);
            Advance();
        }
        Advance();
        return Value;
    }

    TComponent* Lookup(const std::string& Name) const
    {
        if (Name == FRoot->Name())
            return FRoot;
        return FRoot->FindComponent(Name);
    }

    // Runs when the current token is already End, so errors use the line stored with each fixup.
    void BindReferences()
    {
        for (TFixup& Fixup : FFixups) {
            TComponent* Target = Lookup(Fixup.Name);
            if (Target == nullptr)
                FTokens.Fail(Fixup.Line, "no component named '" + Fixup.Name + "'");
            try {
                Fixup.Apply(Target);
            } catch (const Exception& Error) {
                FTokens.Fail(Fixup.Line, Error.Message());
            }
        }
    }

    // Each field the root publishes must have a component of its name. No single layout line is to
    // blame for a missing one, so errors give the line where the text ended.
    void BindFields()
    {
        for (const TFieldEntry& Field : FRoot->PublishedFields()) {
            TComponent* Target = FRoot->FindComponent(Field.Name);
            if (Target == nullptr)
                FTokens.Fail(FToken.Line, "the form declares " + Field.Name + " but the layout has no such component");
            try {
                Field.Bind(Target);
            } catch (const EInvalidCast&) {
                FTokens.Fail(FToken.Line, "component " + Field.Name + " is a " + std::string(Target->ClassName()) +
                                              ", not what the form declares");
            }
        }
    }

    TComponent* FRoot;
    TTokenizer FTokens;
    TToken FToken;
    int FValueLine{0};
    std::map<std::string, std::any> FMethods;
    std::vector<TFixup> FFixups;
    std::vector<TComponent*> FLoaded;
};

}  // namespace

// The name is copied into the map. Registering a class name again replaces its factory.
void RegisterComponentClass(std::string_view ClassName, TComponentFactory Factory)
{
    Registry()[std::string(ClassName)] = Factory;
}

void ReadLayout(TComponent* Root, std::string_view Text, std::string_view SourceName)
{
    TLayoutReader(Root, Text, SourceName).Read();
}

// The bytes are read in place without a copy, and the resource name serves as the source in error
// messages.
void ReadLayoutResource(TComponent* Root, const std::string& ResourceName)
{
    std::span<const std::uint8_t> Data = FindResource(ResourceName);
    ReadLayout(Root, std::string_view(reinterpret_cast<const char*>(Data.data()), Data.size()), ResourceName);
}
