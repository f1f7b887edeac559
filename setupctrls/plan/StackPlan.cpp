// StackPlan.cpp: the plan's file. Readers read without a lock, since every change replaces the
// file whole by a rename; a change takes the lock file beside the plan, reads the plan afresh
// under it, and replaces it, so that two programs recording at once lose neither board.
#include "setupctrls/plan/StackPlan.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/system/SharedFile.h"
#include "setupctrls/plan/LocalTime.h"
#include "setupctrls/plan/PlanWatch.h"
#include "setupctrls/plan/StackPlanText.h"

namespace {

// Another program holds the lock only while it reads and writes a few kilobytes.
constexpr std::chrono::seconds LockPatience{5};
// Far more than the boards of any stack take (some 9,000 of them); a larger file is not read
// whole, and never written.
constexpr std::size_t MaxPlanBytes = 1 << 20;
const std::string MaxPlanWords = "the 1048576 bytes (1 MiB) this program reads";

std::string& GivenPath()
{
    static std::string Path;
    return Path;
}

// What this session knows of its board.
struct TSession {
    // The label --label or the window gave, or the last one recorded under.
    std::string Label;
    // The label of this session's last record, empty before the first.
    std::string Recorded;
    bool ReplaceOther{false};
};

TSession& Session()
{
    static TSession Known;
    return Known;
}

std::string UserPlanPath()
{
    return UserDataFolder() + "/kt-settings/stack-plan";
}

// The file's bytes, or the system's reason why they cannot be read; Absent when there is none.
struct TPlanFile {
    bool Absent{false};
    std::string Bytes;
    std::string Error;
};

TPlanFile ReadPlanFile(const std::string& Path)
{
    TPlanFile File;
    // A pipe would hold the program until someone wrote to it, and a device never ends.
    std::error_code Error;
    const std::filesystem::file_status Kind = std::filesystem::status(Path, Error);
    if (std::filesystem::exists(Kind) && !std::filesystem::is_regular_file(Kind) &&
        !std::filesystem::is_directory(Kind)) {
        File.Error = "it is not a regular file";
        return File;
    }
    std::FILE* Stream = std::fopen(Path.c_str(), "rb");
    if (Stream == nullptr) {
        File.Absent = errno == ENOENT;
        File.Error = std::strerror(errno);
        return File;
    }
    char Buffer[16384];
    std::size_t Count = 0;
    while (File.Bytes.size() <= MaxPlanBytes && (Count = std::fread(Buffer, 1, sizeof Buffer, Stream)) > 0)
        File.Bytes.append(Buffer, Count);
    if (std::ferror(Stream))
        File.Error = std::strerror(errno);
    std::fclose(Stream);
    return File;
}

// The plan as the file stands, nothing moved.
TStackPlan PlanOfFile(const std::string& Path)
{
    TStackPlan Plan;
    const TPlanFile File = ReadPlanFile(Path);
    if (File.Absent)
        return Plan;
    if (!File.Error.empty()) {
        Plan.State = plUnreadable;
        Plan.Problem = "The stack plan " + Path + " cannot be read: " + File.Error + ".";
        return Plan;
    }
    // Too large to read, it may still be a plan whose boards matter: it is told, never moved.
    if (File.Bytes.size() > MaxPlanBytes) {
        std::error_code Error;
        const std::uintmax_t Size = std::filesystem::file_size(Path, Error);
        Plan.State = plUnreadable;
        Plan.Problem = "The stack plan " + Path + " cannot be read: it is " +
                       (Error ? "larger" : std::to_string(Size) + " bytes,") + " more than " + MaxPlanWords + ".";
        return Plan;
    }
    TPlanText Text = ReadPlanText(File.Bytes);
    switch (Text.State) {
    case ptRead:
        Plan.State = plRead;
        Plan.Boards = std::move(Text.Boards);
        Plan.Unread = std::move(Text.Unread);
        Plan.Problem = UnreadBlocksText(Plan.Unread, "the stack plan " + Path);
        break;
    case ptNewer:
        Plan.State = plUnreadable;
        Plan.Problem = "The stack plan " + Path + " cannot be read: " + Text.Fault + ".";
        break;
    case ptForeign:
        Plan.State = plDamaged;
        Plan.Problem = "The file " + Path + " is not a stack plan: " + Text.Fault + ".";
        break;
    case ptDamaged:
        Plan.State = plDamaged;
        Plan.Problem = "The stack plan " + Path + " is damaged: " + Text.Fault + ".";
        break;
    }
    return Plan;
}

// Moves a damaged plan to a name of its own beside it, which Problem then names; false, with
// the reason in Problem, when it stays where it is. The plan's lock is held.
bool KeepAside(const std::string& Path, TStackPlan& Plan)
{
    const std::string Stem = Path + ".damaged-" + LocalTimeText("%Y-%m-%d-%H%M");
    try {
        for (int Attempt = 1; Attempt < 100; ++Attempt) {
            const std::string Kept = Attempt == 1 ? Stem : Stem + "-" + std::to_string(Attempt);
            if (RenameUnlessTaken(Path, Kept)) {
                Plan.Problem += " It is kept as " + Kept + ".";
                return true;
            }
        }
        Plan.Problem += " It could not be kept aside: every name for it is taken.";
    } catch (const EFileWriteError& Error) {
        Plan.Problem += " It could not be kept aside: " + std::string(Error.what()) + ".";
    }
    return false;
}

// An unread block among the boards while a change is made, under a label no record can have (a
// label never holds a control character), so that no record, rename or removal takes it and it
// keeps its place among the boards.
std::string StandInLabel(std::size_t Index)
{
    return "\n" + std::to_string(Index);
}

std::vector<TStackBoard> WithStandIns(const TStackPlan& Plan)
{
    std::vector<TStackBoard> Boards;
    std::size_t Next = 0;
    for (std::size_t Index = 0; Index <= Plan.Boards.size(); ++Index) {
        for (; Next < Plan.Unread.size() && Plan.Unread[Next].Place <= Index; ++Next)
            Boards.push_back({"", StandInLabel(Next), 0, 0, 0, ""});
        if (Index < Plan.Boards.size())
            Boards.push_back(Plan.Boards[Index]);
    }
    return Boards;
}

// The text of the boards as changed, each stand-in given back its block in the place it now has.
std::string TextWithUnread(const std::vector<TStackBoard>& Changed, std::vector<TUnreadBlock> Unread)
{
    std::vector<TStackBoard> Boards;
    std::vector<TUnreadBlock> Placed;
    for (const TStackBoard& Board : Changed) {
        if (Board.Label.empty() || Board.Label.front() != '\n') {
            Boards.push_back(Board);
            continue;
        }
        TUnreadBlock& Block = Unread[std::stoul(Board.Label.substr(1))];
        Block.Place = Boards.size();
        Placed.push_back(std::move(Block));
    }
    return PlanText(Boards, Placed);
}

// Takes the lock, reads the plan afresh, lets Change change its boards and writes them back
// whole, with every block it could not read as it stood. Change returns false when the plan
// needs no writing. A damaged plan that cannot be kept aside is never written over.
TPlanChange ChangePlanLocked(const std::string& Path, const std::function<bool(std::vector<TStackBoard>&)>& Change)
{
    try {
        // The user's own plan gets its folder the first time; a plan named on the command line
        // goes where it was named, or nowhere.
        if (Path == UserPlanPath()) {
            std::error_code Error;
            std::filesystem::create_directories(std::filesystem::path(Path).parent_path(), Error);
        }
        // A plan that cannot be read (a folder, a device) is refused before its lock is made
        // beside it, so that a path given in error leaves nothing behind.
        if (const TStackPlan Before = PlanOfFile(Path); Before.State == plUnreadable)
            return {false, Before.Problem};
        const TFileLock Lock(Path + ".lock", LockPatience);
        TStackPlan Plan = PlanOfFile(Path);
        if (Plan.State == plUnreadable || (Plan.State == plDamaged && !KeepAside(Path, Plan)))
            return {false, Plan.Problem};
        std::vector<TStackBoard> Boards = WithStandIns(Plan);
        if (!Change(Boards))
            return {true, Plan.Problem};
        const std::string Text = TextWithUnread(Boards, std::move(Plan.Unread));
        if (Text.size() > MaxPlanBytes)
            return {false, "The stack plan would be " + std::to_string(Text.size()) + " bytes, more than " +
                               MaxPlanWords + "; it is left as it was."};
        WriteWholeFile(Path, Text);
        return {true, Plan.Problem};
    } catch (const EFileWriteError& Error) {
        return {false, std::string(Error.what()) + "."};
    }
}

// What was checked against the plan is told once the lock is given back, so that a check made
// at once reads the plan as it now stands.
TPlanChange ChangePlan(const std::string& Path, const std::function<bool(std::vector<TStackBoard>&)>& Change)
{
    TPlanChange Result = ChangePlanLocked(Path, Change);
    if (Result.Done)
        TellPlanChanged();
    return Result;
}

bool IsOwnRecord(const TStackBoard& Record, const std::string& Program, const std::string& Earlier)
{
    return !Earlier.empty() && Record.Label == Earlier && Record.Program == Program;
}

const TStackBoard* OtherUnder(const std::vector<TStackBoard>& Boards, const std::string& Label,
                              const std::string& Program, const std::string& Earlier)
{
    for (const TStackBoard& Record : Boards)
        if (Record.Label == Label && !IsOwnRecord(Record, Program, Earlier))
            return &Record;
    return nullptr;
}

void PlaceBoard(std::vector<TStackBoard>& Boards, const TStackBoard& Board, const std::string& Earlier)
{
    auto GivesWay = [&](const TStackBoard& Record) {
        return Record.Label == Board.Label || IsOwnRecord(Record, Board.Program, Earlier);
    };
    const auto First = std::find_if(Boards.begin(), Boards.end(), GivesWay);
    if (First == Boards.end()) {
        Boards.push_back(Board);
        return;
    }
    *First = Board;
    Boards.erase(std::remove_if(First + 1, Boards.end(), GivesWay), Boards.end());
}

TPlanChange RecordLocked(const std::string& Path, const TStackBoard& Board, const TRecordWay& Way)
{
    if (std::string Fault = PlanTextFault(Board.Label, StackLabelLimit); !Fault.empty())
        return {false, "The label " + QuotedText(Board.Label) + " " + Fault + "."};
    // A record the reader would refuse would cost the next reading every board of the plan.
    if (std::string Fault = RecordFault(Board); !Fault.empty())
        return {false, "The board " + QuotedText(Board.Label) + " is not recorded: " + Fault + "."};
    std::string Taken;
    TPlanChange Change = ChangePlanLocked(Path, [&](std::vector<TStackBoard>& Boards) {
        if (const TStackBoard* Other = OtherUnder(Boards, Board.Label, Board.Program, Way.Earlier);
            Other != nullptr && !Way.ReplaceOther) {
            Taken = TakenLabelText(*Other);
            return false;
        }
        PlaceBoard(Boards, Board, Way.Earlier);
        return true;
    });
    if (!Taken.empty())
        return {false, Taken + "; this board is not recorded over it."};
    return Change;
}

}  // namespace

