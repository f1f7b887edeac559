// SheetFileNameTest.cpp: the name a sheet's file is proposed under takes every disk and share:
// a label's slashes, colons, backslashes and control characters never reach it, a long label
// is cut short between characters, letters of every script stay, and two boards of one day get
// two names.
#include <gtest/gtest.h>

#include "platform/system/SystemNames.h"
#include "setupctrls/sheet/SetupSheet.h"
#include "setupctrls/sheet/SheetFileName.h"

namespace {

struct TPartCase {
    const char* Name;
    std::string Label;
    std::string Part;
};

// Appends the whole of Text each time, so a letter of two bytes is never split, and zero times
// gives an empty string.
std::string Repeated(const std::string& Text, std::size_t Times)
{
    std::string Repeats;
    for (std::size_t Index = 0; Index < Times; ++Index)
        Repeats += Text;
    return Repeats;
}

// As long as a label may be.
const std::string Sixty = "Relay board by the door of the second test bench, left racks";

// Sixty has to stay defined above this table: objects at namespace scope in one file are built in
// order, and the table copies it. The limit counts characters, not bytes: 45 two-byte letters
// shrink to FileNamePartLimit letters. The literal after \x7f is split because the "e" of "end" is
// a hex digit and would otherwise join the escape.
const TPartCase PartCases[] = {
    {"a plain label stays", "KT-VARNE", "KT-VARNE"},
    {"a slash would make a folder", "Relays/door", "Relays-door"},
    {"a colon is refused by FAT and shares", "Bench:2", "Bench-2"},
    {"a backslash is a folder on a share", "Rack\\left", "Rack-left"},
    {"the rest a FAT disk refuses", "a*b?c\"d<e>f|g", "a-b-c-d-e-f-g"},
    {"blanks become one dash each run", "Relays by  the door", "Relays-by-the-door"},
    {"a run of dashes and separators is one dash", "Relays - / - door", "Relays-door"},
    {"control characters", std::string("Tab\tNew\nline\x7f" "end"), "Tab-New-line-end"},
    {"a C1 control character", "Bench\xc2\x85one", "Bench-one"},
    {"no dash or dot at either end", " -.Relays./ ", "Relays"},
    {"dots inside stay", "Board v1.2", "Board-v1.2"},
    {"letters of other scripts stay", "Prüfstand Süd", "Prüfstand-Süd"},
    {"a sixty-character label is cut to the limit", Sixty, "Relay-board-by-the-door-of-the-second-te"},
    {"letters of two bytes are cut between characters", Repeated("ü", 45), Repeated("ü", FileNamePartLimit)},
    {"nothing but separators leaves nothing", "/ : \\", ""},
};

TEST(SheetFileName, ALabelBecomesAPartThatEveryDiskTakes)
{
    for (const TPartCase& Case : PartCases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(FileNamePart(Case.Label), Case.Part);
    }
}

// Card and date are fixed by default, so two sheets differ in their label alone unless a case
// passes its own DateTime.
TSetupSheet SheetOf(const std::string& Label, const std::string& DateTime = "2026-12-18 10:04")
{
    TSetupSheet Sheet;
    Sheet.CardName = "KT-VARNE";
    Sheet.DateTime = DateTime;
    Sheet.PlanEntry.Label = Label;
    return Sheet;
}

struct TNameCase {
    const char* Name;
    TSetupSheet Sheet;
    std::string File;
};

TEST(SheetFileName, TheCardTheLabelAndTheSheetsDateInTheDocumentsFolder)
{
    // The card is left out when the label is the card followed by a separator: "KT-VARNE 1" gives
    // KT-VARNE-1, while "KT-VARNES" goes on with a letter and so keeps the card in front. A label
    // with nothing left also drops its dash, and of "2026-12-18 10:04" just the day is used.
    const TNameCase Cases[] = {
        {"a given label", SheetOf("Relays/door"), "KT-VARNE-Relays-door-2026-12-18.pdf"},
        {"the card's own label is not preceded by the card again", SheetOf("KT-VARNE 1"), "KT-VARNE-1-2026-12-18.pdf"},
        {"a label that only begins like the card", SheetOf("KT-VARNES"), "KT-VARNE-KT-VARNES-2026-12-18.pdf"},
        {"no label left", SheetOf("///"), "KT-VARNE-2026-12-18.pdf"},
        {"the sheet's own date", SheetOf("Relays/door", "2027-01-02 00:01"), "KT-VARNE-Relays-door-2027-01-02.pdf"},
    };
    for (const TNameCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The folder is asked for rather than spelled out, so the expectation holds whoever runs
        // the test.
        EXPECT_EQ(SheetFileName(Case.Sheet), DocumentsFolder() + "/" + Case.File);
    }
}

TEST(SheetFileName, TwoBoardsOfOneDayGetTwoNames)
{
    // Card and date are equal within each pair, so the label has to make the difference.
    EXPECT_NE(SheetFileName(SheetOf("KT-VARNE 1")), SheetFileName(SheetOf("KT-VARNE 2")));
    EXPECT_NE(SheetFileName(SheetOf("Relays/door")), SheetFileName(SheetOf("Relays by the door, left")));
}

}  // namespace
