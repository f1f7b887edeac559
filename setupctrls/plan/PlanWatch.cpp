// PlanWatch.cpp: the watches of this program's changes, and the stamp of a plan's file.
#include "setupctrls/plan/PlanWatch.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

std::vector<TPlanWatch*>& Watches()
{
    static std::vector<TPlanWatch*> List;
    return List;
}

}  // namespace

TPlanStamp StackPlanStamp(const std::string& Path)
{
    std::error_code Error;
    const std::uintmax_t Size = std::filesystem::file_size(Path, Error);
    if (Error)
        return {};
    const auto Written = std::filesystem::last_write_time(Path, Error);
    if (Error)
        return {};
    return {true, Size, std::int64_t(Written.time_since_epoch().count())};
}

TPlanWatch::TPlanWatch(std::function<void()> Changed) : FChanged(std::move(Changed))
{
    Watches().push_back(this);
}

TPlanWatch::~TPlanWatch()
{
    std::vector<TPlanWatch*>& List = Watches();
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
}

void TellPlanChanged()
{
    // A copy, so that a watch made by a handler hears only the next change; one a handler
    // destroyed is passed over.
    const std::vector<TPlanWatch*> Current = Watches();
    for (TPlanWatch* Watch : Current)
        if (std::find(Watches().begin(), Watches().end(), Watch) != Watches().end() && Watch->FChanged)
            Watch->FChanged();
}
