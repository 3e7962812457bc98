/*
 * Serves game clients on the loopback address from one polling loop, pump, which the owner has to
 * keep calling. Bytes read from a connection go through its decoder as whole frames to handle,
 * which runs the matching handler on the shared state and puts the answers in the connection's
 * outbox for flush to send. Sessions of logged-in players are also kept by token apart from their
 * connections, so a new connection can resume one. Closing a connection within a round only marks
 * it dead, and dropClosed removes it at the end, so loops over the peers stay valid.
 */
#include "tools/gameServer/GameServer.h"

#include "platform/host/core/Clock.h"
#include "platform/host/core/Log.h"
#include "platform/host/net/GameConnection.h"
#include "tools/gameServer/BattleReports.h"
#include "tools/gameServer/OtherPlayers.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <heartbeat.pb.h>
#include <login.pb.h>
#include <rank.pb.h>

namespace loopback {

namespace {

// A body that cannot be framed becomes an empty string, which adds nothing to an outbox.
std::string encoded(std::string_view name, const google::protobuf::Message& body, std::uint32_t sequence) {
    return host::encodeFrame(name, sequence, body.SerializeAsString()).value_or("");
}

} // namespace

// A failure to listen does not throw: it is noted, listener_ is left at -1 and pump then returns
// at once.
GameServer::GameServer(ServerOptions options)
    : heartbeatInterval_(options.heartbeatInterval), recordFrames_(options.recordFrames) {
    state_.save = std::move(options.save);
    // The keeper is built from the save, so the save has to be moved in first.
    state_.keeper = SaveKeeper(std::move(options.savePath), state_.save);
    state_.accountNames = std::move(options.accountNames);
    state_.giftCodes = std::move(options.giftCodes);
    state_.accounts = std::move(options.accounts);
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(options.port));
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, options.backlog) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // The message is built before the socket is closed, because close may change errno.
        note("cannot listen on 127.0.0.1:" + std::to_string(options.port) + ": " + std::strerror(errno));
        if (listener_ >= 0) {
            ::close(listener_);
            listener_ = -1;
        }
        return;
    }
    // With port 0 the system picks a free port, and getsockname has written the chosen one into
    // address.
    port_ = ntohs(address.sin_port);
}

// closePeer skips connections already dead, so no descriptor is closed twice.
GameServer::~GameServer() {
    flushSave();
    for (const auto& peer : peers_) {
        closePeer(*peer);
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

// One round: wait, accept, read and handle, send, then housekeeping. Sending comes after both the
// handlers and the heartbeats, so what they queue can leave in the same round.
void GameServer::pump(std::chrono::milliseconds wait) {
    if (!listening()) {
        return;
    }
    std::vector<pollfd> entries;
    if (!acceptPausedUntil_) {
        entries.push_back({listener_, POLLIN, 0});
    }
    for (const auto& peer : peers_) {
        // A socket whose other side has closed stays readable, so polling it for input would wake
        // at once every time. One with frames left over is not read until those are handled.
        const bool reads = !peer->readClosedAt && !peer->moreFrames;
        entries.push_back(
            {peer->fd, static_cast<short>((reads ? POLLIN : 0) | (peer->waiting() > 0 ? POLLOUT : 0)), 0});
    }
    ::poll(entries.data(), entries.size(), static_cast<int>(std::min(wait, nextWake()).count()));
    // Taken after the poll, since the wait itself may have made timers due.
    const double now = host::processTime();
    if (acceptPausedUntil_ && now >= *acceptPausedUntil_) {
        acceptPausedUntil_.reset();
    }
    // The poll results are not looked at: the sockets do not block, so trying each one is enough,
    // and a connection accepted here is served in the same round.
    acceptWaiting(now);
    // A handler never adds a peer, so the list holds still while frames are handled.
    for (const auto& peer : peers_) {
        serve(*peer, now);
    }
    sendHeartbeats(now);
    for (const auto& peer : peers_) {
        flush(*peer);
        // Nothing left to send and no decoded frames left to handle. Without the second test, a
        // client that sends a burst and closes its side would lose the answers to the frames past
        // the budget.
        const bool answered = peer->waiting() == 0 && !peer->moreFrames;
        if ((peer->closeWhenSent || peer->readClosedAt) && answered) {
            closePeer(*peer);
        } else if (peer->readClosedAt && now - *peer->readClosedAt >= kHalfCloseLinger) {
            peer->log.write("closed: it closed its side and did not take its answers");
            closePeer(*peer);
        }
    }
    state_.keeper.writeIfDue(state_.save, now);
    expireSessions(now);
    // Last, because erasing would upset the loops above. It also runs after expireSessions, so a
    // connection that died this round still holds its session there, and the idle time counts from
    // its removal.
    dropClosed(now);
}

// The longest the poll may sleep before some timer needs a round, at most kLongest seconds.
std::chrono::milliseconds GameServer::nextWake() const {
    constexpr double kLongest = 60;
    const double now = host::processTime();
    double due = now + kLongest;
    for (const auto& peer : peers_) {
        // Decoded frames and finished connections cause no socket event, so a sleeping poll would
        // leave them waiting.
        if (peer->moreFrames || ((peer->closeWhenSent || peer->readClosedAt) && peer->waiting() == 0)) {
            return std::chrono::milliseconds(0);
        }
        if (heartbeatInterval_ > 0) {
            due = std::min(due, peer->lastHeartbeat + heartbeatInterval_);
        }
        if (peer->readClosedAt) {
            due = std::min(due, *peer->readClosedAt + kHalfCloseLinger);
        }
    }
    if (const std::optional<double> save = state_.keeper.dueAt()) {
        due = std::min(due, *save);
    }
    if (acceptPausedUntil_) {
        due = std::min(due, *acceptPausedUntil_);
    }
    if (!sessions_.empty()) {
        due = std::min(due, nextExpiry_);
    }
    // Rounded up, as rounding down would wake too early and spin until the time came: 0.0004 s
    // left gives 1 ms, not 0. A time already past gives 0.
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(std::max(0.0, due - now) * 1000)));
}

