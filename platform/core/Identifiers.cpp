// Identifiers.cpp: the identifier check shared by component names, circle titles and the readers,
// and the one comparison of text without regard to case.
#include "platform/core/Identifiers.h"

#include <algorithm>

bool IsValidIdent(std::string_view Text)
{
    return !Text.empty() && IsIdentStart(Text.front()) && std::all_of(Text.begin() + 1, Text.end(), IsIdentChar);
}

std::string AsciiLowerCase(std::string_view Text)
{
    std::string Result(Text);
    std::transform(Result.begin(), Result.end(), Result.begin(), AsciiLower);
    return Result;
}

bool SameTextIgnoringCase(std::string_view A, std::string_view B)
{
    return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                      [](char X, char Y) { return AsciiLower(X) == AsciiLower(Y); });
}
