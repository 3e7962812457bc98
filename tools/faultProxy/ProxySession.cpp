/*
 * Runs one client and its server connection as two pipes that share one report. pump() settles the
 * connect first, then reads before it writes, so bytes that are due can pass through in a single
 * call. report_.end is the whole state of being over: end() sets it and closes both sockets, and
 * later steps check it before they touch them. Both directions end together, whichever side
 * closed.
 */
#include "tools/faultProxy/ProxySession.h"

#include <poll.h>

namespace faultProxy {

namespace {

// Reads at most this much a pump from each end, and none while as much waits to go on, so a
// receiver that does not read holds its sender back.
constexpr std::size_t kMaxReadPerPump = 1024 * 1024;
// Checked before a read, so one read of up to 64 KiB may go past it.
constexpr std::size_t kMaxHeld = 8 * 1024 * 1024;

} // namespace

ProxySession::ProxySession(ProxySocket client, const std::string& upstreamAddress, std::uint16_t upstreamPort,
                           SessionReport& report)
    : client_(std::move(client)), server_(ProxySocket::startConnect(upstreamAddress, upstreamPort)),
      report_(report),
      toServer_(Direction::toServer, report.plan,
                report.counts[static_cast<std::size_t>(Direction::toServer)], report.applied),
      toClient_(Direction::toClient, report.plan,
                report.counts[static_cast<std::size_t>(Direction::toClient)], report.applied) {
    // An address that does not parse or a connect that fails at once gives a session that is over
    // from the start, with its client closed.
    if (!server_.isOpen()) {
        end(SessionEnd::serverUnreachable);
    }
}

void ProxySession::addPollEntries(std::vector<pollfd>& entries, double now) const {
    if (ended()) {
        return;
    }
    // POLLOUT only when something is due: a writable socket would make the poll return at once.
    const short toClientEvents = toClient_.hasDue(now) ? POLLIN | POLLOUT : POLLIN;
    // A non-blocking connect signals its end as writable.
    const short toServerEvents = connecting_ || toServer_.hasDue(now) ? POLLIN | POLLOUT : POLLIN;
    entries.push_back({client_.fd(), toClientEvents, 0});
    entries.push_back({server_.fd(), toServerEvents, 0});
}

void ProxySession::pump(double now) {
    if (ended()) {
        return;
    }
    if (connecting_) {
        switch (server_.connectProgress()) {
        case ProxySocket::Progress::failed:
            end(SessionEnd::serverUnreachable);
            return;
        case ProxySocket::Progress::pending:
            break;
        case ProxySocket::Progress::connected:
            connecting_ = false;
            break;
        }
    }
    // Read even while connecting; toServer_ holds the bytes until the server is there.
    read(client_, toServer_, now);
    if (!connecting_) {
        read(server_, toClient_, now);
        write(toServer_, server_, Direction::toServer, now);
    }
    write(toClient_, client_, Direction::toClient, now);
}

void ProxySession::releaseStalls() {
    toServer_.releaseStalls();
    toClient_.releaseStalls();
}

void ProxySession::read(ProxySocket& sender, FramePipe& pipe, double now) {
    char chunk[64 * 1024];
    std::size_t total = 0;
    while (!ended() && total < kMaxReadPerPump && pipe.held() < kMaxHeld) {
        const ProxySocket::Transfer got = sender.readSome(chunk, sizeof chunk);
        if (got.closed) {
            // Not the end yet: the pipe sends what it holds first. Later pumps read the same close
            // again, which senderEnded() ignores.
            pipe.senderEnded();
            return;
        }
        if (got.bytes == 0) {
            return;
        }
        pipe.receive(std::string_view(chunk, got.bytes), now);
        total += got.bytes;
    }
}

void ProxySession::write(FramePipe& pipe, ProxySocket& receiver, Direction direction, double now) {
    if (ended()) {
        return;
    }
    const bool toServer = direction == Direction::toServer;
    switch (pipe.send(receiver, now)) {
    case FramePipe::Event::none:
        return;
    case FramePipe::Event::senderEnded:
        // Toward the server the sender is the client; toward the client it is the server.
        end(toServer ? SessionEnd::clientClosed : SessionEnd::serverClosed);
        return;
    case FramePipe::Event::receiverClosed:
        end(toServer ? SessionEnd::serverClosed : SessionEnd::clientClosed);
        return;
    case FramePipe::Event::reset:
        end(SessionEnd::resetByProxy);
        return;
    case FramePipe::Event::truncated:
        end(SessionEnd::truncatedByProxy);
        return;
    }
}

void ProxySession::end(SessionEnd why) {
    report_.end = why;
    if (why == SessionEnd::resetByProxy) {
        client_.reset();
        server_.reset();
        return;
    }
    // Unread bytes would turn the close into a reset; the other causes close in order.
    for (ProxySocket* side : {&client_, &server_}) {
        // server_ is closed already when the connect could not begin.
        if (side->isOpen()) {
            side->drain();
            side->close();
        }
    }
}

} // namespace faultProxy
