// StackPlanText.h: the stack plan as text, a format a person can read and correct: a first line
// that names the file and its format, then a block for each board, its label in brackets and
// one "key = value" line for each fact. Standard library only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "setupctrls/plan/StackPlan.h"

// The format this program writes and reads.
inline constexpr int StackPlanFormat = 1;
// The first line of a plan of that format.
std::string StackPlanHeading(int Format = StackPlanFormat);

enum TPlanTextState : std::uint8_t {
    ptRead,     // a plan, with no board or more
    ptForeign,  // not a stack plan at all
    ptDamaged,  // its first line names a stack plan, but no format this program reads
    ptNewer,    // a stack plan of a later format than this program knows
};

struct TPlanText {
    TPlanTextState State{ptRead};
    std::vector<TStackBoard> Boards;
    // The blocks of a plan read that are not boards as written, in their order.
    std::vector<TUnreadBlock> Unread;
    // What is wrong with the file as a whole, in words naming the line: "line 1: ..."; empty
    // when read.
    std::string Fault;
};

// Reads a plan's text. Empty text, or nothing but white space, is a plan without boards. A
// block (its label line and the lines up to the next label) that does not read exactly as the
// program writes a board, less comments and blank lines, is unread, and the others still count.
TPlanText ReadPlanText(std::string_view Text);
// The text of a plan holding Boards in their order, each of Unread before the board its Place
// counts to; ReadPlanText gives both back.
std::string PlanText(const std::vector<TStackBoard>& Boards, const std::vector<TUnreadBlock>& Unread = {});

// Why Text cannot be one of a plan's texts (a label, a program's name), in words; empty when it
// can: valid UTF-8 of 1 to Limit characters a person can read on the screen and on the sheet,
// with no spaces around it. See ReadableCharacterFault for the characters.
std::string PlanTextFault(std::string_view Text, std::size_t Limit);
// Why the reader would refuse Board's record, in words ("its ports FFFFFFF0-F are not ..."); empty
// when it reads back as it is.
std::string RecordFault(const TStackBoard& Board);
// Text without the spaces of any kind (no-break, em, ideographic...) around it.
std::string_view WithoutSpacesAround(std::string_view Text);
// Text in double quotes for a message, cut after its first 80 characters with "…", so that a
// line of any length is told in a line.
std::string QuotedText(std::string_view Text);
