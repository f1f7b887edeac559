// RangeSettings.h: the KT-SOLAN setting a command line gives for a setup sheet: the input range.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/CommandLine.h"

// What is not given stays as the program starts with it.
struct TRangeSettings {
    // The range list's item: 0-5 V, 0-10 V, ±5 V, ±10 V.
    std::optional<int> Range;
};

// --range.
std::vector<TCommandOption> RangeOptions();

// Reads the option into Settings; what is wrong with a bad value, or empty.
std::string ReadRangeSettings(const TCommandLine& Line, TRangeSettings& Settings);
