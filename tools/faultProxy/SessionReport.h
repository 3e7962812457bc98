#pragma once

// What the proxy did to one session, for a soak test to check: the faults applied (each at most
// once), the bytes each direction carried, and how the session ended.

#include "tools/faultProxy/Fault.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace faultProxy {

struct AppliedFault {
    std::size_t planIndex = 0; // in FaultPlan::faults
    Fault fault;
    double at = 0; // process time when its frame arrived
};

struct DirectionCounts {
    std::uint64_t bytesReceived = 0;  // from the sender
    std::uint64_t framesReceived = 0; // whole frames among them
    std::uint64_t bytesForwarded = 0; // of what was received, written to the receiver
    std::uint64_t bytesInjected = 0;  // written to the receiver by an oversize or garbage fault
};

enum class SessionEnd {
    open,
    clientClosed,      // the client closed or dropped its side
    serverClosed,      // the server closed or dropped its side
    serverUnreachable, // the connect to the server failed
    resetByProxy,      // a reset fault
    truncatedByProxy,  // a truncate fault
};

struct SessionReport {
    FaultPlan plan;
    std::vector<AppliedFault> applied;
    std::array<DirectionCounts, 2> counts{}; // by Direction

    SessionEnd end = SessionEnd::open;

    const DirectionCounts& direction(Direction which) const {
        return counts[static_cast<std::size_t>(which)];
    }
    // The proxy itself cut the session (a reset or a truncation), not one of its ends.
    bool cutByProxy() const { return end == SessionEnd::resetByProxy || end == SessionEnd::truncatedByProxy; }
};

} // namespace faultProxy
