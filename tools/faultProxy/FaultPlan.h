#pragma once

// Seeded fault plans: the same seed always gives the same plan, drawn with the project's own
// generator (host::Random), so a failing soak session can be run again from its seed.

#include "platform/host/core/Random.h"
#include "tools/faultProxy/Fault.h"

#include <cstdint>
#include <string>

namespace faultProxy {

struct FaultPlanLimits {
    // Faults fall on frames 1 to this, in each direction.
    std::uint32_t frames = 16;
    // A plan has 1 to this many faults; at most one of them ends the stream.
    int faults = 4;
};

FaultPlan makeFaultPlan(std::uint64_t seed, const FaultPlanLimits& limits = {});

// One line for a failure message, e.g. "seed 7: delay 2.5 s to the client at frame 3; reset
// to the server at frame 1".
std::string describePlan(const FaultPlan& plan);

// The start of a frame whose name holds a byte that is not printable: length, name length and
// name, the other bytes random. A receiver sees the stream broken as soon as the name is in.
std::string garbageFrameStart(host::Random& random);

// The length field of a frame one byte over the cap.
std::string oversizeFrameHeader();

} // namespace faultProxy
