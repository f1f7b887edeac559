// RichText.cpp: the rich-text reader. A tokenizer cuts the source into braces, control words,
// control symbols and bytes; the reader keeps an explicit stack of group states, decodes bytes
// through the document's code page and builds the document. Destinations it does not show are
// skipped by counting braces, not by recursion.
#include "platform/core/RichText.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/core/CodePages.h"
#include "platform/core/Identifiers.h"

namespace {

// The code page of a document that declares none (\ansi).
constexpr int DefaultCodePage = 1252;
// Numeric parameters saturate here while they are read, so no digit string can overflow.
constexpr std::int64_t MaxParameter = 0x7FFFFFFF;
constexpr int DefaultHalfPoints = 24;
// 819 pt, the largest size word processors accept.
constexpr int MaxHalfPoints = 1638;
// The desktop's own limit for a face name; it also keeps every run's copy of the name small.
constexpr std::size_t MaxFontNameBytes = 31;
constexpr char32_t ReplacementCharacter = 0xFFFD;

void AppendUtf8(std::string& Text, char32_t Code)
{
    if (Code < 0x80) {
        Text += char(Code);
    } else if (Code < 0x800) {
        Text += char(0xC0 | (Code >> 6));
        Text += char(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Text += char(0xE0 | (Code >> 12));
        Text += char(0x80 | ((Code >> 6) & 0x3F));
        Text += char(0x80 | (Code & 0x3F));
    } else {
        Text += char(0xF0 | (Code >> 18));
        Text += char(0x80 | ((Code >> 12) & 0x3F));
        Text += char(0x80 | ((Code >> 6) & 0x3F));
        Text += char(0x80 | (Code & 0x3F));
    }
}

int HexValue(char C)
{
    if (IsAsciiDigit(C))
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

struct TToken {
    enum class TKind { End, GroupOpen, GroupClose, Word, Symbol, Byte };
    TKind Kind{TKind::End};
    std::string_view Word;
    bool HasParameter{false};
    std::int32_t Parameter{0};
    // The symbol after a backslash, or a byte of the text (written out or as \'hh), still in
    // the document's code page.
    char32_t Char{0};

    static TToken Of(TKind Kind)
    {
        TToken Token;
        Token.Kind = Kind;
        return Token;
    }
};

// Cuts the source into tokens. Line ends are not text in this format and vanish here; the data
// of \binN is passed over here too, so that its bytes are never read as braces.
class TTokenizer {
public:
    explicit TTokenizer(std::string_view Source) : FSource(Source) {}

    TToken Next()
    {
        while (FPos < FSource.size()) {
            const char C = FSource[FPos++];
            switch (C) {
            case '{': return TToken::Of(TToken::TKind::GroupOpen);
            case '}': return TToken::Of(TToken::TKind::GroupClose);
            case '\r':
            case '\n': continue;
            case '\\': return Escape();
            default: return Byte((unsigned char)C);
            }
        }
        return {};
    }

private:
    static TToken Byte(unsigned char Value)
    {
        TToken Token = TToken::Of(TToken::TKind::Byte);
        Token.Char = Value;
        return Token;
    }

    static TToken Symbol(char32_t C)
    {
        TToken Token = TToken::Of(TToken::TKind::Symbol);
        Token.Char = C;
        return Token;
    }

    TToken Escape()
    {
        if (FPos >= FSource.size())
            return {};
        const char C = FSource[FPos];
        if (IsAsciiLetter(C))
            return ControlWord();
        ++FPos;
        if (C == '\'')
            return HexCharacter();
        // A backslash before a line end is a paragraph mark.
        if (C == '\r' || C == '\n') {
            TToken Token = TToken::Of(TToken::TKind::Word);
            Token.Word = "par";
            return Token;
        }
        return Symbol((unsigned char)C);
    }

    // \'hh. A broken escape (a missing or bad digit, or the end of the source) takes its one
    // good digit with it and becomes a symbol that means nothing.
    TToken HexCharacter()
    {
        const int High = FPos < FSource.size() ? HexValue(FSource[FPos]) : -1;
        if (High < 0)
            return Symbol('\'');
        ++FPos;
        const int Low = FPos < FSource.size() ? HexValue(FSource[FPos]) : -1;
        if (Low < 0)
            return Symbol('\'');
        ++FPos;
        return Byte((unsigned char)(High * 16 + Low));
    }

    TToken ControlWord()
    {
        TToken Token = TToken::Of(TToken::TKind::Word);
        const std::size_t Start = FPos;
        while (FPos < FSource.size() && IsAsciiLetter(FSource[FPos]))
            ++FPos;
        Token.Word = FSource.substr(Start, FPos - Start);
        const bool Negative =
            FPos + 1 < FSource.size() && FSource[FPos] == '-' && IsAsciiDigit(FSource[FPos + 1]);
        if (Negative)
            ++FPos;
        std::int64_t Value = 0;
        while (FPos < FSource.size() && IsAsciiDigit(FSource[FPos])) {
            Token.HasParameter = true;
            Value = std::min(MaxParameter, Value * 10 + (FSource[FPos++] - '0'));
        }
        Token.Parameter = std::int32_t(Negative ? -Value : Value);
        if (FPos < FSource.size() && FSource[FPos] == ' ')
            ++FPos;
        if (Token.Word == "bin" && Token.Parameter > 0)
            FPos += std::min<std::size_t>(std::size_t(Token.Parameter), FSource.size() - FPos);
        return Token;
    }

    std::string_view FSource;
    std::size_t FPos{0};
};

enum class TWord {
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    FontSize,
    ColorIndex,
    Font,
    DefaultFont,
    Plain,
    Hidden,
    Paragraph,
    Cell,
    Row,
    Character,
    Unicode,
    UnicodeSkip,
    FontTable,
    ColorTable,
    Red,
    Green,
    Blue,
    CodePage,
    Object,
    ObjectResult,
    SkippedDestination,
};

struct TWordInfo {
    TWord Kind;
    char32_t Char{0};
};

// The control words this reader acts on; every other word is ignored. \pard is among the
// ignored ones on purpose: the model keeps no paragraph format for it to reset. So are the
// table's definitions (\trowd, \cellx ...): the model has no tables, and a row is read as a
// paragraph whose cells a tab separates.
const TWordInfo* FindWord(std::string_view Word)
{
    static const std::unordered_map<std::string_view, TWordInfo> Words = {
        {"b", {TWord::Bold}},
        {"i", {TWord::Italic}},
        {"ul", {TWord::Underline}},
        {"ulnone", {TWord::UnderlineNone}},
        {"fs", {TWord::FontSize}},
        {"cf", {TWord::ColorIndex}},
        {"f", {TWord::Font}},
        {"deff", {TWord::DefaultFont}},
        {"plain", {TWord::Plain}},
        {"v", {TWord::Hidden}},
        {"par", {TWord::Paragraph}},
        {"page", {TWord::Paragraph}},  // the model has no pages; what follows starts anew
        {"cell", {TWord::Cell}},
        {"row", {TWord::Row}},
        {"line", {TWord::Character, U'\n'}},
        {"tab", {TWord::Character, U'\t'}},
        {"emdash", {TWord::Character, 0x2014}},
        {"endash", {TWord::Character, 0x2013}},
        {"bullet", {TWord::Character, 0x2022}},
        {"lquote", {TWord::Character, 0x2018}},
        {"rquote", {TWord::Character, 0x2019}},
        {"ldblquote", {TWord::Character, 0x201C}},
        {"rdblquote", {TWord::Character, 0x201D}},
        {"u", {TWord::Unicode}},
        {"uc", {TWord::UnicodeSkip}},
        {"fonttbl", {TWord::FontTable}},
        {"colortbl", {TWord::ColorTable}},
        {"red", {TWord::Red}},
        {"green", {TWord::Green}},
        {"blue", {TWord::Blue}},
        {"ansicpg", {TWord::CodePage}},
        {"object", {TWord::Object}},
        {"result", {TWord::ObjectResult}},
        {"info", {TWord::SkippedDestination}},
        {"stylesheet", {TWord::SkippedDestination}},
        {"pict", {TWord::SkippedDestination}},
        {"header", {TWord::SkippedDestination}},
        {"headerl", {TWord::SkippedDestination}},
        {"headerr", {TWord::SkippedDestination}},
        {"headerf", {TWord::SkippedDestination}},
        {"footer", {TWord::SkippedDestination}},
        {"footerl", {TWord::SkippedDestination}},
        {"footerr", {TWord::SkippedDestination}},
        {"footerf", {TWord::SkippedDestination}},
        {"footnote", {TWord::SkippedDestination}},
        {"fldinst", {TWord::SkippedDestination}},
        {"filetbl", {TWord::SkippedDestination}},
        {"listtable", {TWord::SkippedDestination}},
        {"listoverridetable", {TWord::SkippedDestination}},
        {"revtbl", {TWord::SkippedDestination}},
        {"rsidtbl", {TWord::SkippedDestination}},
    };
    auto It = Words.find(Word);
    return It == Words.end() ? nullptr : &It->second;
}

// Unshown: an object's own data, whose text is not shown; its \result is shown in its place.
enum class TDestination : std::uint8_t { Text, FontTable, ColorTable, Unshown };

// What a group saves on '{' and gets back on '}'.
struct TGroupState {
    TDestination Destination{TDestination::Text};
    bool Hidden{false};  // \v: text that is there but not shown
    bool Bold{false};
    bool Italic{false};
    bool Underline{false};
    int HalfPoints{DefaultHalfPoints};
    int ColorIndex{-1};  // none: the default colour
    int FontNumber{-1};  // none: the default font (\deff)
    int UnicodeSkip{1};  // \uc: fallback characters that follow each \u
    friend bool operator==(const TGroupState&, const TGroupState&) = default;
};

// The saved states of the open groups. Neighbouring groups that saved the same state share one
// entry, so the stack grows only by a state changed in between (a control word read), never
// faster than the input, and every group, however deep, gets its own state back.
class TGroupStack {
public:
    void Push(const TGroupState& State)
    {
        if (!FEntries.empty() && FEntries.back().State == State)
            ++FEntries.back().Groups;
        else
            FEntries.push_back({State, 1});
    }

    // The state saved by the innermost open group, which is closed; there must be one.
    TGroupState Pop()
    {
        const TGroupState State = FEntries.back().State;
        if (--FEntries.back().Groups == 0)
            FEntries.pop_back();
        return State;
    }

    bool Empty() const { return FEntries.empty(); }

private:
    struct TEntry {
        TGroupState State;
        std::size_t Groups;
    };
    std::vector<TEntry> FEntries;
};

class TReader {
public:
    explicit TReader(std::string_view Source) : FTokens(Source) {}

    // Reading ends with the source or with the brace that closes the document's group: what
    // follows that brace is no part of the document.
    TRichDocument Read()
    {
        for (TToken Token = FTokens.Next(); Token.Kind != TToken::TKind::End && !FDocumentClosed;
             Token = FTokens.Next()) {
            const bool Brace = Token.Kind == TToken::TKind::GroupOpen || Token.Kind == TToken::TKind::GroupClose;
            // The fallback after \u ends early at a brace; anything else counts as one character.
            if (Brace) {
                FFallbackLeft = 0;
            } else if (FFallbackLeft > 0) {
                --FFallbackLeft;
                continue;
            }
            switch (Token.Kind) {
            case TToken::TKind::GroupOpen: OpenGroup(); break;
            case TToken::TKind::GroupClose: CloseGroup(); break;
            case TToken::TKind::Word: ControlWord(Token); break;
            case TToken::TKind::Symbol: ControlSymbol(Token.Char); break;
            case TToken::TKind::Byte: Decoded(FromCodePage(Token.Char)); break;
            case TToken::TKind::End: break;
            }
        }
        FlushSurrogate();
        return std::move(FDocument);
    }

private:
    void OpenGroup() { FStack.Push(FState); }

    // A '}' without its '{' is ignored.
    void CloseGroup()
    {
        if (FStack.Empty())
            return;
        FState = FStack.Pop();
        FFormatStale = true;
        FDocumentClosed = FStack.Empty();
    }

    // Passes over the rest of the current group, nested groups included, and closes it.
    void SkipGroup()
    {
        std::size_t Depth = 0;
        for (TToken Token = FTokens.Next(); Token.Kind != TToken::TKind::End; Token = FTokens.Next()) {
            if (Token.Kind == TToken::TKind::GroupOpen) {
                ++Depth;
            } else if (Token.Kind == TToken::TKind::GroupClose) {
                if (Depth == 0) {
                    CloseGroup();
                    return;
                }
                --Depth;
            }
        }
    }

    void ControlSymbol(char32_t Symbol)
    {
        switch (Symbol) {
        case '\\':
        case '{':
        case '}': Character(Symbol); break;
        case '~': Character(0x00A0); break;  // no-break space
        case '-': Character(0x00AD); break;  // optional hyphen
        case '_': Character(0x2011); break;  // no-break hyphen
        case '*': SkipGroup(); break;        // a destination this reader need not know
        default: break;
        }
    }

    void ControlWord(const TToken& Token)
    {
        const TWordInfo* Info = FindWord(Token.Word);
        if (Info == nullptr)
            return;
        const bool On = !Token.HasParameter || Token.Parameter != 0;
        const int Value = Token.Parameter;
        switch (Info->Kind) {
        case TWord::Bold: FState.Bold = On; break;
        case TWord::Italic: FState.Italic = On; break;
        case TWord::Underline: FState.Underline = On; break;
        case TWord::UnderlineNone: FState.Underline = false; break;
        // A size of zero or less, or none, is the default size.
        case TWord::FontSize: FState.HalfPoints = Value > 0 ? std::min(Value, MaxHalfPoints) : DefaultHalfPoints; break;
        case TWord::ColorIndex: FState.ColorIndex = Value; break;
        case TWord::Font: Font(Value); break;
        case TWord::DefaultFont: FDefaultFont = Value; break;
        case TWord::Plain: Plain(); break;
        case TWord::Hidden: FState.Hidden = On; break;
        case TWord::Paragraph: BreakParagraph(); break;
        case TWord::Cell: EndCell(); break;
        case TWord::Row: EndRow(); break;
        case TWord::Character: Character(Info->Char); break;
        case TWord::Unicode:
            if (Token.HasParameter)
                Unicode(Value);
            break;
        case TWord::UnicodeSkip: FState.UnicodeSkip = Token.HasParameter ? std::max(0, Value) : 1; break;
        case TWord::FontTable:
            FState.Destination = TDestination::FontTable;
            FFontName.clear();
            break;
        case TWord::ColorTable:
            FState.Destination = TDestination::ColorTable;
            FColorEntry = {};
            break;
        case TWord::Red: ColorComponent(FColorEntry.Red, Value); break;
        case TWord::Green: ColorComponent(FColorEntry.Green, Value); break;
        case TWord::Blue: ColorComponent(FColorEntry.Blue, Value); break;
        case TWord::CodePage:
            if (Token.HasParameter)
                FHighHalf = CodePageHighHalf(Value);
            break;
        case TWord::Object: FState.Destination = TDestination::Unshown; break;
        // The object's result is what a reader that cannot show the object shows instead.
        case TWord::ObjectResult:
            if (FState.Destination == TDestination::Unshown)
                FState.Destination = TDestination::Text;
            break;
        case TWord::SkippedDestination: SkipGroup(); break;
        }
        FFormatStale = true;
    }

    void Plain()
    {
        const TGroupState Defaults;
        FState.Hidden = Defaults.Hidden;
        FState.Bold = Defaults.Bold;
        FState.Italic = Defaults.Italic;
        FState.Underline = Defaults.Underline;
        FState.HalfPoints = Defaults.HalfPoints;
        FState.ColorIndex = Defaults.ColorIndex;
        FState.FontNumber = Defaults.FontNumber;
    }

    // In the font table \f starts an entry; elsewhere it chooses the font of the text.
    void Font(int Number)
    {
        if (FState.Destination == TDestination::FontTable) {
            FFontNumber = Number;
            FFontName.clear();
        } else {
            FState.FontNumber = Number;
        }
    }

    // A byte of the text in the document's code page. Where the page has no table here, a byte
    // beyond ASCII cannot be told and is the replacement character.
    char32_t FromCodePage(char32_t Byte) const
    {
        if (Byte < 0x80)
            return Byte;
        return FHighHalf != nullptr ? FHighHalf[Byte - 0x80] : ReplacementCharacter;
    }

    void ColorComponent(int& Component, int Value)
    {
        if (FState.Destination != TDestination::ColorTable)
            return;
        Component = std::clamp(Value, 0, 255);
        FColorEntry.Given = true;
    }

    // \uN: a signed 16-bit value, or a code point written out; a pair of surrogates is joined.
    void Unicode(int Value)
    {
        char32_t Code = ReplacementCharacter;
        if (Value >= -0x8000 && Value < 0)
            Code = char32_t(Value + 0x10000);
        else if (Value >= 0 && Value <= 0x10FFFF)
            Code = char32_t(Value);
        FFallbackLeft = FState.UnicodeSkip;
        if (Code >= 0xDC00 && Code <= 0xDFFF && FHighSurrogate != 0) {
            Code = 0x10000 + ((FHighSurrogate - 0xD800) << 10) + (Code - 0xDC00);
            FHighSurrogate = 0;
        } else if (Code >= 0xD800 && Code <= 0xDBFF) {
            FlushSurrogate();
            FHighSurrogate = Code;
            return;
        } else if (Code >= 0xD800 && Code <= 0xDFFF) {
            Code = ReplacementCharacter;
        }
        Decoded(Code);
    }

    // A high surrogate whose partner never came.
    void FlushSurrogate()
    {
        if (FHighSurrogate == 0)
            return;
        FHighSurrogate = 0;
        Character(ReplacementCharacter);
    }

    // A character taken from the text or an escape. Control characters other than the tab are
    // not text a box shows, and a line end inside a run would break the paragraph structure;
    // the Unicode line and paragraph separators are line breaks. Noncharacters are not for
    // interchange (text widgets use some of them as frame marks) and become the replacement.
    void Decoded(char32_t Code)
    {
        if ((Code < 0x20 && Code != '\t') || (Code >= 0x7F && Code < 0xA0))
            return;
        if (Code == 0x2028 || Code == 0x2029)
            Code = '\n';
        else if ((Code >= 0xFDD0 && Code <= 0xFDEF) || (Code & 0xFFFE) == 0xFFFE)
            Code = ReplacementCharacter;
        Character(Code);
    }

    void Character(char32_t Code)
    {
        FlushSurrogate();
        switch (FState.Destination) {
        case TDestination::Text: Show(Code); break;
        case TDestination::FontTable: FontTableCharacter(Code); break;
        case TDestination::ColorTable: ColorTableCharacter(Code); break;
        case TDestination::Unshown: break;
        }
    }

    void FontTableCharacter(char32_t Code)
    {
        if (Code == ';') {
            const std::size_t First = FFontName.find_first_not_of(' ');
            const std::size_t Last = FFontName.find_last_not_of(' ');
            FFonts[FFontNumber] = First == std::string::npos ? std::string()
                                                             : FFontName.substr(First, Last - First + 1);
            FFontName.clear();
            FFormatStale = true;
            return;
        }
        std::string Encoded;
        AppendUtf8(Encoded, Code);
        if (FFontName.size() + Encoded.size() <= MaxFontNameBytes)
            FFontName += Encoded;
    }

    // An entry without components is the default colour.
    void ColorTableCharacter(char32_t Code)
    {
        if (Code != ';')
            return;
        FColors.push_back(FColorEntry.Given ? RGB(FColorEntry.Red, FColorEntry.Green, FColorEntry.Blue) : clWindowText);
        FColorEntry = {};
        FFormatStale = true;
    }

    void BreakParagraph()
    {
        if (FState.Destination != TDestination::Text)
            return;
        FlushSurrogate();
        FDocument.Paragraphs.emplace_back();
        FRunOpen = false;
        FCellsEnded = 0;
    }

    // The tab that separates a cell from the next is written when the next cell's text comes,
    // so that the last cell of a row leaves none behind.
    void EndCell()
    {
        if (FState.Destination == TDestination::Text)
            ++FCellsEnded;
    }

    // A row of n cells, the last ones empty or not, has n - 1 separators and ends its paragraph.
    void EndRow()
    {
        if (FState.Destination != TDestination::Text)
            return;
        if (FCellsEnded > 0)
            --FCellsEnded;
        AppendCellSeparators();
        BreakParagraph();
    }

    void AppendCellSeparators()
    {
        for (; FCellsEnded > 0; --FCellsEnded)
            Append('\t');
    }

    // A character of the text, unless it is hidden.
    void Show(char32_t Code)
    {
        if (FState.Hidden)
            return;
        AppendCellSeparators();
        Append(Code);
    }

    void Append(char32_t Code)
    {
        if (FFormatStale) {
            FFormat = CurrentFormat();
            FFormatStale = false;
            FRunOpen = false;
        }
        std::vector<TRichRun>& Runs = FDocument.Paragraphs.back().Runs;
        if (!FRunOpen) {
            if (Runs.empty() || Runs.back().Format != FFormat)
                Runs.push_back({{}, FFormat});
            FRunOpen = true;
        }
        AppendUtf8(Runs.back().Text, Code);
    }

    TRichFormat CurrentFormat() const
    {
        TRichFormat Format;
        Format.Bold = FState.Bold;
        Format.Italic = FState.Italic;
        Format.Underline = FState.Underline;
        Format.HalfPoints = FState.HalfPoints;
        if (FState.ColorIndex >= 0 && std::size_t(FState.ColorIndex) < FColors.size())
            Format.Color = FColors[std::size_t(FState.ColorIndex)];
        auto Found = FFonts.find(FState.FontNumber < 0 ? FDefaultFont : FState.FontNumber);
        if (Found == FFonts.end())
            Found = FFonts.find(FDefaultFont);
        if (Found != FFonts.end())
            Format.FontName = Found->second;
        return Format;
    }

    TTokenizer FTokens;
    TRichDocument FDocument;

    TGroupState FState;
    TGroupStack FStack;
    bool FDocumentClosed{false};
    int FFallbackLeft{0};
    const char16_t* FHighHalf{CodePageHighHalf(DefaultCodePage)};
    // Cells ended (\cell) in the current row whose separators are not written yet.
    std::size_t FCellsEnded{0};
    char32_t FHighSurrogate{0};

    int FDefaultFont{0};
    std::unordered_map<int, std::string> FFonts;
    int FFontNumber{0};
    std::string FFontName;
    struct {
        int Red{0};
        int Green{0};
        int Blue{0};
        bool Given{false};
    } FColorEntry;
    std::vector<TColor> FColors;

    TRichFormat FFormat;
    bool FFormatStale{true};
    // Whether the last run of the current paragraph is known to have FFormat.
    bool FRunOpen{false};
};

}  // namespace

TRichDocument ParseRichText(std::string_view Source)
{
    return TReader(Source).Read();
}

std::string PlainText(const TRichDocument& Document)
{
    std::string Text;
    for (std::size_t Index = 0; Index < Document.Paragraphs.size(); ++Index) {
        if (Index > 0)
            Text += '\n';
        for (const TRichRun& Run : Document.Paragraphs[Index].Runs)
            Text += Run.Text;
    }
    return Text;
}
