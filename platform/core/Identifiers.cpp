// Identifiers.cpp: the identifier check shared by component names, circle titles and the readers.
#include "platform/core/Identifiers.h"

#include <algorithm>

bool IsValidIdent(std::string_view Text)
{
    return !Text.empty() && IsIdentStart(Text.front()) && std::all_of(Text.begin() + 1, Text.end(), IsIdentChar);
}
