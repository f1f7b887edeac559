// StackPlan.h: the stack plan, one small file per user that lists the boards planned for one
// computer's PC/104 stack, so that the program of each board knows what the others took.
// Standard library only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    plUnreadable,  // there, but cannot be read (permissions, I/O error)
};

struct TStackPlan {
    TPlanState State{plAbsent};
    std::vector<TStackBoard> Boards;
    // For a damaged or unreadable plan, what is wrong in words, and where a damaged file was
    // kept.
    std::string Problem;
};

// The plan in use: the one --stack named, else the user's own under the XDG data folder.
std::string StackPlanPath();
void SetStackPlanPath(const std::string& Path);

// This program's board's label: the one --label gave, else the card name and " 1".
std::string BoardLabel(const std::string& CardName);
void SetBoardLabel(const std::string& Label);

TStackPlan ReadStackPlan(const std::string& Path);
// Records Board under its label, replacing an earlier record of that label, keeping every other
// board: under a lock, reads the plan afresh and replaces the file whole. Empty on success,
// otherwise what went wrong in words; the file is then as it was.
std::string RecordStackBoard(const std::string& Path, const TStackBoard& Board);
// Removes the board of that label the same way.
std::string RemoveStackBoard(const std::string& Path, const std::string& Label);
