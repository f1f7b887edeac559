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

enum TPlanState : std::uint8_t {
    plRead,        // read, possibly with no board in it
    plAbsent,      // no file yet: an empty plan
    plDamaged,     // not a plan this program can read; moved aside (see Problem)
    plUnreadable,  // there, but cannot be read (permissions, I/O error, a newer program's format)
};

struct TStackPlan {
    TPlanState State{plAbsent};
    std::vector<TStackBoard> Boards;
    // For a damaged or unreadable plan, what is wrong in words, and where a damaged file was
    // kept.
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

// This program's board's label: the one --label or the stack plan window gave, else the card
// name and " 1". Empty gives the card name's again.
std::string BoardLabel(const std::string& CardName);
void SetBoardLabel(const std::string& Label);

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
// Records Board under its label, replacing an earlier record of that label in its place, keeping
// every other board: under a lock, reads the plan afresh and replaces the file whole. A damaged
// plan is moved aside first and the board begins a new one.
TPlanChange RecordStackBoard(const std::string& Path, const TStackBoard& Board);
// Removes the board of that label the same way; one that is not there is no fault.
TPlanChange RemoveStackBoard(const std::string& Path, const std::string& Label);

// Puts Board among Boards as recording it does: in the place of the board of its label, else
// at the end.
void PlaceBoard(std::vector<TStackBoard>& Boards, const TStackBoard& Board);

// "300-31F hex".
std::string PortRangeText(const TStackBoard& Board);

// The plan's boards as the resource check counts them, all but the one labelled OwnLabel, each
// named like "board "KT-SOLAN 1" of the stack plan".
std::vector<TOtherBoard> OtherBoardsOfPlan(const TStackPlan& Plan, const std::string& OwnLabel);
