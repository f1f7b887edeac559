// HelpText.cpp: the help window's document, piece by piece. The colour table's entries 1 to 3
// are the ring colours of the settings, options and calibration circles.
#include "setupctrls/supporter/HelpText.h"

#include <cstdint>

namespace {

constexpr const char* LineBreak = "\r\n";

// A name as document text: the characters that would start markup are escaped, and letters
// beyond ASCII become Unicode escapes, so that no name can change the document around it.
std::string Escaped(const std::string& Utf8)
{
    std::string Result;
    for (std::size_t Index = 0; Index < Utf8.size();) {
        const unsigned char Lead = static_cast<unsigned char>(Utf8[Index]);
        if (Lead < 0x80) {
            if (Lead == '\\' || Lead == '{' || Lead == '}')
                Result += '\\';
            Result += char(Lead);
            ++Index;
            continue;
        }
        // The lead byte tells how many bytes the character takes. A stray continuation byte (0x80
        // to 0xBF) counts as a sequence of one and becomes the replacement character U+FFFD.
        const int Length = Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC0 ? 2 : 1;
        std::uint32_t Code = Length == 1 ? 0xFFFD : Lead & (0x7F >> Length);
        int Taken = 1;
        for (; Taken < Length && Index + Taken < Utf8.size(); ++Taken) {
            const unsigned char Next = static_cast<unsigned char>(Utf8[Index + Taken]);
            // The byte that breaks the sequence is not taken, so the outer loop reads it again as
            // the start of a character and an ASCII letter after a cut-off sequence survives.
            if ((Next & 0xC0) != 0x80)
                break;
            Code = (Code << 6) | (Next & 0x3F);
        }
        if (Taken != Length || Code > 0x10FFFF)
            Code = 0xFFFD;
        // Signed 16-bit units, as the escape takes them; beyond the basic plane, a surrogate pair.
        auto Unit = [&Result](std::uint32_t Value) {
            Result += "\\u" + std::to_string(std::int16_t(std::uint16_t(Value))) + "?";
        };
        // For example U+1F600 leaves 0xF600 after the subtraction, which splits into 0xD83D and
        // 0xDE00.
        if (Code >= 0x10000) {
            Unit(0xD800 + ((Code - 0x10000) >> 10));
            Unit(0xDC00 + ((Code - 0x10000) & 0x3FF));
        } else {
            Unit(Code);
        }
        // Taken is at least 1, so malformed input cannot stall the loop.
        Index += std::size_t(Taken);
    }
    return Result;
}

}  // namespace

std::string BuildHelpText(const THelpTextSettings& Settings)
{
    std::string Text;
    // The brace opened here stays open until the last line of the function, so each piece between
    // must balance its own braces. The colour table's first entry is number 0, the dark grey of
    // plain text. Font sizes are in half points: \fs32 is 16 point.
    Text += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
            "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
            "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0";
    Text += LineBreak;
    Text += "{\\b ";
    const std::string CardName = Escaped(Settings.CardName);
    Text += Escaped(Settings.CompanyName) + " " + CardName + (Settings.bSeries ? " Series" : "");
    // The size change stands after the closing brace, outside the bold group, so it holds for the
    // paragraphs that follow.
    Text += " Settings Program}\\par\\par\\fs24";
    Text += LineBreak;
    Text += "This program will help you configure the option jumpers and settings associated with this product. "
            "You should have the product in-hand when first using this program.\\par\\par";
    Text += LineBreak;
    Text += "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par";
    Text += LineBreak;
    Text += "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and "
            "optional features of the product family.\\par\\par";
    Text += LineBreak;
    Text += "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
            "controlling the hardware device. Run this settings program again once the card is installed. ";
    // Continues the paragraph begun above, which has no \par yet. Each coloured phrase is a group
    // of its own, so the text colour returns at its closing brace.
    Text += "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform "
            "the {\\cf3 calibration circles}.\\par\\par";
    Text += LineBreak;
    Text += "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
            "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain "
            "on-screen. ";
    Text += "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par";
    Text += LineBreak;
    if (Settings.MultiPort) {
        Text += "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration "
                "options for each port are handled identically; ";
        Text += "this program only shows the setup once, but you need to perform this setup for each group of "
                "options on your device.\\par\\par";
        Text += LineBreak;
    }
    if (Settings.ListsCards) {
        Text += "To see a list of " + CardName + " cards installed, click \"Display " + CardName +
                " Cards Installed\" under the File menu.\\par\\par";
        Text += LineBreak;
    }
    Text += "}";
    return Text;
}
