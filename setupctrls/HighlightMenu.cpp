// HighlightMenu.cpp: the circles' entries in the board's main menu and the walk of the
// Previous and Next buttons from popup to popup.
#include "setupctrls/BoardHighlight.h"

void TBoardHighlight::BuildMenuEntries() {}

void TBoardHighlight::SetMenuChecked(bool) {}

void TBoardHighlight::PreviousClick(TObject*) {}

void TBoardHighlight::NextClick(TObject*) {}
