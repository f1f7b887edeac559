// Statistics.h: the few order statistics the benchmarks report.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// The value below which the given fraction of the values lie, by the nearest rank.
inline double Percentile(std::vector<double> Values, double Fraction)
{
    if (Values.empty())
        return NAN;
    std::sort(Values.begin(), Values.end());
    const auto Rank = std::size_t(std::ceil(Fraction * double(Values.size())));
    return Values[std::clamp<std::size_t>(Rank, 1, Values.size()) - 1];
}

inline double Median(const std::vector<double>& Values)
{
    return Percentile(Values, 0.5);
}