std::string StackPlanPath()
{
    return GivenPath().empty() ? UserPlanPath() : GivenPath();
}

void SetStackPlanPath(const std::string& Path)
{
    GivenPath() = Path;
}

std::string BoardLabel(const std::string& CardName)
{
    if (!Session().Label.empty())
        return Session().Label;
    const std::vector<TStackBoard> Boards = PeekStackPlan(StackPlanPath()).Boards;
    for (std::size_t Number = 1;; ++Number) {
        const std::string Label = CardName + " " + std::to_string(Number);
        if (std::none_of(Boards.begin(), Boards.end(), [&Label](const TStackBoard& Board) { return Board.Label == Label; }))
            return Label;
    }
}

// The label decides which of the plan's boards are the others, so a new one is a change of the
// plan for what was checked against it.
void SetBoardLabel(const std::string& Label)
{
    if (Label.empty())
        Session() = {};
    if (Label == Session().Label)
        return;
    Session().Label = Label;
    TellPlanChanged();
}

void SetReplacingOtherBoard(bool Replacing)
{
    Session().ReplaceOther = Replacing;
}

std::string ReadLabel(const std::string& Typed, std::string& Label)
{
    const std::string Trimmed(WithoutSpacesAround(Typed));
    if (std::string Fault = PlanTextFault(Trimmed, StackLabelLimit); !Fault.empty())
        return "the label " + Fault;
    Label = Trimmed;
    return {};
}