void GameServer::acceptWaiting(double now) {
    while (!acceptPausedUntil_) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The waiting connect stays in the backlog; polling the listener again would
                // wake at once, so it rests until a connection closes or the retry is due.
                note(std::string("out of descriptors, not accepting for now: ") + std::strerror(errno));
                acceptPausedUntil_ = now + kAcceptRetry;
            }
            // Any other error, such as an empty backlog, just ends accepting for this round.
            return;
        }
        ++accepted_;
        // Each pending refusal uses up one connection, which is accepted, counted and closed
        // without becoming a peer.
        if (refusals_ > 0) {
            --refusals_;
            ::close(fd);
            continue;
        }
        // Tests step virtual time far ahead of the wall clock: a small frame must not wait for
        // the client's delayed acknowledgement of the one before.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto peer = std::make_unique<Peer>(nextPeerId_++);
        peer->fd = fd;
        // Every connection starts with a session of its own; resume swaps it for the kept one. The
        // heartbeat clock starts now, so a new connection is not due at once.
        peer->session = std::make_shared<Session>();
        peer->lastHeartbeat = now;
        peers_.push_back(std::move(peer));
    }
}

// One round of a peer: at most one read of kReadBudget bytes, and only once the frames of the
// last one are handled; at most kFrameBudget frames handled.
void GameServer::serve(Peer& peer, double now) {
    if (peer.dead) {
        return;
    }
    if (!peer.moreFrames && !peer.readClosedAt) {
        char chunk[kReadBudget];
        const ssize_t got = ::recv(peer.fd, chunk, sizeof chunk, 0);
        if (got == 0) {
            peer.readClosedAt = now; // answers already made still go out
        } else if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            closePeer(peer);
            return;
        } else if (got > 0) {
            peer.decoder.feed(std::string_view(chunk, static_cast<std::size_t>(got)));
        }
    }
    // Notes written while this peer's frames are handled go to its own log. The sink is cleared at
    // the end, since the peer may be removed later and the pointer would dangle.
    setNoteSink(&peer.log);
    int handled = 0;
    peer.moreFrames = false;
    while (!peer.dead) {
        // The rest waits for the next round, so one busy client does not hold up the others. If
        // exactly the budget was there, the next round finds no frame and the flag stays cleared.
        if (handled == kFrameBudget) {
            peer.moreFrames = true;
            break;
        }
        std::optional<host::Frame> frame = peer.decoder.next();
        if (!frame) {
            break;
        }
        ++handled;
        // Handled before it is recorded, because recording moves the frame away.
        handle(peer, *frame, now);
        if (recordFrames_) {
            frames_.push_back(std::move(*frame));
        }
    }
    // Checked after the loop, so whole frames that came before the bad one have been handled.
    if (!peer.dead && peer.decoder.broken()) {
        note("closed a client on a bad frame: " + peer.decoder.error());
        closePeer(peer);
    }
    setNoteSink(nullptr);
}

