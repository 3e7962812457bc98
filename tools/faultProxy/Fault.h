#pragma once

// The faults the proxy injects into a session (docs/protocol.md, "The fault proxy"). A fault
// applies once, when the frame it names arrives at the proxy in its direction.

#include <cstdint>
#include <string>
#include <vector>

namespace faultProxy {

enum class Direction { toServer, toClient };

enum class FaultKind {
    delay,    // the frame is held `seconds`; the frames after it wait behind it
    stall,    // forwarding stops at the frame until released (releaseStalls, or after `seconds` > 0)
    split,    // `frames` frames are forwarded one byte per pump
    coalesce, // `frames` frames are held and forwarded in one write (at most `seconds` held)
    reset,    // both sides are closed abruptly (RST) in place of the frame
    truncate, // `keepBytes` bytes of the frame are forwarded, then both sides are closed
    oversize, // a frame header over the size cap goes in place of the frame
    garbage,  // the bytes of `garbage` go in place of the frame
};

// Whether the fault ends what the session can carry in its direction: nothing after it is forwarded.
bool endsTheStream(FaultKind kind);
const char* faultKindName(FaultKind kind);
const char* directionName(Direction direction);

struct Fault {
    FaultKind kind = FaultKind::delay;
    Direction direction = Direction::toClient;
    // The frame of the direction it applies to, counted from 1.
    std::uint32_t atFrame = 1;
    double seconds = 0;
    std::uint32_t frames = 1;
    // Cut to less than the frame, so a truncated frame is never whole.
    std::uint32_t keepBytes = 0;
    std::string garbage;

    bool operator==(const Fault&) const = default;
};

struct FaultPlan {
    std::uint64_t seed = 0;
    std::vector<Fault> faults;

    bool operator==(const FaultPlan&) const = default;
};

} // namespace faultProxy
