// ScratchPlan.h: a stack plan of the test's own, in a fresh folder, used in place of the user's
// while it lives; the board's label given meanwhile goes with it.
#pragma once

#include <string>

#include "setupctrls/plan/StackPlan.h"
#include "tests/ScratchFolder.h"

class TScratchPlan {
public:
    TScratchPlan() { SetStackPlanPath(Plan); }
    // The folder goes after the plan and the label are given back.
    ~TScratchPlan()
    {
        SetStackPlanPath("");
        SetBoardLabel("");
    }

private:
    TScratchFolder FFolder{"stack-plan"};

public:
    const std::string Folder{FFolder.Path()};
    const std::string Plan{Folder + "/plan"};
};
