// ProbeProcess.h: runs a probe program in a fresh process and collects what it reports, each
// line stamped with the time it arrived, counted from the moment before the fork.
#pragma once

#include <string>
#include <vector>

struct TProbeLine {
    std::string Text;
    double Milliseconds;
};

struct TProbeResult {
    std::vector<TProbeLine> Lines;
    bool Exited{false};  // the probe ended by itself with status 0

    // The first line starting with Prefix, or nullptr.
    const TProbeLine* Find(const std::string& Prefix) const;
};

TProbeResult RunProbe(const std::vector<std::string>& Command);
