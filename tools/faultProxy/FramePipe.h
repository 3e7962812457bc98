#pragma once

// One direction of a session: cuts the sender's bytes into frames (host::FrameDecoder), applies
// the faults of the plan when their frames arrive, and writes what is due to the receiver.
// A stream the decoder finds broken is passed on as it is, with no more faults.

#include "platform/host/net/FrameCodec.h"
#include "tools/faultProxy/ProxySocket.h"
#include "tools/faultProxy/SessionReport.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace faultProxy {

class FramePipe {
public:
    enum class Event { none, senderEnded, receiverClosed, reset, truncated };

    FramePipe(Direction direction, const FaultPlan& plan, DirectionCounts& counts,
              std::vector<AppliedFault>& applied);

    void receive(std::string_view bytes, double now);
    // The sender has closed: what is held still goes, then the session ends.
    void senderEnded();
    // Writes what is due by now; an event other than none ends the session.
    Event send(ProxySocket& receiver, double now);
    bool hasDue(double now) const;
    std::size_t held() const;
    void releaseStalls();

private:
    enum class Then { next, endSession, reset, close };
    struct Piece {
        std::string bytes;
        std::size_t sent = 0;
        double readyAt = 0;
        double stallUntil = 0; // stalled while now is before it
        bool byteAtATime = false;
        bool complete = true; // false while a coalesced piece gathers frames
        bool injected = false;
        Then then = Then::next;
    };

    void onFrame(std::string frame, double now);
    // Applies the fault to the frame's piece; false when the fault takes the frame's place.
    bool apply(const Fault& fault, Piece& piece, double now);
    void finishGathering();
    bool isDue(const Piece& piece, double now) const;

    Direction direction_;
    const FaultPlan& plan_;
    DirectionCounts& counts_;
    std::vector<AppliedFault>& applied_;
    host::FrameDecoder decoder_;
    std::string raw_; // the received bytes the decoder holds
    bool passThrough_ = false;
    bool stopped_ = false;
    bool senderEnded_ = false;
    std::uint32_t splitLeft_ = 0;
    bool gathering_ = false;
    bool groupQueued_ = false; // the last piece is the group being gathered
    std::uint32_t gatherLeft_ = 0;
    double gatherUntil_ = 0;
    std::deque<Piece> pieces_;
};

} // namespace faultProxy
