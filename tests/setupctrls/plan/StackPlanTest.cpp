// StackPlanTest.cpp: the stack plan's file: what is recorded reads back; every kind of bad file,
// bad label and bad disk leaves the plan as it was (a damaged or foreign file kept aside, never
// written over) and says why; a record replaces its own label in place; two programs recording
// at once lose no board; and the user's own plan lives where the desktop's rules say.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "setupctrls/plan/StackPlan.h"
#include "setupctrls/plan/StackPlanText.h"
#include "tests/FillingDisk.h"
#include "tests/NamedRows.h"
#include "tests/ScratchFolder.h"
#include "tests/ScratchPlan.h"

namespace fs = std::filesystem;

namespace {

TStackBoard Board(const std::string& Label, std::uint32_t First, std::uint32_t Last, int Irq,
                  const std::string& Program = "KT-VARNE Settings")
{
    return {Program, Label, First, Last, Irq, "2026-12-18 10:04"};
}

bool SameBoards(const std::vector<TStackBoard>& A, const std::vector<TStackBoard>& B)
{
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](const TStackBoard& X, const TStackBoard& Y) {
        return X.Program == Y.Program && X.Label == Y.Label && X.First == Y.First && X.Last == Y.Last &&
               X.Irq == Y.Irq && X.Recorded == Y.Recorded;
    });
}

std::vector<std::string> LabelsOf(const std::vector<TStackBoard>& Boards)
{
    std::vector<std::string> Labels;
    for (const TStackBoard& Board : Boards)
        Labels.push_back(Board.Label);
    return Labels;
}

std::string Contents(const std::string& File)
{
    std::ifstream In(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// A plan as a person or the program wrote it, one board.
const char* const GoodPlan = "KT settings stack plan, format 1\n"
                             "\n"
                             "[KT-SOLAN 1]\n"
                             "program = KT-SOLAN Settings\n"
                             "ports = 300-31F\n"
                             "interrupt = none\n"
                             "recorded = 2026-12-17 16:40\n";

class StackPlanTest : public testing::Test {
protected:
    // A test may leave the folder read-only; its owner opens it again for the removal.
    void TearDown() override { chmod(Folder.c_str(), 0700); }

    // The folder's names, the lock file left out.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> Found;
        for (const fs::directory_entry& Entry : fs::directory_iterator(Folder))
            if (Entry.path().filename() != "stack-plan.lock")
                Found.push_back(Entry.path().filename().string());
        std::sort(Found.begin(), Found.end());
        return Found;
    }

    const TScratchFolder Scratch{"stack-plan"};
    const std::string& Folder{Scratch.Path()};
    const std::string Plan{Folder + "/stack-plan"};
};

}  // namespace

// The file is for people too: it says what it is on its first line, and each board reads as a
// block of plain facts.
TEST_F(StackPlanTest, WhatIsRecordedReadsBackAndReadsWell)
{
    const std::vector<TStackBoard> Boards = {Board("KT-VARNE 1", 0x300, 0x303, 5),
                                             Board("Left \"relay\" [spare] = 2", 0x2A0, 0x2A3, 0),
                                             Board("Analog \xc3\xa9tage", 0x3E0, 0x3FF, 15, "KT-SOLAN Settings")};
    for (const TStackBoard& Recorded : Boards) {
        const TPlanChange Change = RecordStackBoard(Plan, Recorded);
        EXPECT_TRUE(Change.Done) << Change.Said;
        EXPECT_EQ(Change.Said, "");
    }
    const TStackPlan Read = ReadStackPlan(Plan);
    EXPECT_EQ(Read.State, plRead);
    EXPECT_TRUE(SameBoards(Read.Boards, Boards)) << Contents(Plan);
    const std::string Text = Contents(Plan);
    EXPECT_EQ(Text.substr(0, Text.find('\n')), "KT settings stack plan, format 1");
    EXPECT_NE(Text.find("\n[KT-VARNE 1]\nprogram = KT-VARNE Settings\nports = 300-303\ninterrupt = 5\n"
                        "recorded = 2026-12-18 10:04\n"),
              std::string::npos)
        << Text;
    EXPECT_EQ(Names(), std::vector<std::string>{"stack-plan"});
}

TEST_F(StackPlanTest, NoFileIsAnEmptyPlan)
{
    const TStackPlan Read = ReadStackPlan(Plan);
    EXPECT_EQ(Read.State, plAbsent);
    EXPECT_TRUE(Read.Boards.empty());
    EXPECT_EQ(Read.Problem, "");
}

