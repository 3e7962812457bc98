#pragma once

// The loopback game server (docs/protocol.md, "The loopback game server"): named frames over
// TCP on 127.0.0.1, the answers of handlers (one table, Handlers.h), and a script API a test
// steps through. Its sockets are non-blocking and pump waits on them at most a millisecond
// (or not at all), so a test drives it with virtual time and never sleeps; the program pumps
// in a loop. The
// server's clock is the process clock (host::processTime).

#include "platform/host/net/FrameCodec.h"
#include "platform/host/net/GameConnection.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/SaveFile.h"
#include "tools/gameServer/Session.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <google/protobuf/message.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace loopback {

struct ServerOptions {
    int port = 0; // 0: an ephemeral port
    int backlog = 8;
    PlayerSave save;
    // Where the save goes when a role is created; none: kept in memory only.
    std::optional<std::filesystem::path> savePath;
    // Seconds between the server's heartbeats to each client; 0: none.
    double heartbeatInterval = 0;
    // Names bound to accounts already: a guest cannot bind to one of them.
    std::set<std::string, std::less<>> accountNames;
    GiftCodes giftCodes = defaultGiftCodes();
};

// A frame the server received.
struct Received {
    host::Frame frame;

    // The body decoded as its message type; nothing when it does not decode.
    template <class Message>
    std::optional<Message> body() const {
        Message message;
        if (!message.ParseFromString(frame.body)) {
            return std::nullopt;
        }
        return message;
    }
};

class GameServer {
public:
    static constexpr int kDefaultPort = 7001;
    // The program's interval, well under the client's idle limit of 6 s.
    static constexpr double kDefaultHeartbeatInterval = 2;
    // How often expect pumps (each waits a millisecond at most) before it gives up.
    static constexpr int kExpectPumps = 2000;

    explicit GameServer(ServerOptions options = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    bool listening() const { return listener_ >= 0; }
    int port() const { return port_; }

    // Accepts waiting clients, reads and answers what they sent, sends due heartbeats and
    // writes what the sockets take. Waits at most `wait` for something to happen; 0 polls.
    void pump(std::chrono::milliseconds wait = std::chrono::milliseconds(1));

    // The script. A step acts on the newest connection ("the client").
    //
    // Pumps until a frame of that name arrives after the last one expected (frames between are
    // passed over); nothing, with a log line, when none comes within kExpectPumps pumps.
    std::optional<Received> expect(std::string_view name);
    // Pumps until the client's connect to this server is accepted and complete; false, with a
    // log line, when it is not within kExpectPumps pumps.
    bool acceptClient(host::GameConnection& client);
    // A message or frame to the client; false, with a log line, when there is none.
    bool send(std::string_view name, const google::protobuf::Message& body, std::uint32_t sequence = 0);
    bool sendFrame(std::string_view name, std::string_view body, std::uint32_t sequence = 0);
    bool sendRaw(std::string_view bytes);
    // Silent: requests are still read and applied, but the server does nothing towards the
    // client on its own (answers, pushes, heartbeats, closing after a refused resume); what
    // the script sends still goes.
    void silent(bool on) { silent_ = on; }
    // Closes the client's connection at once.
    void close();
    // The next `count` connections are closed as soon as they are accepted.
    void refuseNextConnect(int count = 1) { refusals_ += count; }
    // Forgets every session token, as a restarted server would: resumes are refused.
    void forgetSessions() { sessions_.clear(); }

    // What happened.
    bool hasClient() const;
    int accepted() const { return accepted_; }
    // Every frame received, from all connections, in order.
    const std::vector<host::Frame>& frames() const { return frames_; }
    // How often the handler of a name ran (copies of a request are not applied again).
    int applied(std::string_view name) const;
    int duplicates() const { return duplicates_; }
    int resumed() const { return resumed_; }
    int refusedResumes() const { return refusedResumes_; }
    int heartbeatAnswers() const { return state_.heartbeatAnswers; }
    const PlayerSave& save() const { return state_.save; }
    const std::vector<std::string>& gearRequests() const { return state_.gearRequests; }
    const std::set<std::string, std::less<>>& accountNames() const { return state_.accountNames; }
    // The session a login gave that token; nullptr for a token it does not know.
    const Session* session(std::string_view token) const;

private:
    struct Peer {
        int fd = -1;
        host::FrameDecoder decoder;
        std::string outbox;
        std::shared_ptr<Session> session;
        double lastHeartbeat = 0;
        bool closeWhenSent = false;
        bool dead = false;
    };

    void acceptWaiting();
    void readFrom(Peer& peer);
    void handle(Peer& peer, const host::Frame& frame);
    void resume(Peer& peer, const host::Frame& frame);
    void sendHeartbeats();
    void queue(Peer& peer, const std::vector<std::string>& frames);
    void flush(Peer& peer);
    void closePeer(Peer& peer);
    Peer* client();

    int listener_ = -1;
    int port_ = 0;
    double heartbeatInterval_ = 0;
    ServerState state_;
    std::vector<std::unique_ptr<Peer>> peers_;
    std::map<std::string, std::shared_ptr<Session>, std::less<>> sessions_;
    std::vector<host::Frame> frames_;
    std::size_t expectCursor_ = 0;
    std::map<std::string, int, std::less<>> applied_;
    std::set<std::string, std::less<>> unhandledLogged_;
    bool silent_ = false;
    int refusals_ = 0;
    int accepted_ = 0;
    int duplicates_ = 0;
    int resumed_ = 0;
    int refusedResumes_ = 0;
};

} // namespace loopback