TStackPlan ReadStackPlan(const std::string& Path)
{
    TStackPlan Plan = PlanOfFile(Path);
    if (Plan.State != plDamaged)
        return Plan;
    // Another program may have replaced the file since: only the damaged file that is still
    // there under the lock is moved.
    try {
        const TFileLock Lock(Path + ".lock", LockPatience);
        Plan = PlanOfFile(Path);
        if (Plan.State == plDamaged)
            KeepAside(Path, Plan);
    } catch (const EFileWriteError& Error) {
        Plan.Problem += " It could not be kept aside: " + std::string(Error.what()) + ".";
    }
    return Plan;
}

TStackPlan PeekStackPlan(const std::string& Path)
{
    return PlanOfFile(Path);
}

TPlanChange RecordStackBoard(const std::string& Path, const TStackBoard& Board, const TRecordWay& Way)
{
    TPlanChange Change = RecordLocked(Path, Board, Way);
    if (Change.Done)
        TellPlanChanged();
    return Change;
}

// The session knows its new label before the checks hear of the change, so that they leave
// this board's record out at once.
TPlanChange RecordThisBoard(const TStackBoard& Board, bool ReplaceOther)
{
    TSession& Known = Session();
    TPlanChange Change = RecordLocked(StackPlanPath(), Board, {Known.Recorded, ReplaceOther || Known.ReplaceOther});
    if (Change.Done) {
        Known.Label = Known.Recorded = Board.Label;
        Known.ReplaceOther = false;
        TellPlanChanged();
    }
    return Change;
}

