// FakeDataExport.cpp: the variable that the data_export fake exports under the name of the
// function GetNumCards, so that a loader which took it for code would jump into data. It lives
// apart from the fake's functions, whose declarations of the driver's exports it would break.
#include <cstdint>

extern "C" {
std::int32_t GetNumCards = 2;
}
