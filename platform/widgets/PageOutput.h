// PageOutput.h: one page that the program draws, written to a PDF or PNG file or printed. The
// same drawing serves every output: it gets a canvas and the page's size in page units.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Classes.h"

class TCanvas;

// Page units are 96 to the inch, the screen's own pixels, so a drawing made for the screen keeps
// its proportions on paper.
struct TPageSize {
    int Width{0};
    int Height{0};
};

// A4 where the system's locale measures in metric, US Letter where it does not.
TPageSize LocalePageSize();

using TPageDrawing = std::function<void(TCanvas& Canvas, TPageSize Page)>;

// What a page's file says of itself: its title, and the program that made it with its version
// ("KT-VARNE Settings 1.2.3"), which a PDF reader shows as the document's creator.
struct TPageDocument {
    std::string Title;
    std::string Creator;
};

// A PNG page has this many pixels to the inch, and says so in the file, so that it prints sharp
// at its true size.
inline constexpr int PngPixelsPerInch = 300;

enum TPageFileFormat : std::uint8_t { pfPdf, pfPng };

// The format a file name's extension asks for (".pdf" or ".png", in any case); false for others.
bool PageFileFormat(const std::string& FileName, TPageFileFormat& Format);

// Raised when a page cannot be written; the message names the file and the reason.
class EPageWriteError : public Exception {
    using Exception::Exception;
};

// Writes the page into FileName, as its extension says: a PDF through a vector canvas, with the
// document's title and creator; a PNG as a picture at PngPixelsPerInch, the page's drawing made
// anew at that resolution, never enlarged. The page is made in memory and written whole or not at all (see WriteWholeFile): a failure, a full disk
// included, leaves no partial file and an earlier file of that name as it was, and only a
// regular file is replaced. FileName is bytes as the system takes them, used as a path only.
// Throws EPageWriteError with the system's reason.
void WritePageFile(const std::string& FileName, const TPageDocument& Document, TPageSize Page,
                   const TPageDrawing& Draw);
// The same in the format given, whatever the name's extension (a printer's file output).
void WritePageFile(const std::string& FileName, TPageFileFormat Format, const TPageDocument& Document, TPageSize Page,
                   const TPageDrawing& Draw);
