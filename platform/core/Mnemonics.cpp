// Mnemonics.cpp: one reading of a caption's ampersand marks.
#include "platform/core/Mnemonics.h"

// Two left-to-right scans read a caption's marks, one building the visible text and the other
// finding the key; both consume "&&" as a pair.
std::string StripAccelerators(std::string_view Caption)
{
    std::string Shown;
    Shown.reserve(Caption.size());
    for (std::size_t Index = 0; Index < Caption.size(); ++Index) {
        if (Caption[Index] != '&') {
            Shown += Caption[Index];
            continue;
        }
        if (Index + 1 < Caption.size() && Caption[Index + 1] == '&')
            Shown += Caption[++Index];
    }
    return Shown;
}

char MnemonicLetter(std::string_view Caption)
{
    for (std::size_t Index = 0; Index + 1 < Caption.size(); ++Index) {
        if (Caption[Index] != '&')
            continue;
        const char Marked = Caption[Index + 1];
        if (Marked == '&') {
            // Steps over the second ampersand, so that "R&&D &Go" yields G and not D.
            ++Index;
            continue;
        }
        return Marked >= 'a' && Marked <= 'z' ? char(Marked - 'a' + 'A') : Marked;
    }
    return 0;
}
