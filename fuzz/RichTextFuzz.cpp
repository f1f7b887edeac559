// RichTextFuzz.cpp: any bytes as the help window's rich text. The reader must take them all,
// never failing, and what it makes of them must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const TRichDocument Document = ParseRichText(std::string_view(reinterpret_cast<const char*>(Data), Size));
    if (Document.Paragraphs.empty())
        std::abort();
    for (const TRichParagraph& Paragraph : Document.Paragraphs)
        for (std::size_t Index = 1; Index < Paragraph.Runs.size(); ++Index)
            if (Paragraph.Runs[Index].Format == Paragraph.Runs[Index - 1].Format)
                std::abort();
    PlainText(Document);
    return 0;
}
