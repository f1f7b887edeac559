// SheetFileName.cpp: a label made safe as a part of a file name, and the sheet's proposed file.
#include "setupctrls/sheet/SheetFileName.h"

#include <string_view>
#include <vector>

#include "platform/system/SystemNames.h"
#include "setupctrls/sheet/SetupSheet.h"

namespace {

// What a disk, a share or a path refuses in a name, and what would part the name into words.
bool Separates(unsigned char Byte)
{
    return Byte < 0x20 || Byte == 0x7F || std::string_view(" -/\\:*?\"<>|").find(char(Byte)) != std::string_view::npos;
}

// The C1 control characters, U+0080 to U+009F, are 0xC2 and a second byte in UTF-8.
bool IsC1Control(const std::string& Text, std::size_t At)
{
    return (unsigned char)Text[At] == 0xC2 && At + 1 < Text.size() && (unsigned char)Text[At + 1] >= 0x80 &&
           (unsigned char)Text[At + 1] <= 0x9F;
}

bool ContinuesCharacter(unsigned char Byte)
{
    return (Byte & 0xC0) == 0x80;
}

void TrimEnd(std::string& Part)
{
    while (!Part.empty() && (Part.back() == '-' || Part.back() == '.'))
        Part.pop_back();
}

}  // namespace

std::string FileNamePart(const std::string& Text)
{
    std::string Part;
    std::size_t Characters = 0;
    bool Gap = false;
    for (std::size_t At = 0; At < Text.size(); ++At) {
        const auto Byte = (unsigned char)Text[At];
        if (const std::size_t Refused = IsC1Control(Text, At) ? 2 : Separates(Byte) ? 1 : 0; Refused > 0) {
            At += Refused - 1;
            Gap = !Part.empty();
            continue;
        }
        if (Part.empty() && Byte == '.')
            continue;
        if (!ContinuesCharacter(Byte)) {
            if (Characters + (Gap ? 1 : 0) >= FileNamePartLimit)
                break;
            if (Gap) {
                Part += '-';
                ++Characters;
                Gap = false;
            }
            ++Characters;
        }
        Part += char(Byte);
    }
    TrimEnd(Part);
    return Part;
}

std::string SheetFileName(const TSetupSheet& Sheet)
{
    const std::string Card = FileNamePart(Sheet.CardName);
    const std::string Label = FileNamePart(Sheet.PlanEntry.Label);
    const bool LabelNamesCard = !Card.empty() && Label.compare(0, Card.size(), Card) == 0 &&
                                (Label.size() == Card.size() || Label[Card.size()] == '-');
    std::vector<std::string> Parts;
    if (!LabelNamesCard)
        Parts.push_back(Card);
    Parts.push_back(Label);
    Parts.push_back(FileNamePart(Sheet.DateTime.substr(0, 10)));
    std::string Stem;
    for (const std::string& Part : Parts)
        if (!Part.empty())
            Stem += (Stem.empty() ? "" : "-") + Part;
    return DocumentsFolder() + "/" + (Stem.empty() ? "setup-sheet" : Stem) + ".pdf";
}