// The order of the tests matters: a resume first, as it changes the session the rest looks at,
// then a repeated number, then the handler and its need of a login.
void GameServer::handle(Peer& peer, const host::Frame& frame, double now) {
    peer.session->lastActive = now;
    if (frame.name == host::GameConnection::kResumeFrameName) {
        resume(peer, frame);
        return;
    }
    Session& session = *peer.session;
    // A sequence number stands for one request within a session. If 7 was applied and 7 comes
    // again under the same name, the remembered frames are sent again and nothing is applied
    // twice; under another name it gets no answer. The memory belongs to the session, so it holds
    // across a resume.
    if (const HandledRequests::Entry* copy = session.handled.use(frame.sequence)) {
        if (copy->name != frame.name) {
            ++reusedNumbers_;
            note(frame.name + " " + std::to_string(frame.sequence) + " is refused: the number was used for " +
                 copy->name);
            return;
        }
        ++duplicates_;
        if (copy->answer.empty()) {
            note(frame.name + " " + std::to_string(frame.sequence) + ": a copy, not applied again");
        }
        queue(peer, copy->answer);
        return;
    }
    const auto found = handlers().find(frame.name);
    if (found == handlers().end()) {
        note("no handler for " + frame.name);
        return;
    }
    if (found->second.needsLogin && !session.loggedIn()) {
        note(frame.name + " before the login is not answered");
        return;
    }
    // The account is set before AccountInPlay is built from the session below. A name not among
    // the accounts leaves it as it was, and the request still goes to its handler.
    if (frame.name == "loginRequest" && !session.loggedIn()) {
        loginRequest login;
        if (login.ParseFromString(frame.body) && state_.accounts.contains(login.username())) {
            session.account = login.username();
        }
    }
    Exchange exchange(state_, session, frame);
    exchange.refusal = found->second.refuse;
    {
        // The block ends this object's life before the save is checked for changes.
        const AccountInPlay account(state_, session);
        found->second.handle(exchange);
    }
    ++applied_[frame.name];
    // From the login on, the map shares ownership of the session, which therefore outlives its
    // connection. For a token already present this does nothing.
    if (session.loggedIn()) {
        sessions_.try_emplace(session.token, peer.session);
    }
    state_.keeper.noteChanges(state_.save, now);
    // Queued before being remembered, because remembering moves the frames out. Even if the queue
    // overflows and closes the peer, the answer is kept for a resend after a resume.
    queue(peer, exchange.frames);
    session.handled.remember(frame.sequence, frame.name, std::move(exchange.frames));
}

// A live session moves to the connection that resumes it; the one that held it is closed, so
// that one session never answers on two.
void GameServer::resume(Peer& peer, const host::Frame& frame) {
    // The frame's body is the token itself, not an encoded message.
    reconnectResponse response;
    const auto found = sessions_.find(frame.body);
    if (found == sessions_.end()) {
        ++refusedResumes_;
        note("a resume with a token it does not know is refused");
        response.set_errorid(1);
        // While silent, the refusal is never queued, so closing when sent would close at once; the
        // connection stays open instead.
        peer.closeWhenSent = !silent_;
    } else {
        ++resumed_;
        response.set_errorid(0);
        for (const auto& other : peers_) {
            if (other.get() != &peer && !other->dead && other->session == found->second) {
                other->log.write("closed: its session was resumed on another connection");
                closePeer(*other);
            }
        }
        // The session this connection began with is let go here, and the resumed one brings its
        // login and its handled requests.
        peer.session = found->second;
    }
    queue(peer, {encoded("reconnectResponse", response, 0)});
}

void GameServer::sendHeartbeats(double now) {
    if (heartbeatInterval_ <= 0) {
        return;
    }
    // Once one heartbeat is due, those due shortly after go in the same round, so a crowd of
    // idle connections wakes the server a few times a second, not once per connection.
    const bool due = std::ranges::any_of(peers_, [&](const auto& peer) {
        return !peer->dead && now - peer->lastHeartbeat >= heartbeatInterval_;
    });
    if (!due) {
        return;
    }
    for (const auto& peer : peers_) {
        // With an interval of 10 and a slack of 2, say, a peer at 10 starts the round, one at 8.5
        // is sent its beat along with it, and one at 7 waits.
        if (peer->dead || now - peer->lastHeartbeat < heartbeatInterval_ - kHeartbeatSlack) {
            continue;
        }
        peer->lastHeartbeat = now;
        heartbeat beat;
        // The client gets calendar time in milliseconds, while the due times run on process time.
        beat.set_timestamp(static_cast<std::int64_t>(std::floor(host::calendarTime() * 1000)));
        queue(*peer, {encoded("heartbeat", beat, 0)});
    }
}

