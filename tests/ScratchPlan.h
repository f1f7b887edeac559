// ScratchPlan.h: a stack plan of the test's own, in a fresh folder, used in place of the user's
// while it lives; the board's label given meanwhile goes with it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "setupctrls/plan/StackPlan.h"

class TScratchPlan {
public:
    TScratchPlan()
    {
        char Name[] = "/tmp/stack-plan-XXXXXX";
        Folder = mkdtemp(Name);
        Plan = Folder + "/plan";
        SetStackPlanPath(Plan);
    }
    ~TScratchPlan()
    {
        SetStackPlanPath("");
        SetBoardLabel("");
        std::filesystem::remove_all(Folder);
    }
    TScratchPlan(const TScratchPlan&) = delete;
    TScratchPlan& operator=(const TScratchPlan&) = delete;

    std::string Folder;
    std::string Plan;
};
