// LocalTime.h: the time now in the local zone, as a record writes it. Standard library only.
#pragma once

#include <string>

// The time now through strftime's Format ("%Y-%m-%d %H:%M"); empty when it makes nothing.
std::string LocalTimeText(const char* Format);
