// SetupSheet.h: the setup sheet, one page a technician keeps with the board: what was set in
// each area, in words and as the jumper block, where the areas are on the board, and whether
// the chosen resources are free.
#pragma once

#include <string>
#include <vector>

#include "platform/widgets/PageOutput.h"
#include "setupctrls/plan/StackPlan.h"
#include "setupctrls/check/WordList.h"

class TBoardHighlight;
class TBoardImage;
class TRadioPanel;
class TSetupSupporter;

// A verdict as the sheet prints it: a collision stands out from the rest.
struct TSheetVerdict {
    std::string Text;
    bool Collides{false};
};

// One setup area, a yellow circle's group. Panel's jumpers, with the labels beside them, are
// drawn as the area's jumper block; an area without jumpers has only words.
struct TSheetArea {
    std::string Title;
    TRadioPanel* Panel{nullptr};
    std::vector<TBoardHighlight*> Circles;
    // The setting in words, a line each.
    std::vector<std::string> Values;
    // Whether the resources it takes are free, as sentences for a record.
    std::vector<TSheetVerdict> Verdicts;
};

// A further record below the areas, such as the last calibration's results.
struct TSheetSection {
    std::string Title;
    std::vector<std::string> Lines;
};

struct TSetupSheet {
    std::string CardName;
    std::string ProgramName;
    std::string Version;
    std::string ComputerName;
    std::string UserName;
    std::string DateTime;
    // Where the verdicts come from: "the kernel's maps of this computer" or "the standard PC
    // table only (...)"; empty when the sheet has no verdicts.
    std::string CheckedAgainst;
    // This board as the stack plan records it; its label heads the sheet. The module names and
    // dates it; the program fills in its addresses and interrupt.
    TStackBoard PlanEntry;
    // Why this board has no entry, in words, when its addresses are not known (no card has
    // reported them); empty when PlanEntry holds it.
    std::string WhyNoPlanEntry;
    // Why the board cannot be set as the program has it, in words, when it cannot: such a sheet
    // is neither saved nor printed, and its board not recorded. Empty for a setting it can take.
    std::string Refused;
    // The plan's boards, this one among them once recorded.
    std::vector<TStackBoard> StackBoards;
    // That blocks of the plan could not be read, so that what they take is unknown, in words;
    // empty when every block was read.
    std::string StackUnread;
    TBoardImage* Board{nullptr};
    std::vector<TSheetArea> Areas;
    std::vector<TSheetSection> Sections;

    // The area whose jumpers Panel holds, or nullptr.
    TSheetArea* AreaOf(const TRadioPanel* Panel);
};

// The sheet of a board picture as far as the module knows it: the supporter's card name, this
// computer's name and the user's, the time now, the board's entry in the stack plan named and
// dated, and an area for each group of settings circles (yellow), in the board's order, numbered
// from 1. The program adds the values and verdicts, and the entry's addresses.
TSetupSheet SheetOfBoard(const TSetupSupporter& Supporter, TBoardImage* Board, const std::string& ProgramName,
                         const std::string& Version);

// Writes the sheet into a PDF or PNG file on the locale's paper, as WritePageFile does: never a
// partial file. Throws EPageWriteError.
void WriteSheetFile(const std::string& FileName, const TSetupSheet& Sheet);

// Each verdict of the sheet that collides, a line each, its area's title first: "Base Address:
// 2F8-2FB is in use by serial port COM2 (ttyS1) at 2F8-2FF", in the areas' order.
std::vector<std::string> SheetCollisions(const TSetupSheet& Sheet);

// "Card setup sheet", and ": " and the board's label when the plan names it: the page's heading
// and the printed document's name.
std::string SheetTitle(const TSetupSheet& Sheet);
// The sheet's file or print job: its title, and the program and version that made it.
TPageDocument SheetDocument(const TSetupSheet& Sheet);
// The local time now as the sheet writes it: "yyyy-mm-dd hh:mm".
std::string SheetTimeNow();
