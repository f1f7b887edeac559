// PlanTextFuzz.cpp: any bytes as the stack plan's text, which comes from a person's editor or
// another program. A text that reads as a plan is written back by the program's own writer and
// read again: the boards and the unread blocks must come back as they were, or a change of the
// plan would lose or alter what the technician wrote.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "setupctrls/plan/StackPlanText.h"

namespace {

void Require(bool Holds)
{
    if (!Holds)
        std::abort();
}

bool SameBoard(const TStackBoard& A, const TStackBoard& B)
{
    return A.Program == B.Program && A.Label == B.Label && A.First == B.First && A.Last == B.Last &&
           A.Irq == B.Irq && A.Recorded == B.Recorded;
}

// The line numbers move when the program writes the plan anew; what the block is does not.
bool SameBlock(const TUnreadBlock& A, const TUnreadBlock& B)
{
    return A.Label == B.Label && A.Fault == B.Fault && A.Text == B.Text && A.Place == B.Place;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    const TPlanText Read = ReadPlanText(Text);
    // Nothing but white space is a plan without boards, whatever an editor left on its lines.
    if (Text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        Require(Read.State == ptRead && Read.Boards.empty() && Read.Unread.empty());
    if (Read.State != ptRead) {
        Require(Read.Boards.empty() && Read.Unread.empty() && !Read.Fault.empty());
        return 0;
    }
    for (const TUnreadBlock& Block : Read.Unread)
        Require(Block.Line > 0 && !Block.Fault.empty() && !Block.Text.empty() && Block.Text.back() == '\n');

    const TPlanText Again = ReadPlanText(PlanText(Read.Boards, Read.Unread));
    Require(Again.State == ptRead && Again.Fault.empty());
    Require(Again.Boards.size() == Read.Boards.size() && Again.Unread.size() == Read.Unread.size());
    for (std::size_t Index = 0; Index < Read.Boards.size(); ++Index)
        Require(SameBoard(Again.Boards[Index], Read.Boards[Index]));
    for (std::size_t Index = 0; Index < Read.Unread.size(); ++Index)
        Require(SameBlock(Again.Unread[Index], Read.Unread[Index]));
    return 0;
}