// Only appends; the sending is left to flush. The cap is tested after the append, so a single
// large answer can also close the connection.
void GameServer::queue(Peer& peer, const std::vector<std::string>& frames) {
    if (silent_ || peer.dead) {
        return;
    }
    for (const std::string& frame : frames) {
        peer.outbox += frame;
    }
    if (peer.waiting() > kOutputCap) {
        peer.log.write("closed: " + std::to_string(peer.waiting()) +
                       " bytes wait for a client that does not read");
        closePeer(peer);
    }
}

// Sends until the outbox is empty or the socket takes no more; the remainder waits for a later
// round. MSG_NOSIGNAL turns a broken connection into an error instead of a signal that would end
// the process.
void GameServer::flush(Peer& peer) {
    while (!peer.dead && peer.waiting() > 0) {
        const ssize_t sent =
            ::send(peer.fd, peer.outbox.data() + peer.outStart, peer.waiting(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                closePeer(peer);
            }
            break;
        }
        peer.outStart += static_cast<std::size_t>(sent);
    }
    // outStart marks how much has gone out. The sent part is cut off only once it is at least
    // half, which saves moving the rest after every send: of 1000 bytes, 400 sent stay in place,
    // while 500 sent are erased.
    if (peer.outStart == peer.outbox.size()) {
        peer.outbox.clear();
        peer.outStart = 0;
        if (peer.outbox.capacity() > kReadBudget) {
            peer.outbox.shrink_to_fit(); // a big answer's room goes back once it is sent
        }
    } else if (peer.outStart >= peer.outbox.size() / 2) {
        peer.outbox.erase(0, peer.outStart);
        peer.outStart = 0;
    }
}

// The system may give a closed descriptor's number to a new connection, so closing it twice could
// cut off a stranger; dead prevents that.
void GameServer::closePeer(Peer& peer) {
    if (!peer.dead) {
        ::close(peer.fd);
        peer.dead = true;
    }
}

// Closed peers go with their log's count, their buffers and, unless a login keeps it, their
// session; a descriptor is free again, so accepting resumes.
void GameServer::dropClosed(double now) {
    const std::size_t before = peers_.size();
    std::erase_if(peers_, [now](const auto& peer) {
        if (!peer->dead) {
            return false;
        }
        peer->log.summarize();
        // The idle time of a kept session starts when its connection is removed, not at its last
        // request.
        peer->session->lastActive = now;
        return true;
    });
    if (peers_.size() < before) {
        acceptPausedUntil_.reset();
    }
}

// A token whose session no connection holds expires after kTokenIdle; checked once a second.
void GameServer::expireSessions(double now) {
    if (now < nextExpiry_ && !sessions_.empty()) {
        return;
    }
    double next = now + 1;
    std::erase_if(sessions_, [&](const auto& entry) {
        const Session& session = *entry.second;
        // The map holds one reference itself; a second means a connection still uses the session,
        // so it does not expire however quiet it is.
        if (entry.second.use_count() > 1) {
            return false;
        }
        if (now - session.lastActive >= kTokenIdle) {
            return true;
        }
        next = std::min(next, session.lastActive + kTokenIdle);
        return false;
    });
    nextExpiry_ = std::max(next, now + 1);
}

// In each window the first kLogLines different lines are written, and repeats or lines beyond that
// are only counted. The first line after the window has passed reports that count and opens a new
// window.
void GameServer::PeerLog::write(const std::string& line) {
    const double now = host::processTime();
    if (now - windowStart_ >= kLogWindow) {
        summarize();
        windowStart_ = now;
    }
    if (static_cast<int>(written_.size()) < kLogLines && written_.insert(line).second) {
        host::logLine("loopback game server: " + line + suffix_);
    } else {
        ++held_;
    }
}

