/*
 * Builds fault plans from a seed, describes them as text, and makes the bytes that the garbage and
 * oversize faults send. makeFaultPlan draws everything from one host::Random in a fixed order, so
 * the number and order of draws are part of what a seed means: adding, removing or moving one
 * changes the plans of existing seeds. The faults of one direction come out in rising frame order
 * without overlapping.
 */
#include "tools/faultProxy/FaultPlan.h"

#include "platform/host/net/FrameCodec.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace faultProxy {

namespace {

// makeFaultPlan picks a kind by its index here, so reordering or extending the list gives existing
// seeds other plans.
constexpr std::array kKinds = {FaultKind::delay,    FaultKind::stall,  FaultKind::split,
                               FaultKind::coalesce, FaultKind::reset,  FaultKind::truncate,
                               FaultKind::oversize, FaultKind::garbage};

// The most significant byte comes first and each cast keeps the low 8 bits: 300 becomes 00 00 01
// 2C.
std::string bigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A byte outside '!' to '~': 0x00 to 0x20 or 0x7F to 0xFF, 162 in all.
char unprintableByte(host::Random& random) {
    const std::int32_t pick = random.range(0, 161);
    // Picks 0 to 32 stand for themselves; 33 maps to 0x7F and 161 to 0xFF, which jumps over the
    // printable range.
    return static_cast<char>(pick <= 0x20 ? pick : pick - 0x21 + 0x7F);
}

// Tenths of a second from lo to hi tenths.
double tenths(host::Random& random, std::int32_t lo, std::int32_t hi) {
    return random.range(lo, hi) / 10.0;
}

} // namespace

bool endsTheStream(FaultKind kind) {
    return kind == FaultKind::reset || kind == FaultKind::truncate || kind == FaultKind::oversize ||
           kind == FaultKind::garbage;
}

const char* faultKindName(FaultKind kind) {
    switch (kind) {
    case FaultKind::delay:
        return "delay";
    case FaultKind::stall:
        return "stall";
    case FaultKind::split:
        return "split";
    case FaultKind::coalesce:
        return "coalesce";
    case FaultKind::reset:
        return "reset";
    case FaultKind::truncate:
        return "truncate";
    case FaultKind::oversize:
        return "oversize";
    case FaultKind::garbage:
        return "garbage";
    }
    return "?";
}

const char* directionName(Direction direction) {
    return direction == Direction::toServer ? "to the server" : "to the client";
}

std::string garbageFrameStart(host::Random& random) {
    const std::int32_t nameLength = random.range(1, 16);
    // The length counts what follows its own four bytes: the name length byte, the name and at
    // least 4 more. The longest name needs 21, well below 64. Those last bytes are never produced,
    // so the result is shorter than the frame it announces.
    const std::int32_t length = random.range(1 + nameLength + 4, 64);
    std::string out = bigEndian(static_cast<std::uint32_t>(length));
    out.push_back(static_cast<char>(nameLength));
    for (std::int32_t i = 0; i < nameLength; ++i) {
        out.push_back(static_cast<char>(random.range(0, 255)));
    }
    // Random bytes could all happen to be printable, so one of them is replaced to rule that out.
    // The name starts at index 5, after four length bytes and one name length byte. The right side
    // is evaluated first, so the new byte is drawn before its place.
    out[5 + static_cast<std::size_t>(random.range(0, nameLength - 1))] = unprintableByte(random);
    return out;
}

std::string oversizeFrameHeader() {
    // One above the cap is the smallest length that breaks it. No body follows the four bytes.
    return bigEndian(static_cast<std::uint32_t>(host::kMaxFrameLength + 1));
}

std::string describePlan(const FaultPlan& plan) {
    std::ostringstream out;
    // A plan reads like "seed 7: delay 0.5 s to the client at frame 3; reset to the server at
    // frame 1".
    out << "seed " << plan.seed << ":";
    const char* separator = " ";
    for (const Fault& fault : plan.faults) {
        out << separator << faultKindName(fault.kind);
        switch (fault.kind) {
        case FaultKind::delay:
        case FaultKind::stall:
            out << " " << fault.seconds << " s";
            break;
        case FaultKind::split:
            out << " " << fault.frames << " frames";
            break;
        case FaultKind::coalesce:
            out << " " << fault.frames << " frames within " << fault.seconds << " s";
            break;
        case FaultKind::truncate:
            out << " keeping " << fault.keepBytes << " bytes";
            break;
        case FaultKind::garbage:
            out << " of " << fault.garbage.size() << " bytes";
            break;
        case FaultKind::reset:
        case FaultKind::oversize:
            break;
        }
        out << " " << directionName(fault.direction) << " at frame " << fault.atFrame;
        separator = "; ";
    }
    if (plan.faults.empty()) {
        out << " no faults";
    }
    return out.str();
}

FaultPlan makeFaultPlan(std::uint64_t seed, const FaultPlanLimits& limits) {
    host::Random random(seed);
    FaultPlan plan{seed, {}};
    // The first frame each direction's next fault may fall on: windows never overlap.
    std::array<std::uint32_t, 2> nextFree = {1, 1};
    // At least one fault is drawn even when the limit is 0 or less. The count is an upper bound,
    // as the loop can drop faults or end early.
    const std::int32_t count = random.range(1, std::max(1, limits.faults));
    for (std::int32_t i = 0; i < count; ++i) {
        Fault fault;
        fault.kind = kKinds[static_cast<std::size_t>(random.range(0, kKinds.size() - 1))];
        fault.direction = random.range(0, 1) == 0 ? Direction::toServer : Direction::toClient;
        // A reference, so that the update further down moves the window of this direction and
        // leaves the other alone.
        std::uint32_t& free = nextFree[static_cast<std::size_t>(fault.direction)];
        fault.atFrame = free + static_cast<std::uint32_t>(random.range(0, 3));
        switch (fault.kind) {
        case FaultKind::delay:
            fault.seconds = tenths(random, 1, 80);
            break;
        case FaultKind::stall:
            fault.seconds = tenths(random, 1, 100);
            break;
        case FaultKind::split:
            fault.frames = static_cast<std::uint32_t>(random.range(1, 3));
            break;
        case FaultKind::coalesce:
            fault.frames = static_cast<std::uint32_t>(random.range(2, 5));
            fault.seconds = tenths(random, 1, 30);
            break;
        case FaultKind::truncate:
            fault.keepBytes = static_cast<std::uint32_t>(random.range(0, 12));
            break;
        case FaultKind::garbage:
            fault.garbage = garbageFrameStart(random);
            break;
        case FaultKind::reset:
        case FaultKind::oversize:
            break;
        }
        // Tested after the fault's own values are drawn. A dropped fault uses up one of the count
        // and leaves the window where it was, so a later draw with a smaller gap may still fit.
        if (fault.atFrame > limits.frames) {
            continue;
        }
        // A split of 2 frames at frame 3 covers 3 and 4, so the next fault of that direction
        // starts at 5 or later. Kinds that set no frame count cover one frame.
        free = fault.atFrame + fault.frames;
        plan.faults.push_back(std::move(fault));
        // Ends the whole plan, for both directions. The kind is read from the stored fault because
        // the local one has been moved from.
        if (endsTheStream(plan.faults.back().kind)) {
            break;
        }
    }
    return plan;
}

} // namespace faultProxy