const TStackBoard* OtherBoardUnder(const std::vector<TStackBoard>& Boards, const std::string& Label,
                                   const std::string& Program)
{
    return OtherUnder(Boards, Label, Program, Session().Recorded);
}

std::string TakenLabelText(const TStackBoard& Other)
{
    return QuotedText(Other.Label) + " is another board's label in the stack plan: " + Other.Program + ", " +
           PortRangeText(Other) + ", recorded " + Other.Recorded;
}

TPlanChange RemoveStackBoard(const std::string& Path, const std::string& Label)
{
    return ChangePlan(Path, [&Label](std::vector<TStackBoard>& Boards) {
        const auto Kept = std::remove_if(Boards.begin(), Boards.end(),
                                         [&Label](const TStackBoard& Board) { return Board.Label == Label; });
        const bool Removed = Kept != Boards.end();
        Boards.erase(Kept, Boards.end());
        return Removed;
    });
}

void PlaceThisBoard(std::vector<TStackBoard>& Boards, const TStackBoard& Board)
{
    PlaceBoard(Boards, Board, Session().Recorded);
}

std::string UnreadBlocksText(const std::vector<TUnreadBlock>& Unread, const std::string& Plan)
{
    if (Unread.empty())
        return {};
    const TUnreadBlock& First = Unread.front();
    const std::string Which = First.Label.empty() ? "the block at line " + std::to_string(First.Line)
                                                  : "the block " + QuotedText(First.Label) + ", line " +
                                                        std::to_string(First.Line);
    const std::string Count = Unread.size() == 1 ? "One block of " + Plan + " could not be read, and what it takes is unknown: "
                                                 : std::to_string(Unread.size()) + " blocks of " + Plan +
                                                       " could not be read, and what they take is unknown; the first, ";
    return Count + Which + ": " + First.Fault + ".";
}

std::string PortRangeText(const TStackBoard& Board)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, "%X-%X hex", unsigned(Board.First), unsigned(Board.Last));
    return Text;
}

std::vector<TOtherBoard> OtherBoardsOfPlan(const TStackPlan& Plan, const std::string& OwnLabel)
{
    std::vector<TOtherBoard> Others;
    for (const TStackBoard& Board : Plan.Boards)
        if (Board.Label != OwnLabel)
            Others.push_back(
                {"board " + QuotedText(Board.Label) + " of the stack plan", Board.First, Board.Last, Board.Irq});
    return Others;
}