// Also called when a connection is removed, so its last count is not lost.
void GameServer::PeerLog::summarize() {
    if (held_ > 0) {
        host::logLine("loopback game server: " + std::to_string(held_) +
                      " more lines not written (repeated or over " + std::to_string(kLogLines) + " in " +
                      std::to_string(static_cast<int>(kLogWindow)) + " s)" + suffix_);
    }
    held_ = 0;
    written_.clear();
}

// The newest live connection, as new ones are added at the back; null when there is none.
GameServer::Peer* GameServer::client() {
    for (auto peer = peers_.rbegin(); peer != peers_.rend(); ++peer) {
        if (!(*peer)->dead) {
            return peer->get();
        }
    }
    return nullptr;
}

// Needs frame recording to be on. It looks at frames already received before it pumps, and moves
// past those that do not match, so a later call cannot find them: expectations have to follow the
// order of arrival.
std::optional<Received> GameServer::expect(std::string_view name) {
    for (int pumps = 0; pumps <= kExpectPumps; ++pumps) {
        for (; expectCursor_ < frames_.size(); ++expectCursor_) {
            if (frames_[expectCursor_].name == name) {
                return Received{frames_[expectCursor_++]};
            }
        }
        pump();
    }
    note("expected " + std::string(name) + ", which did not come");
    return std::nullopt;
}

bool GameServer::acceptClient(host::GameConnection& client) {
    // Pumps first: a connection the server has not seen closed yet is no sign of this one.
    for (int pumps = 0; pumps <= kExpectPumps; ++pumps) {
        pump();
        // Both ends are asked, since either may know of the connection before the other.
        if (hasClient() && client.isConnected()) {
            return true;
        }
    }
    note("the client's connect did not complete");
    return false;
}

// Fights the battle in the save and pushes the arena reports to the client. The seed moves on only
// when there was a battle. False can also mean that only the push failed, with the battle already
// in the save.
bool GameServer::rivalChallenges(std::int64_t rivalID) {
    PlayerSave& save = state_.save;
    const OtherPlayer* rival = findOtherPlayer(save, rivalID);
    if (rival == nullptr || !save.playerinfo) {
        note("rivalChallenges: no player " + std::to_string(rivalID) + " or no role");
        return false;
    }
    const std::optional<BattleReportMsg> report = challengeThePlayer(save, *rival, state_.nextBattleSeed);
    if (!report) {
        return false;
    }
    ++state_.nextBattleSeed;
    state_.keeper.noteChanges(save, host::processTime());
    rankBattleRecordResponse push;
    *push.mutable_record() = arenaReports(save).items();
    return send("rankBattleRecordResponse", push);
}

bool GameServer::send(std::string_view name, const google::protobuf::Message& body, std::uint32_t sequence) {
    return sendFrame(name, body.SerializeAsString(), sequence);
}

bool GameServer::sendFrame(std::string_view name, std::string_view body, std::uint32_t sequence) {
    const std::optional<std::string> frame = host::encodeFrame(name, sequence, body);
    if (!frame) {
        note(std::string(name) + " cannot be framed");
        return false;
    }
    return sendRaw(*frame);
}

// Goes out at once, without the silent switch or the output cap that queue applies. True means the
// connection is still open, not that the client has the bytes; unsent ones stay in the outbox.
bool GameServer::sendRaw(std::string_view bytes) {
    Peer* peer = client();
    if (peer == nullptr) {
        note("no client to send to");
        return false;
    }
    peer->outbox.append(bytes);
    flush(*peer);
    return !peer->dead;
}

// Removes the peer at once rather than at the end of a round, so it must not be called from within
// a loop over the peers.
void GameServer::close() {
    if (Peer* peer = client()) {
        closePeer(*peer);
        std::erase_if(peers_, [](const auto& p) { return p->dead; });
    }
}

// Dead peers can stay in the list until the round ends, so a list that is not empty proves
// nothing.
bool GameServer::hasClient() const {
    return std::any_of(peers_.begin(), peers_.end(), [](const auto& peer) { return !peer->dead; });
}

// The pointer is borrowed: a later pump may expire the session and free it.
const Session* GameServer::session(std::string_view token) const {
    const auto found = sessions_.find(token);
    return found != sessions_.end() ? found->second.get() : nullptr;
}

// Counts requests that reached their handler, so resent copies, unknown names and requests before
// the login are left out.
int GameServer::applied(std::string_view name) const {
    const auto found = applied_.find(name);
    return found != applied_.end() ? found->second : 0;
}

} // namespace loopback
