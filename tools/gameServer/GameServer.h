#pragma once

// The loopback game server (docs/protocol.md, "The loopback game server"): named frames over
// TCP on 127.0.0.1, the answers of handlers (one table, Handlers.h), and a script API a test
// steps through. One thread and a poll loop: its sockets are non-blocking and pump waits on
// them at most as long as it is told (a test: a millisecond or nothing, stepping virtual time;
// the program: until a socket or a timer needs it, nextWake). Every connection has a budget
// per round and caps (the limits below), so no peer can starve the others or grow the server
// without bound. The server's clock is the process clock (host::processTime).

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
#include <sys/socket.h>
#include <vector>

namespace loopback {

struct ServerOptions {
    int port = 0; // 0: an ephemeral port
    int backlog = SOMAXCONN;
    PlayerSave save;
    // The file every change of the save is written to (SaveKeeper); none: kept in memory only.
    std::optional<std::filesystem::path> savePath;
    // Seconds between the server's heartbeats to each client; 0: none.
    double heartbeatInterval = 0;
    // Names bound to accounts already: a guest cannot bind to one of them.
    std::set<std::string, std::less<>> accountNames;
    GiftCodes giftCodes = defaultGiftCodes();
    // Other accounts by user name, each playing on its own save (kept in memory); a login under
    // any other name plays the main save.
    std::map<std::string, PlayerSave, std::less<>> accounts;
    // Every received frame kept for the script (frames(), expect()); the program keeps none.
    bool recordFrames = true;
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

    // The limits of one connection (docs/protocol.md, "Limits").
    // Bytes waiting to go out past which a peer that does not read is closed.
    static constexpr std::size_t kOutputCap = 4 * 1024 * 1024;
    // Per round: one read of at most this many bytes, and at most this many frames handled.
    static constexpr std::size_t kReadBudget = 64 * 1024;
    static constexpr int kFrameBudget = 32;
    // Seconds a half-closed peer has to take its answers before it is closed.
    static constexpr double kHalfCloseLinger = 5;
    // Seconds a session with no connection keeps its token.
    static constexpr double kTokenIdle = 300;
    // Log lines of one peer: at most this many different ones per window; the rest are counted.
    static constexpr int kLogLines = 10;
    static constexpr double kLogWindow = 10;
    // Heartbeats due within this many seconds of one that is due go out with it.
    static constexpr double kHeartbeatSlack = 0.25;
    // Seconds between tries to accept again once the process is out of descriptors.
    static constexpr double kAcceptRetry = 1;

    explicit GameServer(ServerOptions options = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    bool listening() const { return listener_ >= 0; }
    int port() const { return port_; }

    // Accepts waiting clients, reads and answers what they sent (within each connection's
    // budget), sends due heartbeats, writes what the sockets take and the save when due. Waits
    // at most `wait` for something to happen; 0 polls.
    void pump(std::chrono::milliseconds wait = std::chrono::milliseconds(1));
    // How long pump may wait before a timer needs it (heartbeats, the save, expiring tokens,
    // accepting again); 0 while a connection has frames left over its budget.
    std::chrono::milliseconds nextWake() const;
    // Writes the changes of the save that wait for their interval (as the destructor does).
    void flushSave() { state_.keeper.flush(state_.save); }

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
    // Another player the server keeps challenges the player in the arena: the server fights
    // their line-up against the player's by the shared rules, moves the places as a challenge
    // does (a win over a better place takes it), keeps the report and pushes the arena's
    // reports ("rankBattleRecordResponse"). False, with a log line, for an id it does not keep,
    // a player without a role or a side the rules cannot build.
    bool rivalChallenges(std::int64_t rivalID);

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
    // Requests refused for a sequence number the session used for another name.
    int reusedNumbers() const { return reusedNumbers_; }
    int saveWrites() const { return state_.keeper.writes(); }
    std::size_t connections() const { return peers_.size(); }
    std::size_t liveSessions() const { return sessions_.size(); }
    int heartbeatAnswers() const { return state_.heartbeatAnswers; }
    const PlayerSave& save() const { return state_.save; }
    const std::vector<std::string>& gearRequests() const { return state_.gearRequests; }
    const std::set<std::string, std::less<>>& accountNames() const { return state_.accountNames; }
    // The session a login gave that token; nullptr for a token it does not know.
    const Session* session(std::string_view token) const;

private:
    // One peer's log lines: the server's lines while it handles this peer go here, ending
    // with the peer's number, and are rate-limited (kLogLines per kLogWindow, the rest counted).
    class PeerLog : public NoteSink {
    public:
        explicit PeerLog(int id) : suffix_(" (client " + std::to_string(id) + ")") {}
        void write(const std::string& line) override;
        // Writes the count of lines held back, if any.
        void summarize();

    private:
        std::string suffix_;
        double windowStart_ = -kLogWindow;
        std::set<std::string, std::less<>> written_;
        int held_ = 0;
    };

    struct Peer {
        explicit Peer(int id) : log(id) {}
        int fd = -1;
        host::FrameDecoder decoder;
        std::string outbox;
        std::size_t outStart = 0; // bytes of outbox sent already
        std::shared_ptr<Session> session;
        PeerLog log;
        double lastHeartbeat = 0;
        std::optional<double> readClosedAt; // the peer closed its side at this time
        bool moreFrames = false;            // frames left over the round's budget
        bool closeWhenSent = false;
        bool dead = false;

        std::size_t waiting() const { return outbox.size() - outStart; }
    };

    void acceptWaiting(double now);
    void serve(Peer& peer, double now);
    void handle(Peer& peer, const host::Frame& frame, double now);
    void resume(Peer& peer, const host::Frame& frame);
    void sendHeartbeats(double now);
    void queue(Peer& peer, const std::vector<std::string>& frames);
    void flush(Peer& peer);
    void closePeer(Peer& peer);
    void dropClosed(double now);
    void expireSessions(double now);
    Peer* client();

    int listener_ = -1;
    int port_ = 0;
    double heartbeatInterval_ = 0;
    ServerState state_;
    std::vector<std::unique_ptr<Peer>> peers_;
    std::map<std::string, std::shared_ptr<Session>, std::less<>> sessions_;
    bool recordFrames_ = true;
    std::vector<host::Frame> frames_;
    std::size_t expectCursor_ = 0;
    std::map<std::string, int, std::less<>> applied_;
    std::optional<double> acceptPausedUntil_; // out of descriptors
    double nextExpiry_ = 0;
    int nextPeerId_ = 1;
    bool silent_ = false;
    int refusals_ = 0;
    int accepted_ = 0;
    int duplicates_ = 0;
    int resumed_ = 0;
    int refusedResumes_ = 0;
    int reusedNumbers_ = 0;
};

} // namespace loopback
