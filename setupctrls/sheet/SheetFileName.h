// SheetFileName.h: the name under which a sheet's file is proposed: the card, the board's label
// and the sheet's date, in characters that every disk and network share takes, so that each
// board of a day gets a file of its own.
#pragma once

#include <cstddef>
#include <string>

struct TSetupSheet;

// The most characters a part of a proposed name keeps of its text.
inline constexpr std::size_t FileNamePartLimit = 40;

// Text as a part of a file name. Each run of blanks, dashes, slashes, colons, backslashes, control
// characters and the others a FAT disk or a Windows share refuses (* ? " < > |) becomes one '-';
// no dash or dot is left at either end, where a share refuses a dot and a shell takes a dash for
// an option. Letters of every script stay. At most FileNamePartLimit characters, never cut
// inside one; empty when nothing is left.
std::string FileNamePart(const std::string& Text);

// The file that saving a sheet, or printing it into a file, proposes: "<card>-<label>-<date>.pdf"
// in the user's documents folder, the date (yyyy-mm-dd) the sheet's, each part made by
// FileNamePart. A label that begins with the card's name, as "KT-VARNE 1" does, stands alone.
std::string SheetFileName(const TSetupSheet& Sheet);
