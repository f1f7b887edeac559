// StackPlanText.cpp: writing and reading the stack plan's text. The reader is strict: a block
// that does not read exactly as the program writes it, less comments and blank lines, is not
// taken for a board, since a guess at what a broken line meant would put a board at addresses
// no one gave; it is kept as it stands, and the other blocks still count.
#include "setupctrls/plan/StackPlanText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <set>

namespace {

const std::string HeadingStart = "KT settings stack plan, format ";

// The keys of a board's block, each given once, in the order they are written.
const char* const Keys[] = {"program", "ports", "interrupt", "recorded"};
constexpr std::size_t KeyCount = std::size(Keys);

// A program's name and the time of a recording are written by the programs; a person who edits
// them by hand still gets a plan that reads back, within reason.
constexpr std::size_t TextLimit = 60;

std::string HexText(std::uint32_t Value)
{
    char Digits[8];
    const auto End = std::to_chars(Digits, Digits + sizeof Digits, Value, 16).ptr;
    std::string Text(Digits, End);
    for (char& C : Text)
        C = char(std::toupper(static_cast<unsigned char>(C)));
    return Text;
}

bool ReadNumber(std::string_view Text, int Base, std::uint32_t& Value)
{
    if (Text.empty() || Text.size() > 5)
        return false;
    const auto [End, Fault] = std::from_chars(Text.data(), Text.data() + Text.size(), Value, Base);
    return Fault == std::errc() && End == Text.data() + Text.size();
}

std::string_view Trimmed(std::string_view Text)
{
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t'))
        Text.remove_prefix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t'))
        Text.remove_suffix(1);
    return Text;
}

// The code point at the start of Text and its length in bytes; false for a byte sequence that
// is not UTF-8 (overlong forms and surrogates included).
bool NextCodePoint(std::string_view Text, char32_t& Point, std::size_t& Length)
{
    const auto Lead = static_cast<unsigned char>(Text[0]);
    if (Lead < 0x80) {
        Point = Lead;
        Length = 1;
        return true;
    }
    char32_t Minimum = 0;
    if ((Lead & 0xE0) == 0xC0) {
        Length = 2, Point = Lead & 0x1F, Minimum = 0x80;
    } else if ((Lead & 0xF0) == 0xE0) {
        Length = 3, Point = Lead & 0x0F, Minimum = 0x800;
    } else if ((Lead & 0xF8) == 0xF0) {
        Length = 4, Point = Lead & 0x07, Minimum = 0x10000;
    } else {
        return false;
    }
    if (Text.size() < Length)
        return false;
    for (std::size_t Index = 1; Index < Length; ++Index) {
        const auto Next = static_cast<unsigned char>(Text[Index]);
        if ((Next & 0xC0) != 0x80)
            return false;
        Point = (Point << 6) | (Next & 0x3F);
    }
    return Point >= Minimum && Point <= 0x10FFFF && (Point < 0xD800 || Point > 0xDFFF);
}

struct TRange {
    char32_t First, Last;
};

bool InRanges(char32_t Point, std::initializer_list<TRange> Ranges)
{
    return std::any_of(Ranges.begin(), Ranges.end(),
                       [Point](const TRange& Range) { return Point >= Range.First && Point <= Range.Last; });
}

// The space characters of Unicode, which a label loses around it as it loses ordinary spaces.
bool IsSpace(char32_t Point)
{
    return InRanges(Point, {{0x20, 0x20}, {0xA0, 0xA0}, {0x1680, 0x1680}, {0x2000, 0x200A}, {0x202F, 0x202F},
                            {0x205F, 0x205F}, {0x3000, 0x3000}});
}

// Unicode's format characters ("Cf"): drawn as nothing, yet they hide text, join it or turn the
// order of what follows (U+202E), so a label that holds one is not what it looks like.
bool IsFormatCharacter(char32_t Point)
{
    return InRanges(Point, {{0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},     {0x6DD, 0x6DD},
                            {0x70F, 0x70F},     {0x890, 0x891},     {0x8E2, 0x8E2},     {0x180E, 0x180E},
                            {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
                            {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
                            {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
                            {0xE0020, 0xE007F}});
}

// What the sheet's fonts hold and a technician types: the Latin letters with their accents
// (Basic Latin to Latin Extended-B), Greek and Cyrillic, the digits, and the punctuation of
// ordinary text: dashes, quotation marks, the bullet, the ellipsis, primes and the euro sign.
// Emoji, pictographs and scripts beyond these would be drawn as empty boxes on the sheet.
bool IsDrawable(char32_t Point)
{
    return InRanges(Point, {{0x20, 0x7E}, {0xA0, 0x24F}, {0x370, 0x3FF}, {0x400, 0x4FF}, {0x2010, 0x2027},
                            {0x2030, 0x203A}, {0x20AC, 0x20AC}});
}

std::string CodeText(char32_t Point)
{
    char Text[16];
    std::snprintf(Text, sizeof Text, "U+%04X", unsigned(Point));
    return Text;
}

// Why a character cannot stand in a plan's text, the Count-th of it, in words; empty when it can.
std::string ReadableCharacterFault(char32_t Point, std::size_t Count)
{
    const std::string Where = " as character " + std::to_string(Count);
    if (Point < 0x20 || (Point >= 0x7F && Point < 0xA0))
        return "holds a control character (such as a tab or a line break)" + Where;
    if (IsFormatCharacter(Point))
        return "holds an invisible formatting character (" + CodeText(Point) + ")" + Where;
    if (IsSpace(Point) && !IsDrawable(Point))
        return "holds a space of another kind than the ordinary one (" + CodeText(Point) + ")" + Where;
    if (!IsDrawable(Point))
        return "holds a character the sheet's fonts cannot draw (" + CodeText(Point) + ")" + Where +
               "; Latin, Greek and Cyrillic letters, digits and common punctuation are drawn";
    return {};
}

// Reads one board's block, its facts one line at a time; each fault in words, or empty.
class TBlockReader {
public:
    explicit TBlockReader(std::string_view Label) { FBoard.Label = Label; }

    const TStackBoard& Board() const { return FBoard; }

    std::string Take(std::string_view Key, std::string_view Value)
    {
        std::size_t Index = 0;
        while (Index < KeyCount && Key != Keys[Index])
            ++Index;
        if (Index == KeyCount)
            return QuotedText(Key) + " is not a fact of a board; a board has " + KeyList();
        if (FSeen[Index])
            return "the board's " + std::string(Key) + " is given twice";
        FSeen[Index] = true;
        switch (Index) {
        case 0: return TakeText(Value, FBoard.Program, "program");
        case 1: return TakePorts(Value);
        case 2: return TakeInterrupt(Value);
        default: return TakeText(Value, FBoard.Recorded, "time of recording");
        }
    }

    // What the block lacks, or empty.
    std::string Missing() const
    {
        for (std::size_t Index = 0; Index < KeyCount; ++Index)
            if (!FSeen[Index])
                return "the board \"" + FBoard.Label + "\" has no " + Keys[Index] + " line";
        return {};
    }

private:
    static std::string KeyList()
    {
        std::string List;
        for (std::size_t Index = 0; Index < KeyCount; ++Index)
            List += std::string(Index == 0 ? "" : Index + 1 == KeyCount ? " and " : ", ") + Keys[Index];
        return List;
    }

    static std::string TakeText(std::string_view Value, std::string& Into, const char* What)
    {
        if (std::string Fault = PlanTextFault(Value, TextLimit); !Fault.empty())
            return std::string("the ") + What + " " + Fault;
        Into = Value;
        return {};
    }

    std::string TakePorts(std::string_view Value)
    {
        const std::size_t Dash = Value.find('-');
        std::uint32_t First = 0, Last = 0;
        if (Dash == std::string_view::npos || !ReadNumber(Value.substr(0, Dash), 16, First) ||
            !ReadNumber(Value.substr(Dash + 1), 16, Last) || First > Last || Last > 0xFFFF)
            return QuotedText(Value) + " is not a range of ports such as 300-31F (hexadecimal)";
        FBoard.First = First;
        FBoard.Last = Last;
        return {};
    }

    std::string TakeInterrupt(std::string_view Value)
    {
        std::uint32_t Irq = 0;
        if (Value == "none") {
            FBoard.Irq = 0;
            return {};
        }
        if (!ReadNumber(Value, 10, Irq) || Irq < 1 || Irq > 15)
            return QuotedText(Value) + " is not an interrupt from 1 to 15, nor none";
        FBoard.Irq = int(Irq);
        return {};
    }

    TStackBoard FBoard;
    bool FSeen[KeyCount]{};
};

}  // namespace

std::string StackPlanHeading(int Format)
{
    return HeadingStart + std::to_string(Format);
}

std::string PlanTextFault(std::string_view Text, std::size_t Limit)
{
    std::size_t Count = 0;
    for (std::size_t At = 0; At < Text.size();) {
        char32_t Point = 0;
        std::size_t Length = 0;
        if (!NextCodePoint(Text.substr(At), Point, Length))
            return "is not valid UTF-8 text";
        ++Count;
        if (std::string Fault = ReadableCharacterFault(Point, Count); !Fault.empty())
            return Fault;
        At += Length;
    }
    if (WithoutSpacesAround(Text).empty())
        return "is empty";
    if (WithoutSpacesAround(Text).size() != Text.size())
        return "begins or ends with a space";
    if (Count > Limit)
        return "is " + std::to_string(Count) + " characters long, more than the " + std::to_string(Limit) +
               " it may have";
    return {};
}

std::string RecordFault(const TStackBoard& Board)
{
    if (Board.First > Board.Last || Board.Last > 0xFFFF)
        return "its ports " + HexText(Board.First) + "-" + HexText(Board.Last) +
               " are not a range within the ports 0-FFFF (hexadecimal)";
    if (Board.Irq < 0 || Board.Irq > 15)
        return "its interrupt " + std::to_string(Board.Irq) + " is not one from 1 to 15";
    if (std::string Fault = PlanTextFault(Board.Program, TextLimit); !Fault.empty())
        return "its program " + Fault;
    if (std::string Fault = PlanTextFault(Board.Recorded, TextLimit); !Fault.empty())
        return "its time of recording " + Fault;
    return {};
}

std::string_view WithoutSpacesAround(std::string_view Text)
{
    char32_t Point = 0;
    std::size_t Length = 0;
    while (!Text.empty() && NextCodePoint(Text, Point, Length) && IsSpace(Point))
        Text.remove_prefix(Length);
    // From the end: a UTF-8 sequence starts at the last byte that is not a continuation byte.
    while (!Text.empty()) {
        std::size_t Start = Text.size() - 1;
        while (Start > 0 && (static_cast<unsigned char>(Text[Start]) & 0xC0) == 0x80)
            --Start;
        if (!NextCodePoint(Text.substr(Start), Point, Length) || Start + Length != Text.size() || !IsSpace(Point))
            break;
        Text.remove_suffix(Length);
    }
    return Text;
}

std::string QuotedText(std::string_view Text)
{
    constexpr std::size_t Shown = 80;
    std::size_t Count = 0, At = 0;
    for (; At < Text.size(); ++At)
        if ((static_cast<unsigned char>(Text[At]) & 0xC0) != 0x80 && ++Count > Shown)
            break;
    return "\"" + std::string(Text.substr(0, At)) + (At < Text.size() ? "\xE2\x80\xA6\"" : "\"");
}

std::string PlanText(const std::vector<TStackBoard>& Boards, const std::vector<TUnreadBlock>& Unread)
{
    std::string Text = StackPlanHeading() + "\n";
    Text += "# The boards planned for one computer's PC/104 stack, each recorded by its settings program.\n";
    Text += "# A board's block starts with its label in brackets; its ports are hexadecimal.\n";
    std::size_t NextUnread = 0;
    auto WriteUnreadUpTo = [&](std::size_t Place) {
        for (; NextUnread < Unread.size() && Unread[NextUnread].Place <= Place; ++NextUnread)
            Text += "\n" + Unread[NextUnread].Text;
    };
    for (std::size_t Index = 0; Index < Boards.size(); ++Index) {
        WriteUnreadUpTo(Index);
        const TStackBoard& Board = Boards[Index];
        Text += "\n[" + Board.Label + "]\n";
        Text += "program = " + Board.Program + "\n";
        Text += "ports = " + HexText(Board.First) + "-" + HexText(Board.Last) + "\n";
        Text += "interrupt = " + (Board.Irq == 0 ? std::string("none") : std::to_string(Board.Irq)) + "\n";
        Text += "recorded = " + Board.Recorded + "\n";
    }
    WriteUnreadUpTo(Boards.size());
    return Text;
}

namespace {

// Reads the blocks that follow the first line, one at a time: a block is a label line and the
// lines up to the next one, or the lines before the first label. The first fault of a block
// makes it unread; its text is kept from its first line to its last that is not blank.
class TPlanBlocks {
public:
    TPlanBlocks(std::string_view Text, TPlanText& Plan) : FText(Text), FPlan(Plan) {}

    // Takes the line Number, which stands at bytes From to To of the text (its line break
    // included).
    void Take(std::string_view Line, int Number, std::size_t From, std::size_t To)
    {
        const std::string_view Content = Trimmed(Line);
        if (Content.empty())
            return;
        if (Content.front() == '[') {
            Finish();
            Begin(Number, From);
            TakeLabel(Content, Number);
        } else if (!FOpen) {
            if (Content.front() == '#')
                return;
            Begin(Number, From);
            Fail(Number, Content.find('=') == std::string_view::npos ? NeitherText(Content)
                                                                     : "a fact before any board's label");
        } else if (FFault.empty() && Content.front() != '#') {
            TakeFact(Content, Number);
        }
        FEnd = To;
    }

    // Ends the last block.
    void Finish()
    {
        if (!FOpen)
            return;
        FOpen = false;
        if (FFault.empty() && FReader)
            if (std::string Fault = FReader->Missing(); !Fault.empty())
                Fail(FLine, std::move(Fault));
        if (FFault.empty()) {
            FLabels.insert(FReader->Board().Label);
            FPlan.Boards.push_back(FReader->Board());
            return;
        }
        std::string Text(FText.substr(FStart, FEnd - FStart));
        if (Text.back() != '\n')
            Text += '\n';
        FPlan.Unread.push_back({FLabel, FFaultLine, std::move(FFault), std::move(Text), FPlan.Boards.size()});
    }

private:
    static std::string NeitherText(std::string_view Content)
    {
        return QuotedText(Content) + " is neither a label in brackets nor a fact";
    }

    void Begin(int Number, std::size_t From)
    {
        FOpen = true;
        FLine = Number;
        FStart = From;
        FLabel.clear();
        FFault.clear();
        FReader.reset();
    }

    void Fail(int Number, std::string Fault)
    {
        FFaultLine = Number;
        FFault = std::move(Fault);
    }

    void TakeLabel(std::string_view Content, int Number)
    {
        if (Content.size() < 2 || Content.back() != ']')
            return Fail(Number, "a board's label ends with ]");
        const std::string_view Label = Content.substr(1, Content.size() - 2);
        if (std::string Fault = PlanTextFault(Label, StackLabelLimit); !Fault.empty())
            return Fail(Number, "the label " + Fault);
        FLabel = Label;
        // The first good block under a label is the board's; a later one is in doubt.
        if (FLabels.contains(Label))
            return Fail(Number, "the label \"" + FLabel + "\" is given twice");
        FReader.emplace(Label);
    }

    void TakeFact(std::string_view Content, int Number)
    {
        const std::size_t Equals = Content.find('=');
        if (Equals == std::string_view::npos)
            return Fail(Number, NeitherText(Content));
        if (std::string Fault = FReader->Take(Trimmed(Content.substr(0, Equals)), Trimmed(Content.substr(Equals + 1)));
            !Fault.empty())
            Fail(Number, std::move(Fault));
    }

    std::string_view FText;
    TPlanText& FPlan;
    std::set<std::string, std::less<>> FLabels;
    // The block being read.
    bool FOpen{false};
    int FLine{0};
    std::size_t FStart{0}, FEnd{0};
    std::string FLabel;
    std::optional<TBlockReader> FReader;
    int FFaultLine{0};
    std::string FFault;
};

}  // namespace

TPlanText ReadPlanText(std::string_view Text)
{
    TPlanText Plan;
    // An editor may have put the UTF-8 byte order mark in front.
    if (Text.substr(0, 3) == "\xEF\xBB\xBF")
        Text.remove_prefix(3);
    // Blank lines an editor left, each with its own spaces, are still nothing written.
    if (Text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return Plan;

    auto Fail = [&Plan](TPlanTextState State, int Line, const std::string& Fault) {
        Plan.State = State;
        Plan.Fault = Line > 0 ? "line " + std::to_string(Line) + ": " + Fault : Fault;
        return Plan;
    };
    TPlanBlocks Blocks(Text, Plan);
    int Number = 0;
    for (std::size_t At = 0; At < Text.size();) {
        const std::size_t End = std::min(Text.find('\n', At), Text.size());
        std::string_view Line = Text.substr(At, End - At);
        const std::size_t From = At;
        At = std::min(End + 1, Text.size());
        ++Number;
        if (!Line.empty() && Line.back() == '\r')
            Line.remove_suffix(1);
        if (Number > 1) {
            Blocks.Take(Line, Number, From, At);
            continue;
        }
        if (Line.substr(0, HeadingStart.size()) != HeadingStart)
            return Fail(ptForeign, 0, "its first line is not \"" + StackPlanHeading() + "\"");
        std::uint32_t Format = 0;
        if (!ReadNumber(Line.substr(HeadingStart.size()), 10, Format))
            return Fail(ptDamaged, 1, "the format is not a number");
        if (int(Format) > StackPlanFormat)
            return Fail(ptNewer, 0,
                        "it is a plan of format " + std::to_string(Format) +
                            ", which a newer program wrote; this program knows format " +
                            std::to_string(StackPlanFormat));
        if (int(Format) != StackPlanFormat)
            return Fail(ptDamaged, 1, "there is no plan of format " + std::to_string(Format));
    }
    Blocks.Finish();
    return Plan;
}
