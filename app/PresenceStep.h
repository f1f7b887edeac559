// PresenceStep.h: the installation test's first step: whether the board answers at the address
// its jumpers give, told by reading its four ports and their copy 400 hex above through the
// driver. It writes nothing to any port.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "driver/DriverCalls.h"
#include "setupctrls/check/ResourceVerdict.h"

// Reads one I/O port: the driver library's InPortB, or a test's fake. Its reads are made on the
// driver runner's thread, and one that never returns outlives the step.
class TPortReader {
public:
    virtual ~TPortReader() = default;
    virtual std::uint8_t Read(std::uint32_t Port) = 0;
};

enum TPresenceOutcome : std::uint8_t {
    poAnswers,         // the board answers at its base, its latch holds still and its copy agrees
    poNothingAnswers,  // all four ports read FF: the bus floats there
    poCopyDiffers,     // the copy 400 hex above reads otherwise: something there decodes 16 bits
    poUnsteady,        // the relays' latch reads otherwise a second time: two boards answer
    poAnotherDevice,   // the resource check knows another device there; nothing was read
    poNoDriver,        // the driver library is not installed
    poDriverSilent,    // the driver did not answer within the time limit
};

// How the driver library stood when the step began.
enum TDriverState : std::uint8_t {
    dsBound,    // loaded with all its exports
    dsMissing,  // not installed, or lacking exports
    dsSilent,   // its binding or its first answer did not come within the limit
};

struct TPresenceReport {
    TPresenceOutcome Outcome{poAnswers};
    // One sentence per step taken, in order; the last one says the outcome.
    std::vector<std::string> Steps;
};

// Runs the step for a base address: first the resource check's verdict on it (a device known
// there stops the step before any read), then the driver's state, then the reads, one driver
// call at a time, each under the time limit. The board's relays' latch is what tells a board
// from a floating bus or a second board: it holds still until written, where its inputs may
// change at any time.
class TPresenceStep {
public:
    // Reader is null when the driver library is not there to read through.
    explicit TPresenceStep(std::shared_ptr<TPortReader> Reader, TDriverCalls::TDuration Limit = DriverCallLimit);

    TPresenceReport Run(std::uint32_t Base, const TResourceVerdict& Verdict, TDriverState Driver);

private:
    struct TReads;

    std::shared_ptr<TPortReader> FReader;
    TDriverCalls FCalls;
};
