// Unrtf.h: the text that Debian's unrtf, a reader independent of ours, finds in a rich-text
// document, for tests that check our reader against it.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/RunProgram.h"

// The unrtf program on the search path (or in /usr/bin), or empty.
inline std::string FindUnrtf()
{
    std::vector<std::string> Folders;
    if (const char* Path = std::getenv("PATH")) {
        std::stringstream Stream(Path);
        for (std::string Folder; std::getline(Stream, Folder, ':');)
            if (!Folder.empty())
                Folders.push_back(Folder);
    }
    Folders.push_back("/usr/bin");
    for (const std::string& Folder : Folders) {
        const std::string Candidate = Folder + "/unrtf";
        if (access(Candidate.c_str(), X_OK) == 0)
            return Candidate;
    }
    return {};
}

// A character as UTF-8.
inline std::string Utf8(char32_t Code)
{
    std::string Text;
    if (Code < 0x80) {
        Text += char(Code);
    } else if (Code < 0x800) {
        Text += char(0xC0 | (Code >> 6));
        Text += char(0x80 | (Code & 0x3F));
    } else {
        Text += char(0xE0 | (Code >> 12));
        Text += char(0x80 | ((Code >> 6) & 0x3F));
        Text += char(0x80 | (Code & 0x3F));
    }
    return Text;
}

// unrtf's HTML body as text: <br> and the end of a table row are line breaks, other tags
// vanish, source line ends are white space, and the entities it writes (by name or by number)
// are decoded. (Its plain-text output drops \emdash and writes code page 1252 bytes, so it
// could not check either.)
inline std::string HtmlBodyText(const std::string& Html)
{
    static const std::pair<const char*, const char*> Entities[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"nbsp", " "}, {"mdash", "\u2014"}, {"ndash", "\u2013"}, {"uuml", "\u00FC"},
        {"Scaron", "\u0160"},
    };
    const std::size_t BodyTag = Html.find("<body");
    const std::size_t Start = BodyTag == std::string::npos ? 0 : Html.find('>', BodyTag) + 1;
    const std::size_t End = std::min(Html.find("</body>", Start), Html.size());
    std::string Text;
    for (std::size_t I = Start; I < End; ++I) {
        if (Html[I] == '<') {
            const std::size_t Close = Html.find('>', I);
            if (Html.compare(I, 3, "<br") == 0 || Html.compare(I, 5, "</tr>") == 0)
                Text += '\n';
            I = Close == std::string::npos ? End : Close;
        } else if (Html[I] == '&') {
            const std::size_t Semicolon = std::min(Html.find(';', I), End);
            const std::string Name = Html.substr(I + 1, Semicolon - I - 1);
            bool Known = Name.size() > 1 && Name[0] == '#'
                         && Name.find_first_not_of("0123456789", 1) == std::string::npos;
            if (Known)
                Text += Utf8(char32_t(std::stoul(Name.substr(1))));
            for (const auto& [Entity, Replacement] : Entities)
                if (Name == Entity) {
                    Text += Replacement;
                    Known = true;
                }
            EXPECT_TRUE(Known) << "unrtf wrote an entity this test does not know: &" << Name << ";";
            I = Semicolon;
        } else {
            Text += Html[I] == '\n' ? ' ' : Html[I];
        }
    }
    return Text;
}

// Lines with their white space collapsed and trimmed, trailing empty lines dropped.
inline std::vector<std::string> NormalisedLines(const std::string& Text)
{
    std::vector<std::string> Lines;
    std::stringstream Stream(Text);
    for (std::string Line; std::getline(Stream, Line);) {
        std::string Collapsed;
        std::stringstream Words(Line);
        for (std::string Word; Words >> Word;)
            Collapsed += (Collapsed.empty() ? "" : " ") + Word;
        Lines.push_back(Collapsed);
    }
    while (!Lines.empty() && Lines.back().empty())
        Lines.pop_back();
    return Lines;
}

// The document's lines as unrtf reads them, normalised; the test fails when unrtf is missing.
inline std::vector<std::string> UnrtfLines(const std::string& Document)
{
    const std::string Unrtf = FindUnrtf();
    EXPECT_FALSE(Unrtf.empty()) << "unrtf, the independent reader this test compares with, is not installed; "
                                   "scripts/install-deps.sh installs it (Debian package unrtf)";
    if (Unrtf.empty())
        return {};
    const std::string File = testing::TempDir() + "unrtf-input-" + std::to_string(getpid()) + ".rtf";
    std::ofstream(File, std::ios::binary) << Document;
    const std::string Html = RunProgram({Unrtf, "--html", File});
    std::remove(File.c_str());
    EXPECT_NE(Html.find("<body"), std::string::npos) << "unrtf gave no HTML body:\n" << Html;
    return NormalisedLines(HtmlBodyText(Html));
}