namespace {

enum TDisk : std::uint8_t { dkAsItIs, dkReadOnlyFolder, dkFull, dkFolderInTheWay, dkPipeInTheWay };

struct TBadPlanCase : TNamedRow {
    // The plan's bytes before, or nullptr for no plan.
    const char* Earlier;
    TDisk Disk;
    const char* Label;
    bool Done;
    // In what the record said.
    const char* Said;
    // The earlier bytes now stand under a dated name beside the plan.
    bool KeptAside;
};

const std::string TenThousand(10000, 'x');

const TBadPlanCase BadPlanCases[] = {
    {"damaged first line", "KT settings stack plan, format 1a\n[KT-SOLAN 1]\nprogram = KT-SOLAN Settings\n", dkAsItIs,
     "KT-VARNE 1", true, "is damaged: line 1: the format is not a number. It is kept as ", true},
    {"a format that never was", "KT settings stack plan, format 0\n[A]\nprogram = P\nports = 300-303\n\n[B]\n",
     dkAsItIs, "KT-VARNE 1", true, "line 1: there is no plan of format 0", true},
    {"foreign file", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n", dkAsItIs, "KT-VARNE 1", true,
     "is not a stack plan: its first line is not \"KT settings stack plan, format 1\". It is kept as ", true},
    {"empty file", "", dkAsItIs, "KT-VARNE 1", true, "", false},
    {"a newer program's plan", "KT settings stack plan, format 2\n[KT-VARNE 1]\ncolour = red\n", dkAsItIs,
     "KT-VARNE 1", false, "it is a plan of format 2, which a newer program wrote; this program knows format 1", false},
    {"plan on a read-only folder", GoodPlan, dkReadOnlyFolder, "KT-VARNE 1", false, "Permission denied", false},
    {"full filesystem", GoodPlan, dkFull, "KT-VARNE 1", false,
     "Cannot write /stack-plan: No space left on device.", false},
    {"a folder in the plan's place", nullptr, dkFolderInTheWay, "KT-VARNE 1", false, "Is a directory", false},
    {"a pipe in the plan's place", nullptr, dkPipeInTheWay, "KT-VARNE 1", false,
     "The stack plan /stack-plan cannot be read: it is not a regular file.", false},
    {"label with a tab", GoodPlan, dkAsItIs, "KT\tVARNE", false,
     "holds a control character (such as a tab or a line break) as character 3", false},
    {"label with a line break", GoodPlan, dkAsItIs, "KT-VARNE 1\n[KT-SOLAN 1]", false, "control character", false},
    {"label of 10,000 characters", GoodPlan, dkAsItIs, TenThousand.c_str(), false,
     "is 10000 characters long, more than the 60 it may have", false},
    {"empty label", GoodPlan, dkAsItIs, "", false, "The label \"\" is empty.", false},
};

class BadPlanTest : public StackPlanTest, public testing::WithParamInterface<TBadPlanCase> {};

}  // namespace

