// RichText.h: our reader of rich text (RTF) as help texts use it, and the document model it
// produces: paragraphs of runs, each run UTF-8 text in one character format. Plain C++ without
// the toolkit, so that the reader can be fed hostile input on its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Types.h"

// The character format of a run. Color is clWindowText where the text has no colour of its own
// (no \cf, an empty colour-table entry, or an index outside the table); FontName is empty where
// the text names no font, so the box's own font shows.
struct TRichFormat {
    bool Bold{false};
    bool Italic{false};
    bool Underline{false};
    int HalfPoints{24};  // \fs: font size in half-points, 24 (12 pt) unless the text says otherwise
    TColor Color{clWindowText};
    std::string FontName;
    friend bool operator==(const TRichFormat&, const TRichFormat&) = default;
};

// Text in one format. A line break inside a paragraph (\line) is "\n"; a tab is "\t", and so is
// what separates the cells of a table's row.
struct TRichRun {
    std::string Text;
    TRichFormat Format;
    friend bool operator==(const TRichRun&, const TRichRun&) = default;
};

// Neighbouring runs always differ in format; an empty paragraph has no runs.
struct TRichParagraph {
    std::vector<TRichRun> Runs;
    friend bool operator==(const TRichParagraph&, const TRichParagraph&) = default;
};

// At least one paragraph: the text after the last \par is a paragraph of its own, even when empty.
// A page break ends a paragraph as \par does, and so does the end of a table's row.
struct TRichDocument {
    std::vector<TRichParagraph> Paragraphs = std::vector<TRichParagraph>(1);
    friend bool operator==(const TRichDocument&, const TRichDocument&) = default;
};

// Reads any bytes without failing: what it does not understand it skips or ignores. Hidden text
// and an object's own data are not shown (its result is), nor anything after the brace that
// closes the document. Bytes beyond ASCII are read in the declared code page (\ansicpg, 1252
// unless declared). Time and memory grow linearly with the input, whatever its nesting or
// numbers.
TRichDocument ParseRichText(std::string_view Source);

// The document's text, paragraphs joined with "\n".
std::string PlainText(const TRichDocument& Document);
