// RichTextRuns.h: finding a run of a rich-text document by its text, for tests that check how
// a passage is formatted.
#pragma once

#include <string>

#include "platform/core/RichText.h"

inline const TRichRun* RunWithText(const TRichDocument& Document, const std::string& Text)
{
    for (const TRichParagraph& Paragraph : Document.Paragraphs)
        for (const TRichRun& Run : Paragraph.Runs)
            if (Run.Text == Text)
                return &Run;
    return nullptr;
}
