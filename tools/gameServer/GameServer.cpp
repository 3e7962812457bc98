#include "tools/gameServer/GameServer.h"

#include "platform/host/core/Clock.h"
#include "platform/host/core/Log.h"
#include "platform/host/net/GameConnection.h"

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

namespace loopback {

namespace {

std::string encoded(std::string_view name, const google::protobuf::Message& body, std::uint32_t sequence) {
    return host::encodeFrame(name, sequence, body.SerializeAsString()).value_or("");
}

} // namespace

GameServer::GameServer(ServerOptions options) : heartbeatInterval_(options.heartbeatInterval) {
    state_.save = std::move(options.save);
    state_.savePath = std::move(options.savePath);
    state_.accountNames = std::move(options.accountNames);
    state_.giftCodes = std::move(options.giftCodes);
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
        note("cannot listen on 127.0.0.1:" + std::to_string(options.port) + ": " + std::strerror(errno));
        if (listener_ >= 0) {
            ::close(listener_);
            listener_ = -1;
        }
        return;
    }
    port_ = ntohs(address.sin_port);
}

GameServer::~GameServer() {
    for (const auto& peer : peers_) {
        closePeer(*peer);
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

void GameServer::pump(std::chrono::milliseconds wait) {
    if (!listening()) {
        return;
    }
    std::vector<pollfd> entries{{listener_, POLLIN, 0}};
    for (const auto& peer : peers_) {
        entries.push_back({peer->fd, static_cast<short>(POLLIN | (peer->outbox.empty() ? 0 : POLLOUT)), 0});
    }
    ::poll(entries.data(), entries.size(), static_cast<int>(wait.count()));
    acceptWaiting();
    // A handler never adds a peer, so the list holds still while frames are handled.
    for (const auto& peer : peers_) {
        readFrom(*peer);
    }
    sendHeartbeats();
    for (const auto& peer : peers_) {
        flush(*peer);
        if (peer->closeWhenSent && peer->outbox.empty()) {
            closePeer(*peer);
        }
    }
    std::erase_if(peers_, [](const auto& peer) { return peer->dead; });
}

void GameServer::acceptWaiting() {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        ++accepted_;
        if (refusals_ > 0) {
            --refusals_;
            ::close(fd);
            continue;
        }
        // Tests step virtual time far ahead of the wall clock: a small frame must not wait for
        // the client's delayed acknowledgement of the one before.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto peer = std::make_unique<Peer>();
        peer->fd = fd;
        peer->session = std::make_shared<Session>();
        peer->lastHeartbeat = host::processTime();
        peers_.push_back(std::move(peer));
    }
}

void GameServer::readFrom(Peer& peer) {
    char chunk[64 * 1024];
    while (!peer.dead) {
        const ssize_t got = ::recv(peer.fd, chunk, sizeof chunk, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            closePeer(peer);
            return;
        }
        if (got < 0) {
            return;
        }
        peer.decoder.feed(std::string_view(chunk, static_cast<std::size_t>(got)));
        while (std::optional<host::Frame> frame = peer.decoder.next()) {
            frames_.push_back(*frame);
            handle(peer, *frame);
        }
        if (peer.decoder.broken()) {
            note("closed a client on a bad frame: " + peer.decoder.error());
            closePeer(peer);
            return;
        }
    }
}

void GameServer::handle(Peer& peer, const host::Frame& frame) {
    if (frame.name == host::GameConnection::kResumeFrameName) {
        resume(peer, frame);
        return;
    }
    Session& session = *peer.session;
    if (frame.sequence != 0) {
        if (const auto copy = session.answered.find(frame.sequence); copy != session.answered.end()) {
            ++duplicates_;
            queue(peer, copy->second);
            return;
        }
    }
    const auto found = handlers().find(frame.name);
    if (found == handlers().end()) {
        if (unhandledLogged_.insert(frame.name).second) {
            note("no handler for " + frame.name);
        }
        return;
    }
    if (found->second.needsLogin && !session.loggedIn()) {
        note(frame.name + " before the login is not answered");
        return;
    }
    Exchange exchange(state_, session, frame);
    found->second.handle(exchange);
    ++applied_[frame.name];
    if (session.loggedIn()) {
        sessions_.try_emplace(session.token, peer.session);
    }
    queue(peer, exchange.frames);
    session.remember(frame.sequence, std::move(exchange.frames));
}

void GameServer::resume(Peer& peer, const host::Frame& frame) {
    reconnectResponse response;
    const auto found = sessions_.find(frame.body);
    if (found == sessions_.end()) {
        ++refusedResumes_;
        response.set_errorid(1);
        peer.closeWhenSent = !silent_;
    } else {
        ++resumed_;
        response.set_errorid(0);
        peer.session = found->second;
    }
    queue(peer, {encoded("reconnectResponse", response, 0)});
}

void GameServer::sendHeartbeats() {
    if (heartbeatInterval_ <= 0) {
        return;
    }
    const double now = host::processTime();
    for (const auto& peer : peers_) {
        if (peer->dead || now - peer->lastHeartbeat < heartbeatInterval_) {
            continue;
        }
        peer->lastHeartbeat = now;
        heartbeat beat;
        beat.set_timestamp(static_cast<std::int64_t>(std::floor(host::calendarTime() * 1000)));
        queue(*peer, {encoded("heartbeat", beat, 0)});
    }
}

void GameServer::queue(Peer& peer, const std::vector<std::string>& frames) {
    if (silent_) {
        return;
    }
    for (const std::string& frame : frames) {
        peer.outbox += frame;
    }
}

void GameServer::flush(Peer& peer) {
    while (!peer.dead && !peer.outbox.empty()) {
        const ssize_t sent = ::send(peer.fd, peer.outbox.data(), peer.outbox.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                closePeer(peer);
            }
            return;
        }
        peer.outbox.erase(0, static_cast<std::size_t>(sent));
    }
}

void GameServer::closePeer(Peer& peer) {
    if (!peer.dead) {
        ::close(peer.fd);
        peer.dead = true;
    }
}

GameServer::Peer* GameServer::client() {
    for (auto peer = peers_.rbegin(); peer != peers_.rend(); ++peer) {
        if (!(*peer)->dead) {
            return peer->get();
        }
    }
    return nullptr;
}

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
        if (hasClient() && client.isConnected()) {
            return true;
        }
    }
    note("the client's connect did not complete");
    return false;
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

void GameServer::close() {
    if (Peer* peer = client()) {
        closePeer(*peer);
        std::erase_if(peers_, [](const auto& p) { return p->dead; });
    }
}

bool GameServer::hasClient() const {
    return std::any_of(peers_.begin(), peers_.end(), [](const auto& peer) { return !peer->dead; });
}

const Session* GameServer::session(std::string_view token) const {
    const auto found = sessions_.find(token);
    return found != sessions_.end() ? found->second.get() : nullptr;
}

int GameServer::applied(std::string_view name) const {
    const auto found = applied_.find(name);
    return found != applied_.end() ? found->second : 0;
}

} // namespace loopback
