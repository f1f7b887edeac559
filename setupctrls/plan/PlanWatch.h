// PlanWatch.h: noticing that the stack plan changed, so that what was checked against it can be
// checked again: at once for a change this program made, and by a cheap look at the file (its
// time and size, never its text) for one another program made. Standard library only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What a look at a plan's file saw: whether it was there, how long it was and when it was last
// written. Every change replaces the file whole, so another program's change gives another stamp.
struct TPlanStamp {
    bool Exists{false};
    std::uintmax_t Size{0};
    std::int64_t Written{0};
    bool operator==(const TPlanStamp&) const = default;
};

TPlanStamp StackPlanStamp(const std::string& Path);

// Calls its Changed after every change this program makes to a plan, and after a new label of
// this board (which decides which boards are the others), for as long as it lives.
class TPlanWatch {
public:
    explicit TPlanWatch(std::function<void()> Changed);
    ~TPlanWatch();
    TPlanWatch(const TPlanWatch&) = delete;
    TPlanWatch& operator=(const TPlanWatch&) = delete;

private:
    friend void TellPlanChanged();
    std::function<void()> FChanged;
};

// Called by the plan's changes once the file holds the new plan, and by a new label.
void TellPlanChanged();