// Whatever is wrong, the plan stays as it was, or, damaged or foreign, is kept whole under a
// name of its own; never written over, never lost, and the words say which.
TEST_P(BadPlanTest, LeavesThePlanAsItWasAndSaysWhy)
{
    const TBadPlanCase& Case = GetParam();
    if (Case.Disk == dkReadOnlyFolder && geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder; StackPlanDiskTest.sh mounts a read-only disk";
    if (Case.Earlier != nullptr)
        std::ofstream(Plan, std::ios::binary) << Case.Earlier;
    if (Case.Disk == dkFolderInTheWay)
        fs::create_directory(Plan);
    if (Case.Disk == dkPipeInTheWay)
        ASSERT_EQ(mkfifo(Plan.c_str(), 0600), 0);
    if (Case.Disk == dkReadOnlyFolder)
        chmod(Folder.c_str(), 0555);
    std::optional<TFillingDisk> Disk;
    if (Case.Disk == dkFull)
        Disk.emplace(40);

    const TStackBoard Recorded = Board(Case.Label, 0x300, 0x303, 5);
    const TPlanChange Change = RecordStackBoard(Plan, Recorded);
    Disk.reset();
    chmod(Folder.c_str(), 0700);

    EXPECT_EQ(Change.Done, Case.Done) << Change.Said;
    std::string Said = Case.Said;
    if (const std::size_t At = Said.find("/stack-plan"); At != std::string::npos)
        Said.replace(At, 0, Folder);
    EXPECT_NE(Change.Said.find(Said), std::string::npos) << Change.Said;
    if (std::string(Case.Said).empty())
        EXPECT_EQ(Change.Said, "");

    std::vector<std::string> Kept;
    for (const std::string& Name : Names())
        if (Name.rfind("stack-plan.damaged-", 0) == 0)
            Kept.push_back(Name);
    if (Case.KeptAside) {
        ASSERT_EQ(Kept.size(), 1u) << "kept aside once";
        EXPECT_EQ(Contents(Folder + "/" + Kept[0]), Case.Earlier) << "kept byte for byte";
        EXPECT_NE(Change.Said.find(Folder + "/" + Kept[0]), std::string::npos) << "the words say where";
    } else {
        EXPECT_TRUE(Kept.empty());
    }
    if (Case.Done) {
        const TStackPlan After = ReadStackPlan(Plan);
        EXPECT_EQ(After.State, plRead) << After.Problem;
        EXPECT_TRUE(SameBoards(After.Boards, {Recorded})) << "a new plan with the board alone";
    } else if (Case.Earlier != nullptr) {
        EXPECT_EQ(Contents(Plan), Case.Earlier) << "the plan as it was";
        EXPECT_EQ(Names(), std::vector<std::string>{"stack-plan"}) << "nothing left beside it";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBadPlan, BadPlanTest, testing::ValuesIn(BadPlanCases), RowName);

// A damaged plan found by a reading, not only by a change, is kept aside there and then; the
// next reading finds no plan, and the kept file is never taken for one. A look that must change
// nothing only tells.
TEST_F(StackPlanTest, ReadingKeepsADamagedPlanAsideOnce)
{
    std::ofstream(Plan) << "KT settings stack plan, format 0\nports = 300-303\n";
    const TStackPlan Peeked = PeekStackPlan(Plan);
    EXPECT_EQ(Peeked.State, plDamaged);
    EXPECT_EQ(Peeked.Problem, "The stack plan " + Plan + " is damaged: line 1: there is no plan of format 0.");
    EXPECT_EQ(Names(), std::vector<std::string>{"stack-plan"});
    const TStackPlan First = ReadStackPlan(Plan);
    EXPECT_EQ(First.State, plDamaged);
    EXPECT_EQ(First.Problem.rfind("The stack plan " + Plan + " is damaged: line 1: there is no plan of format 0. "
                                  "It is kept as " + Plan + ".damaged-",
                                  0),
              0u)
        << First.Problem;
    EXPECT_EQ(ReadStackPlan(Plan).State, plAbsent);
    EXPECT_EQ(Names().size(), 1u);
    // A second damaged plan in the same minute gets a name of its own.
    std::ofstream(Plan) << "not a plan";
    EXPECT_EQ(ReadStackPlan(Plan).State, plDamaged);
    EXPECT_EQ(Names().size(), 2u) << "the first kept file stays";
}

namespace {

std::string BlockText(const std::string& Label, const std::string& Ports)
{
    return "[" + Label + "]\nprogram = KT-VARNE Settings\nports = " + Ports + "\ninterrupt = 5\nrecorded = 2026-12-18 10:04\n";
}

// A record another program's older version wrote, a comment and a blank line inside it.
const std::string OlderRecord = "[KT-SOLAN 2]\r\nprogram = KT-SOLAN Settings\r\nports = FFFFFFF0-F\r\n\r\n"
                                "# written by hand\r\ninterrupt = none\r\n";

}  // namespace

// One bad block costs that block alone: the other boards still count, the block is told by its
// label and its line, and every change writes it back as it stood, in its place among the boards.
TEST_F(StackPlanTest, AnUnreadBlockCostsItselfAloneAndKeepsItsPlace)
{
    std::ofstream(Plan, std::ios::binary) << "KT settings stack plan, format 1\n\n" + BlockText("A", "300-303") + "\n" +
                                                 OlderRecord + "\n" + BlockText("C", "340-343");
    const TStackPlan Read = ReadStackPlan(Plan);
    EXPECT_EQ(Read.State, plRead);
    EXPECT_EQ(LabelsOf(Read.Boards), (std::vector<std::string>{"A", "C"}));
    ASSERT_EQ(Read.Unread.size(), 1u);
    EXPECT_EQ(Read.Unread[0].Text, OlderRecord);
    EXPECT_EQ(Read.Problem, "One block of the stack plan " + Plan +
                                " could not be read, and what it takes is unknown: the block \"KT-SOLAN 2\", line 11: "
                                "\"FFFFFFF0-F\" is not a range of ports such as 300-31F (hexadecimal).");
    EXPECT_EQ(Names(), std::vector<std::string>{"stack-plan"}) << "never moved aside";
    EXPECT_EQ(OtherBoardsOfPlan(Read, "").size(), 2u);

    const auto OlderStandsBetween = [this](const std::string& Before, const std::string& After) {
        const std::string Text = Contents(Plan);
        const std::size_t At = Text.find("\n" + OlderRecord);
        return At != std::string::npos && (Before.empty() || Text.find("[" + Before + "]") < At) &&
               (After.empty() || Text.find("[" + After + "]") > At);
    };
    const TPlanChange Added = RecordStackBoard(Plan, Board("D", 0x360, 0x363, 7));
    EXPECT_TRUE(Added.Done);
    EXPECT_EQ(Added.Said, Read.Problem);
    EXPECT_TRUE(OlderStandsBetween("A", "C")) << Contents(Plan);
    ASSERT_TRUE(RecordStackBoard(Plan, Board("A", 0x200, 0x203, 5)).Done);
    EXPECT_TRUE(OlderStandsBetween("A", "C")) << "A record replaced in place: " << Contents(Plan);
    ASSERT_TRUE(RecordStackBoard(Plan, Board("A2", 0x200, 0x203, 5), {"A", true}).Done);
    EXPECT_TRUE(OlderStandsBetween("A2", "C")) << "A record renamed in place: " << Contents(Plan);
    ASSERT_TRUE(RemoveStackBoard(Plan, "A2").Done);
    EXPECT_TRUE(OlderStandsBetween("", "C")) << Contents(Plan);

    const TStackPlan After = ReadStackPlan(Plan);
    EXPECT_EQ(LabelsOf(After.Boards), (std::vector<std::string>{"C", "D"}));
    ASSERT_EQ(After.Unread.size(), 1u);
    EXPECT_EQ(After.Unread[0].Text, OlderRecord);
    EXPECT_EQ(After.Unread[0].Place, 0u);
}

// Two bad blocks are counted, the first told; one without a label is told by its line.
TEST(UnreadBlocks, AreCountedAndTheFirstIsTold)
{
    const TPlanText Read = ReadPlanText("KT settings stack plan, format 1\nports = 300-303\n\n" + BlockText("A", "300-303") +
                                        "[B]\n" + BlockText("A", "310-313"));
    EXPECT_EQ(LabelsOf(Read.Boards), std::vector<std::string>{"A"});
    ASSERT_EQ(Read.Unread.size(), 3u);
    EXPECT_EQ(Read.Unread[0].Text, "ports = 300-303\n");
    EXPECT_EQ(UnreadBlocksText(Read.Unread, "the stack plan"),
              "3 blocks of the stack plan could not be read, and what they take is unknown; the first, the block at "
              "line 2: a fact before any board's label.");
    EXPECT_EQ(UnreadBlocksText({}, "the stack plan"), "");
}

TEST_F(StackPlanTest, ARecordReplacesItsOwnLabelInItsPlace)
{
    for (const TStackBoard& Recorded :
         {Board("A", 0x300, 0x303, 5), Board("B", 0x320, 0x33F, 0, "KT-SOLAN Settings"), Board("C", 0x340, 0x343, 7)})
        ASSERT_TRUE(RecordStackBoard(Plan, Recorded).Done);
    const TStackBoard Moved = Board("B", 0x200, 0x21F, 0, "KT-SOLAN Settings");
    EXPECT_TRUE(RecordStackBoard(Plan, Moved).Done);
    const TStackPlan Read = ReadStackPlan(Plan);
    EXPECT_EQ(LabelsOf(Read.Boards), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(SameBoards({Read.Boards[1]}, {Moved}));
}

TEST_F(StackPlanTest, RemovingTakesOutThatBoardAlone)
{
    for (const char* Label : {"A", "B", "C"})
        ASSERT_TRUE(RecordStackBoard(Plan, Board(Label, 0x300, 0x303, 5)).Done);
    TPlanChange Change = RemoveStackBoard(Plan, "B");
    EXPECT_TRUE(Change.Done);
    EXPECT_EQ(LabelsOf(ReadStackPlan(Plan).Boards), (std::vector<std::string>{"A", "C"}));
    const std::string Before = Contents(Plan);
    Change = RemoveStackBoard(Plan, "B");
    EXPECT_TRUE(Change.Done) << "a board that is not there is no fault";
    EXPECT_EQ(Change.Said, "");
    EXPECT_EQ(Contents(Plan), Before);
}

// Programs recording at the same moment each read the plan afresh under the lock, so none
// writes over another's board, and a reader never sees half a plan.
TEST_F(StackPlanTest, TwoProgramsRecordingAtOnceLoseNoBoard)
{
    constexpr int Programs = 2, Records = 60;
    std::vector<std::string> Faults(Programs);
    std::vector<std::thread> Running;
    for (int Program = 0; Program < Programs; ++Program)
        Running.emplace_back([&, Program] {
            for (int Record = 0; Record < Records; ++Record) {
                const std::string Label = "P" + std::to_string(Program) + " board " + std::to_string(Record);
                const TPlanChange Change = RecordStackBoard(Plan, Board(Label, 0x300, 0x303, 5));
                if (!Change.Done || !Change.Said.empty())
                    Faults[std::size_t(Program)] += Label + ": " + Change.Said + "\n";
                const TStackPlan Seen = ReadStackPlan(Plan);
                if (Seen.State != plRead)
                    Faults[std::size_t(Program)] += "read after " + Label + ": " + Seen.Problem + "\n";
            }
        });
    for (std::thread& Program : Running)
        Program.join();
    for (const std::string& Fault : Faults)
        EXPECT_EQ(Fault, "");
    const TStackPlan Read = ReadStackPlan(Plan);
    ASSERT_EQ(Read.Boards.size(), std::size_t(Programs * Records));
    for (int Program = 0; Program < Programs; ++Program) {
        // Each program's boards stand in the order it recorded them.
        std::vector<std::string> Own;
        for (const TStackBoard& Recorded : Read.Boards)
            if (Recorded.Label.rfind("P" + std::to_string(Program) + " ", 0) == 0)
                Own.push_back(Recorded.Label);
        ASSERT_EQ(Own.size(), std::size_t(Records));
        for (int Record = 0; Record < Records; ++Record)
            EXPECT_EQ(Own[std::size_t(Record)], "P" + std::to_string(Program) + " board " + std::to_string(Record));
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"stack-plan"}) << "no temporary file left";
}

namespace {

struct TPlanPathCase : TNamedRow {
    const char* DataHome;
    const char* Expected;
};

// HOME is the test's folder; a relative data folder would depend on the working directory.
const TPlanPathCase PlanPathCases[] = {
    {"data home set", "/DATA", "/DATA/kt-settings/stack-plan"},
    {"data home unset", nullptr, "/HOME/.local/share/kt-settings/stack-plan"},
    {"data home relative", "relative/data", "/HOME/.local/share/kt-settings/stack-plan"},
};

class PlanPathTest : public StackPlanTest, public testing::WithParamInterface<TPlanPathCase> {
protected:
    void SetUp() override
    {
        StackPlanTest::SetUp();
        for (const char* Name : {"HOME", "XDG_DATA_HOME"})
            if (const char* Value = getenv(Name))
                Saved.emplace_back(Name, Value);
    }
    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        for (const auto& [Name, Value] : Saved)
            setenv(Name.c_str(), Value.c_str(), 1);
        SetStackPlanPath("");
        StackPlanTest::TearDown();
    }

    std::vector<std::pair<std::string, std::string>> Saved;
};

}  // namespace

// The user's own plan is where the desktop's rules put data, and its folders are made at the
// first record; --stack names another, and nothing is written to the user's then.
TEST_P(PlanPathTest, TheUsersPlanFollowsTheDesktopsRules)
{
    const std::string Home = Folder + "/home", Data = Folder + "/data";
    setenv("HOME", Home.c_str(), 1);
    if (GetParam().DataHome == nullptr)
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", std::string(GetParam().DataHome) == "/DATA" ? Data.c_str() : GetParam().DataHome, 1);
    std::string Expected = GetParam().Expected;
    Expected = Expected.rfind("/DATA", 0) == 0 ? Data + Expected.substr(5) : Home + Expected.substr(5);

    SetStackPlanPath(Folder + "/given-plan");
    EXPECT_EQ(StackPlanPath(), Folder + "/given-plan");
    ASSERT_TRUE(RecordStackBoard(StackPlanPath(), Board("KT-VARNE 1", 0x300, 0x303, 5)).Done);
    EXPECT_FALSE(fs::exists(Expected));

    SetStackPlanPath("");
    EXPECT_EQ(StackPlanPath(), Expected);
    const TPlanChange Change = RecordStackBoard(StackPlanPath(), Board("KT-VARNE 1", 0x300, 0x303, 5));
    EXPECT_TRUE(Change.Done) << Change.Said;
    EXPECT_EQ(ReadStackPlan(Expected).Boards.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(DataFolders, PlanPathTest, testing::ValuesIn(PlanPathCases), RowName);

namespace {

struct TLabelCase : TNamedRow {
    std::string Typed;
    // What it reads as; empty when refused.
    std::string Label;
    const char* Fault;
};

std::string Repeated(const std::string& Text, int Count)
{
    std::string Result;
    for (int Index = 0; Index < Count; ++Index)
        Result += Text;
    return Result;
}

const TLabelCase LabelCases[] = {
    {"plain", "KT-SOLAN 2", "KT-SOLAN 2", ""},
    {"spaces around", "  Left relay  ", "Left relay", ""},
    {"60 letters of two bytes", Repeated("\xc3\xa9", 60), Repeated("\xc3\xa9", 60), ""},
    {"61 characters", Repeated("x", 61), "", "the label is 61 characters long, more than the 60 it may have"},
    {"tab", "a\tb", "", "the label holds a control character (such as a tab or a line break) as character 2"},
    {"delete", "a\x7f", "", "control character"},
    {"C1 control", "a\xc2\x85", "", "control character"},
    {"not UTF-8", "caf\xe9", "", "the label is not valid UTF-8 text"},
    {"overlong slash", "\xc0\xaf", "", "the label is not valid UTF-8 text"},
    {"only spaces", "   ", "", "the label is empty"},
    {"no-break, em and ideographic spaces around", "\xc2\xa0\xe2\x80\x83Left relay\xe3\x80\x80\xc2\xa0", "Left relay",
     ""},
    {"a no-break space inside", "Left\xc2\xa0relay", "Left\xc2\xa0relay", ""},
    {"Greek, Cyrillic and a dash", "\xce\xb1\xce\xb2 \xd0\xb4\xd0\xb0 \xe2\x80\x93 2", "\xce\xb1\xce\xb2 \xd0\xb4\xd0\xb0 \xe2\x80\x93 2", ""},
    {"an emoji", "Relay \xf0\x9f\x94\x8c", "",
     "the label holds a character the sheet's fonts cannot draw (U+1F50C) as character 7; Latin, Greek and Cyrillic "
     "letters, digits and common punctuation are drawn"},
    {"a zero-width space alone", "\xe2\x80\x8b", "",
     "the label holds an invisible formatting character (U+200B) as character 1"},
    {"a right-to-left override", "KT-\xe2\x80\xae" "1 ENRAV", "",
     "the label holds an invisible formatting character (U+202E) as character 4"},
    {"a soft hyphen", "Re\xc2\xadlay", "", "invisible formatting character (U+00AD)"},
    {"an em space inside", "Left\xe2\x80\x83relay", "",
     "the label holds a space of another kind than the ordinary one (U+2003) as character 5"},
};

class LabelTest : public testing::TestWithParam<TLabelCase> {};

}  // namespace

// A label counts characters, not bytes, and never carries what would break a line of the plan
// or of a terminal.
TEST_P(LabelTest, ReadsALabelAsTypedOrSaysWhyNot)
{
    const TLabelCase& Case = GetParam();
    std::string Label = "unchanged";
    const std::string Fault = ReadLabel(Case.Typed, Label);
    if (Case.Label.empty()) {
        EXPECT_NE(Fault.find(Case.Fault), std::string::npos) << Fault;
        EXPECT_EQ(Label, "unchanged");
    } else {
        EXPECT_EQ(Fault, "");
        EXPECT_EQ(Label, Case.Label);
    }
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelTest, testing::ValuesIn(LabelCases), RowName);

namespace {

struct TPlanTextCase : TNamedRow {
    std::string Text;
    TPlanTextState State;
    std::size_t Boards;
    std::size_t Unread;
    // The file's fault, or the first unread block's with its line.
    std::string Fault;
};

const std::string Block = "[A]\nprogram = P\nports = 300-303\ninterrupt = 5\nrecorded = today\n";

// What a person's editor may do to the file is read; what leaves a fact in doubt is not, and
// costs its block alone.
const TPlanTextCase PlanTextCases[] = {
    {"as written", "KT settings stack plan, format 1\n" + Block, ptRead, 1, 0, ""},
    {"Windows line ends and a byte order mark", "\xef\xbb\xbfKT settings stack plan, format 1\r\n[A]\r\nprogram = P\r\n"
     "ports = 300-303\r\ninterrupt = none\r\nrecorded = today\r\n", ptRead, 1, 0, ""},
    {"comments, blank lines and spaces", "KT settings stack plan, format 1\n# mine\n\n  [A]  \n program=P\n"
     "ports =300-303 \n\ninterrupt= 5\nrecorded = today", ptRead, 1, 0, ""},
    {"only white space", " \n\r\n", ptRead, 0, 0, ""},
    {"white space on every line", "\n \n\t\r\n", ptRead, 0, 0, ""},
    {"a label twice", "KT settings stack plan, format 1\n" + Block + Block, ptRead, 1, 1,
     "line 7: the label \"A\" is given twice"},
    {"a fact twice", "KT settings stack plan, format 1\n" + Block + "ports = 300-303\n", ptRead, 0, 1,
     "line 7: the board's ports is given twice"},
    {"an unknown fact", "KT settings stack plan, format 1\n[A]\ncolour = red\n", ptRead, 0, 1,
     "line 3: \"colour\" is not a fact of a board; a board has program, ports, interrupt and recorded"},
    {"ports the wrong way round", "KT settings stack plan, format 1\n[A]\nports = 303-300\n", ptRead, 0, 1,
     "line 3: \"303-300\" is not a range of ports"},
    {"ports beyond the ISA space", "KT settings stack plan, format 1\n[A]\nports = 300-10000\n", ptRead, 0, 1,
     "is not a range of ports"},
    {"interrupt 16", "KT settings stack plan, format 1\n[A]\ninterrupt = 16\n", ptRead, 0, 1,
     "line 3: \"16\" is not an interrupt from 1 to 15, nor none"},
    {"a label without its bracket", "KT settings stack plan, format 1\n[A\n", ptRead, 0, 1,
     "line 2: a board's label ends with ]"},
    {"an unfinished last board", "KT settings stack plan, format 1\n[A]\nprogram = P\n", ptRead, 0, 1,
     "line 2: the board \"A\" has no ports line"},
    {"a fact before any label", "KT settings stack plan, format 1\nports = 300-303\n" + Block, ptRead, 1, 1,
     "line 2: a fact before any board's label"},
    {"a format that never was", "KT settings stack plan, format 0\n", ptDamaged, 0, 0,
     "line 1: there is no plan of format 0"},
    {"another file", "[A]\nprogram = P\n", ptForeign, 0, 0, "its first line is not"},
    {"a long line is quoted by its start", "KT settings stack plan, format 1\n[A]\nports = " + std::string(900000, '3') + "\n",
     ptRead, 0, 1, ("line 3: \"" + std::string(80, '3') + "\xe2\x80\xa6\" is not a range of ports")},
    {"an emoji in a label", "KT settings stack plan, format 1\n[Relay \xf0\x9f\x94\x8c]\n", ptRead, 0, 1,
     "line 2: the label holds a character the sheet's fonts cannot draw (U+1F50C)"},
};

class PlanTextTest : public testing::TestWithParam<TPlanTextCase> {};

}  // namespace

TEST_P(PlanTextTest, ReadsWhatAPersonsEditorLeavesAndNothingInDoubt)
{
    const TPlanText Read = ReadPlanText(GetParam().Text);
    EXPECT_EQ(Read.State, GetParam().State);
    EXPECT_EQ(Read.Boards.size(), GetParam().Boards);
    ASSERT_EQ(Read.Unread.size(), GetParam().Unread);
    const std::string Fault =
        Read.Unread.empty() ? Read.Fault : "line " + std::to_string(Read.Unread[0].Line) + ": " + Read.Unread[0].Fault;
    EXPECT_NE(Fault.find(GetParam().Fault), std::string::npos) << Fault;
    if (GetParam().Fault.empty())
        EXPECT_EQ(Fault, "");
    EXPECT_LE(Fault.size(), 200u) << "a fault is told in a line";
}

INSTANTIATE_TEST_SUITE_P(Texts, PlanTextTest, testing::ValuesIn(PlanTextCases), RowName);

// The resource check counts every other board of the plan, never this board's own record.
TEST(StackPlanBoards, TheCheckCountsEveryBoardButThisOne)
{
    TStackPlan Plan;
    Plan.Boards = {Board("KT-VARNE 1", 0x300, 0x303, 5), Board("KT-SOLAN 1", 0x320, 0x33F, 0, "KT-SOLAN Settings")};
    const std::vector<TOtherBoard> Others = OtherBoardsOfPlan(Plan, "KT-VARNE 1");
    ASSERT_EQ(Others.size(), 1u);
    EXPECT_EQ(Others[0].Name, "board \"KT-SOLAN 1\" of the stack plan");
    EXPECT_EQ(Others[0].First, 0x320u);
    EXPECT_EQ(Others[0].Last, 0x33Fu);
    EXPECT_EQ(Others[0].Irq, 0);
    EXPECT_EQ(PortRangeText(Plan.Boards[1]), "320-33F hex");
}

namespace {

const TStackBoard SolanCard{"KT-SOLAN Settings", "KT-SOLAN 1", 0x320, 0x33F, 0, "2026-12-17 16:40"};
const TStackBoard FirstVarne{"KT-VARNE Settings", "KT-VARNE 1", 0x300, 0x303, 5, "2026-12-17 16:50"};

struct TIdentityCase : TNamedRow {
    // Recorded before this session, by other boards.
    std::vector<TStackBoard> Others;
    // The label this session recorded its board under first, or none.
    const char* OwnEarlier;
    // The label this board is recorded under now; none for the one it is offered.
    const char* Label;
    bool Replace;
    bool Done;
    std::vector<std::string> LabelsAfter;
    // In what the record said.
    const char* Said;
};

const TIdentityCase IdentityCases[] = {
    {"a second board of one kind gets the next free label", {FirstVarne}, nullptr, nullptr, false, true,
     {"KT-VARNE 1", "KT-VARNE 2"}, ""},
    {"another program's label is refused", {SolanCard}, nullptr, "KT-SOLAN 1", false, false, {"KT-SOLAN 1"},
     "\"KT-SOLAN 1\" is another board's label in the stack plan: KT-SOLAN Settings, 320-33F hex, recorded "
     "2026-12-17 16:40; this board is not recorded over it."},
    {"a label of this kind recorded before this session is another board's", {FirstVarne}, nullptr, "KT-VARNE 1",
     false, false, {"KT-VARNE 1"}, "\"KT-VARNE 1\" is another board's label"},
    {"another board's label is taken when told to replace it", {SolanCard}, nullptr, "KT-SOLAN 1", true, true,
     {"KT-SOLAN 1"}, ""},
    {"a new label renames this board's record in its place", {SolanCard}, "KT-VARNE 1", "Relays by the door", false,
     true, {"KT-SOLAN 1", "Relays by the door"}, ""},
    {"recorded again, this board keeps its record", {SolanCard}, "KT-VARNE 1", "KT-VARNE 1", false, true,
     {"KT-SOLAN 1", "KT-VARNE 1"}, ""},
};

class BoardIdentityTest : public testing::TestWithParam<TIdentityCase> {
protected:
    const TScratchPlan Scratch;
};

}  // namespace

// Two boards of one kind in a stack are ordinary: each keeps a record of its own, a label another
// board has is never taken in silence, and this board's new label renames its one record.
TEST_P(BoardIdentityTest, EachBoardKeepsOneRecordOfItsOwn)
{
    const TIdentityCase& Case = GetParam();
    for (const TStackBoard& Other : Case.Others)
        ASSERT_TRUE(RecordStackBoard(Scratch.Plan, Other).Done);
    TStackBoard This{"KT-VARNE Settings", "", 0x300, 0x303, 5, "2026-12-18 10:04"};
    if (Case.OwnEarlier != nullptr) {
        This.Label = Case.OwnEarlier;
        ASSERT_TRUE(RecordThisBoard(This).Done);
    }
    This.Label = Case.Label != nullptr ? Case.Label : BoardLabel("KT-VARNE");
    const std::string Before = Contents(Scratch.Plan);

    const TPlanChange Change = RecordThisBoard(This, Case.Replace);
    EXPECT_EQ(Change.Done, Case.Done) << Change.Said;
    EXPECT_NE(Change.Said.find(Case.Said), std::string::npos) << Change.Said;
    const TStackPlan After = ReadStackPlan(Scratch.Plan);
    EXPECT_EQ(LabelsOf(After.Boards), Case.LabelsAfter);
    if (!Case.Done) {
        EXPECT_EQ(Contents(Scratch.Plan), Before) << "nothing written";
        return;
    }
    EXPECT_EQ(BoardLabel("KT-VARNE"), This.Label) << "the session's label is the one recorded";
    const std::vector<TOtherBoard> Others = OtherBoardsOfPlan(After, BoardLabel("KT-VARNE"));
    EXPECT_EQ(Others.size(), After.Boards.size() - 1) << "this board's own record alone is left out";
}

INSTANTIATE_TEST_SUITE_P(Records, BoardIdentityTest, testing::ValuesIn(IdentityCases), RowName);

namespace {

struct TUnwritableCase : TNamedRow {
    TStackBoard Board;
    const char* Said;
};

// What a driver library or a caller may hand over that the plan's reader would refuse.
const TUnwritableCase UnwritableCases[] = {
    {"a card base near the top of 32 bits", Board("KT-SOLAN 1", 0xFFFFFFF0, 0xFFFFFFF0 + 0x1F, 0, "KT-SOLAN Settings"),
     "The board \"KT-SOLAN 1\" is not recorded: its ports FFFFFFF0-F are not a range within the ports 0-FFFF "
     "(hexadecimal)."},
    {"a card base past FFFF", Board("KT-SOLAN 1", 0xFFF0, 0xFFF0 + 0x1F, 0, "KT-SOLAN Settings"),
     "its ports FFF0-1000F are not a range within the ports 0-FFFF"},
    {"interrupt 16", Board("KT-VARNE 1", 0x300, 0x303, 16), "its interrupt 16 is not one from 1 to 15"},
    {"a program's name with a line break", Board("KT-VARNE 1", 0x300, 0x303, 5, "KT\nVARNE"),
     "its program holds a control character"},
};

class UnwritableRecordTest : public StackPlanTest, public testing::WithParamInterface<TUnwritableCase> {};

}  // namespace

// A record the reader would refuse is never written, so that it cannot cost the plan its other
// boards at the next reading.
TEST_P(UnwritableRecordTest, IsRefusedAndThePlanKept)
{
    std::ofstream(Plan, std::ios::binary) << GoodPlan;
    const TPlanChange Change = RecordStackBoard(Plan, GetParam().Board);
    EXPECT_FALSE(Change.Done);
    EXPECT_NE(Change.Said.find(GetParam().Said), std::string::npos) << Change.Said;
    EXPECT_EQ(Contents(Plan), GoodPlan);
    EXPECT_EQ(ReadStackPlan(Plan).Boards.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Records, UnwritableRecordTest, testing::ValuesIn(UnwritableCases), RowName);

// A plan larger than the reader takes is told with its size and the limit, and left where it is:
// its boards may be real, and a new plan begun beside it would lose them all.
TEST_F(StackPlanTest, APlanTooLargeToReadIsToldAndNeverMoved)
{
    std::string Large = std::string(GoodPlan) + "# " + std::string(1 << 20, 'x') + "\n";
    std::ofstream(Plan, std::ios::binary) << Large;
    const TStackPlan Read = ReadStackPlan(Plan);
    EXPECT_EQ(Read.State, plUnreadable);
    EXPECT_EQ(Read.Problem, "The stack plan " + Plan + " cannot be read: it is " + std::to_string(Large.size()) +
                                " bytes, more than the 1048576 bytes (1 MiB) this program reads.");
    const TPlanChange Change = RecordStackBoard(Plan, Board("KT-VARNE 1", 0x300, 0x303, 5));
    EXPECT_FALSE(Change.Done);
    EXPECT_EQ(Change.Said, Read.Problem);
    EXPECT_EQ(Names(), std::vector<std::string>{"stack-plan"}) << "never moved aside";
    EXPECT_EQ(Contents(Plan), Large);
}
