// LocalTime.cpp: the local time in words.
#include "setupctrls/plan/LocalTime.h"

#include <ctime>

// Formats the current local time through a 64-byte buffer; a result that does not fit comes back
// empty.
std::string LocalTimeText(const char* Format)
{
    const std::time_t Now = std::time(nullptr);
    std::tm Local{};
    localtime_r(&Now, &Local);
    char Buffer[64];
    return std::strftime(Buffer, sizeof Buffer, Format, &Local) > 0 ? Buffer : "";
}
