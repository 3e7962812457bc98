/*
 * Turns the bytes of one sender into a queue of pieces and writes them, in order, to the receiver.
 * receive() cuts frames, and onFrame() lets the plan's faults alter or replace each one before it
 * is queued. send() takes only the front piece, so one that is not due holds back all behind it.
 * The end of the sender and the cuts of the proxy are pieces too, and so take their turn after the
 * bytes queued before them.
 */
#include "tools/faultProxy/FramePipe.h"

#include "tools/faultProxy/FaultPlan.h"

#include <algorithm>
#include <limits>

namespace faultProxy {

namespace {

// No time reaches it: a stall set to this lasts until releaseStalls(), a gathering until its frame
// count is met or something else finishes it.
constexpr double kForever = std::numeric_limits<double>::infinity();
// The length field, the name length byte and the sequence around a frame's name and body.
constexpr std::size_t kFrameOverhead = 4 + 1 + 4;

} // namespace

FramePipe::FramePipe(Direction direction, const FaultPlan& plan, DirectionCounts& counts,
                     std::vector<AppliedFault>& applied)
    : direction_(direction), plan_(plan), counts_(counts), applied_(applied) {}

void FramePipe::receive(std::string_view bytes, double now) {
    counts_.bytesReceived += bytes.size();
    if (stopped_ || senderEnded_) {
        return;
    }
    if (passThrough_) {
        pieces_.push_back(Piece{std::string(bytes)});
        return;
    }
    // raw_ keeps the bytes as they came, so a frame is forwarded exactly as sent and not encoded
    // again.
    raw_.append(bytes);
    decoder_.feed(bytes);
    std::size_t used = 0;
    while (std::optional<host::Frame> frame = decoder_.next()) {
        // A name of 5 bytes and a body of 20 make 9 + 5 + 20 = 34 bytes to cut from raw_.
        const std::size_t size = kFrameOverhead + frame->name.size() + frame->body.size();
        ++counts_.framesReceived;
        onFrame(raw_.substr(used, size), now);
        used += size;
        if (stopped_) {
            raw_.clear();
            return;
        }
    }
    if (decoder_.broken()) {
        passThrough_ = true;
        // Close the group first: finishGathering() marks the last piece, which must still be the
        // group.
        finishGathering();
        pieces_.push_back(Piece{raw_.substr(used)});
        raw_.clear();
        return;
    }
    raw_.erase(0, used);
}

void FramePipe::senderEnded() {
    if (senderEnded_) {
        return;
    }
    senderEnded_ = true;
    finishGathering();
    // A frame cut short by the sender goes on as it came.
    if (!stopped_ && !raw_.empty()) {
        pieces_.push_back(Piece{std::move(raw_)});
        // A moved-from string has no set content, and held() must not count it again.
        raw_.clear();
    }
    Piece end;
    end.then = Then::endSession;
    pieces_.push_back(std::move(end));
}

void FramePipe::onFrame(std::string frame, double now) {
    Piece piece{std::move(frame)};
    for (std::size_t i = 0; i < plan_.faults.size(); ++i) {
        const Fault& fault = plan_.faults[i];
        if (fault.direction != direction_ || fault.atFrame != counts_.framesReceived) {
            continue;
        }
        applied_.push_back({i, fault, now});
        if (!apply(fault, piece, now)) {
            stopped_ = true;
            return;
        }
    }
    // The frame that carries the split fault counts too: 3 frames from frame 5 are 5, 6 and 7.
    if (splitLeft_ > 0) {
        piece.byteAtATime = true;
        --splitLeft_;
    }
    if (gathering_ && groupQueued_) {
        // The group is still last: other pushes finish the gathering first, and send() does not
        // pop an incomplete piece.
        Piece& group = pieces_.back();
        group.bytes += piece.bytes;
        group.readyAt = std::max(group.readyAt, piece.readyAt);
        group.stallUntil = std::max(group.stallUntil, piece.stallUntil);
    } else {
        piece.complete = !gathering_;
        groupQueued_ = gathering_;
        pieces_.push_back(std::move(piece));
    }
    if (gathering_ && --gatherLeft_ == 0) {
        finishGathering();
    }
}

bool FramePipe::apply(const Fault& fault, Piece& piece, double now) {
    switch (fault.kind) {
    case FaultKind::delay:
        piece.readyAt = now + fault.seconds;
        return true;
    case FaultKind::stall:
        piece.stallUntil = fault.seconds > 0 ? now + fault.seconds : kForever;
        return true;
    case FaultKind::split:
        splitLeft_ = fault.frames;
        return true;
    case FaultKind::coalesce:
        finishGathering();
        gathering_ = fault.frames > 0;
        groupQueued_ = false;
        gatherLeft_ = fault.frames;
        gatherUntil_ = fault.seconds > 0 ? now + fault.seconds : kForever;
        return true;
    case FaultKind::reset:
    case FaultKind::truncate:
    case FaultKind::oversize:
    case FaultKind::garbage:
        break;
    }
    finishGathering();
    Piece last;
    if (fault.kind == FaultKind::reset) {
        last.then = Then::reset;
    } else if (fault.kind == FaultKind::truncate) {
        // At least the last byte is left out, so the frame never arrives whole: of 34 bytes,
        // keepBytes 50 sends 33.
        last.bytes = piece.bytes.substr(0, std::min<std::size_t>(fault.keepBytes, piece.bytes.size() - 1));
        last.then = Then::close;
    } else {
        // then stays next, so the session goes on after these bytes, while stopped_ drops what the
        // sender still sends.
        last.bytes = fault.kind == FaultKind::oversize ? oversizeFrameHeader() : fault.garbage;
        last.injected = true;
    }
    pieces_.push_back(std::move(last));
    return false;
}

void FramePipe::finishGathering() {
    if (gathering_ && groupQueued_) {
        pieces_.back().complete = true;
    }
    gathering_ = false;
    groupQueued_ = false;
}

bool FramePipe::isDue(const Piece& piece, double now) const {
    return piece.complete && now >= piece.readyAt && now >= piece.stallUntil;
}

bool FramePipe::hasDue(double now) const {
    return !pieces_.empty() && isDue(pieces_.front(), now);
}

std::size_t FramePipe::held() const {
    std::size_t bytes = raw_.size();
    for (const Piece& piece : pieces_) {
        bytes += piece.bytes.size() - piece.sent;
    }
    return bytes;
}

void FramePipe::releaseStalls() {
    for (Piece& piece : pieces_) {
        piece.stallUntil = 0;
    }
}

FramePipe::Event FramePipe::send(ProxySocket& receiver, double now) {
    if (gathering_ && now >= gatherUntil_) {
        finishGathering();
    }
    while (hasDue(now)) {
        Piece& piece = pieces_.front();
        const bool oneByte = piece.byteAtATime;
        if (piece.sent < piece.bytes.size()) {
            const std::size_t want = oneByte ? 1 : piece.bytes.size() - piece.sent;
            const ProxySocket::Transfer written =
                receiver.writeSome(std::string_view(piece.bytes).substr(piece.sent, want));
            if (written.closed) {
                return Event::receiverClosed;
            }
            piece.sent += written.bytes;
            (piece.injected ? counts_.bytesInjected : counts_.bytesForwarded) += written.bytes;
            // The socket is full or the frame goes byte by byte; sent keeps the place for the next
            // call.
            if (piece.sent < piece.bytes.size()) {
                return Event::none;
            }
        }
        // Copied out, as pop_front() destroys the piece.
        const Then then = piece.then;
        pieces_.pop_front();
        switch (then) {
        case Then::next:
            break;
        case Then::endSession:
            return Event::senderEnded;
        case Then::reset:
            return Event::reset;
        case Then::close:
            return Event::truncated;
        }
        // Without this the next piece would follow the last split byte in the same call.
        if (oneByte) {
            return Event::none;
        }
    }
    return Event::none;
}

} // namespace faultProxy
