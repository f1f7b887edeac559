// StackPlan.h: the stack plan, one small file per user that lists the boards planned for one
// computer's PC/104 stack, so that the program of each board knows what the others took.
// Standard library only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setupctrls/check/ResourceFacts.h"

// One board of the plan.
struct TStackBoard {
    // The program that recorded it: "KT-VARNE Settings".
    std::string Program;
    // The technician's name for it, unique in the plan: "KT-VARNE 1" unless given.
    std::string Label;
    std::uint32_t First{0};
    std::uint32_t Last{0};
    // 0: none.
    int Irq{0};
    // Local time of the recording, "yyyy-mm-dd hh:mm".
    std::string Recorded;
};

// A block of a plan that cannot be read as a board (a record another program's older version
// wrote, a line mistyped): kept as its text stands, so that a change of the plan writes it back
// in its place, and counted as a board whose ports are unknown.
struct TUnreadBlock {
    // Its label when its first line gives one that can be read; else empty.
    std::string Label;
    // The line the fault is on, and the fault in words: "\"3G0-31F\" is not a range of ports ...".
    int Line{0};
    std::string Fault;
    // Its lines as they stand in the file, each ending with a line break.
    std::string Text;
    // How many of the plan's boards stand before it.
    std::size_t Place{0};
};

enum TPlanState : std::uint8_t {
    plRead,        // read, possibly with no board in it, possibly with blocks it could not read
    plAbsent,      // no file yet: an empty plan
    plDamaged,     // not a plan this program can read; moved aside (see Problem)
    plUnreadable,  // there, but cannot be read (permissions, I/O error, a newer program's format)
};

struct TStackPlan {
    TPlanState State{plAbsent};
    std::vector<TStackBoard> Boards;
    // The blocks of a plan read that could not be read as boards, in the file's order.
    std::vector<TUnreadBlock> Unread;
    // For a damaged or unreadable plan, what is wrong in words, and where a damaged file was
    // kept; for a plan read with unread blocks, which they are (UnreadBlocksText).
    std::string Problem;
};

// What a change of the plan came to.
struct TPlanChange {
    // The plan on the disk holds the change.
    bool Done{false};
    // Why not, in words, the file then as it was; or, when done, what was found on the way (a
    // damaged plan kept aside). Empty when all went as asked.
    std::string Said;
};

// The most characters a label may have.
inline constexpr std::size_t StackLabelLimit = 60;

// The plan in use: the one --stack named, else the user's own, "kt-settings/stack-plan" in the
// user's data folder. Empty gives the user's own again.
std::string StackPlanPath();
void SetStackPlanPath(const std::string& Path);

// This program's board's label: the one --label or the stack plan window gave, or the one this
// session recorded it under; else the first of the card name and " 1", " 2"... that no board of
// the plan in use has, since a board not yet recorded is a new one. Empty forgets the label
// given and the record made.
std::string BoardLabel(const std::string& CardName);
void SetBoardLabel(const std::string& Label);
// Lets this session's next record replace another board's record under its label (--replace);
// it holds for that one record.
void SetReplacingOtherBoard(bool Replacing);

// Reads a label as a technician typed it, without the spaces around it, into Label; what is
// wrong with it in words ("holds a control character ...", "is 61 characters long ..."), or
// empty when it can name a board.
std::string ReadLabel(const std::string& Typed, std::string& Label);

// Reads the plan. A damaged or foreign file is moved aside, under the plan's lock, to a name
// beside it that says so and when ("stack-plan.damaged-2026-12-18-1004"), never replacing
// another; Problem names it.
TStackPlan ReadStackPlan(const std::string& Path);
// Reads the plan as it stands, moving nothing: for a look that must change nothing on the disk
// (a sheet about to be written, a popup's check); a damaged file is told, and left for the next
// change or reading to keep aside.
TStackPlan PeekStackPlan(const std::string& Path);
// How a record meets the records already in the plan. A board is told by the label this session
// recorded it under together with its program: a label is the one name a person gives a board,
// and the program tells a record another program has since put under that label.
struct TRecordWay {
    // The label this board was recorded under earlier in this session, empty when not yet: that
    // record of Board's program is this board's own, renamed to Board's label in its place.
    std::string Earlier;
    // Another board's record under Board's label is replaced; otherwise the record is refused.
    bool ReplaceOther{true};
};

// Records Board under its label as Way says, keeping every other board and every block that
// could not be read, in its place and as it stands: under a lock, reads the plan afresh and
// replaces the file whole. A damaged plan is moved aside first and the board begins a new one.
TPlanChange RecordStackBoard(const std::string& Path, const TStackBoard& Board, const TRecordWay& Way = {});
// Records this program's board in the plan in use as this session knows it: its earlier record
// renamed, another board's under its label refused unless ReplaceOther or --replace said so.
// Once done, the session's label is the one recorded.
TPlanChange RecordThisBoard(const TStackBoard& Board, bool ReplaceOther = false);
// The record under Label when it is another board's than the one this session recorded of
// Program, else null.
const TStackBoard* OtherBoardUnder(const std::vector<TStackBoard>& Boards, const std::string& Label,
                                   const std::string& Program);
// ""KT-SOLAN 1" is another board's label in the stack plan: KT-SOLAN Settings, 320-33F hex,
// recorded 2026-12-17 16:40".
std::string TakenLabelText(const TStackBoard& Other);
// Removes the board of that label the same way; one that is not there is no fault.
TPlanChange RemoveStackBoard(const std::string& Path, const std::string& Label);

// Puts Board among Boards as recording it by this session does: in the place of its own earlier
// record or of the record under its label, whichever stands first, both given way; else at the
// end.
void PlaceThisBoard(std::vector<TStackBoard>& Boards, const TStackBoard& Board);

// That Unread blocks of the plan could not be read, the first named by its label or line and
// its fault: "One block of the stack plan could not be read, and what it takes is unknown: the
// block "KT-SOLAN 1", line 4: ...". Plan names the plan: "the stack plan" or with its path.
// Empty for none.
std::string UnreadBlocksText(const std::vector<TUnreadBlock>& Unread, const std::string& Plan);

// "300-31F hex".
std::string PortRangeText(const TStackBoard& Board);

// The plan's boards as the resource check counts them, all but the one labelled OwnLabel, each
// named like "board "KT-SOLAN 1" of the stack plan".
std::vector<TOtherBoard> OtherBoardsOfPlan(const TStackPlan& Plan, const std::string& OwnLabel);
