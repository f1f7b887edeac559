// Identifiers.h: the character classes of names, numbers and control words, in ASCII whatever
// the locale. Component names, stored layouts and rich text read the same on every machine:
// a byte of a UTF-8 letter is never taken for a letter of an identifier.
#pragma once

#include <string>
#include <string_view>

constexpr bool IsAsciiLetter(char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

constexpr bool IsAsciiDigit(char C)
{
    return C >= '0' && C <= '9';
}

constexpr bool IsIdentStart(char C)
{
    return IsAsciiLetter(C) || C == '_';
}

constexpr bool IsIdentChar(char C)
{
    return IsIdentStart(C) || IsAsciiDigit(C);
}

// A letter or underscore, then letters, digits or underscores.
bool IsValidIdent(std::string_view Text);

constexpr char AsciiLower(char C)
{
    return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C;
}

// Names, property values and list items compare without regard to the case of ASCII letters;
// every other byte must match as it stands.
std::string AsciiLowerCase(std::string_view Text);
bool SameTextIgnoringCase(std::string_view A, std::string_view B);
