#pragma once

// The one connection to the game server (docs/protocol.md): named messages in length-prefixed
// frames over a non-blocking TCP socket. Nothing runs on its own: every call polls the
// socket from the engine's thread (finishes a connect, reads what has come, writes what the
// socket takes), and processPacket hands the received messages to the packet handler.

#include "platform/host/net/FrameCodec.h"
#include "platform/host/net/TcpSocket.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class GameConnection {
public:
    // Called with each received message's name, body and sequence number (the request it
    // answers, 0 for a push); answers 0 when a handler took it and -1 otherwise. The connection
    // does not act on the answer: the dispatcher logs a drop.
    using PacketHandler =
        std::function<int(std::string_view name, std::string_view body, std::uint32_t sequence)>;

    static constexpr double kDefaultConnectTimeLimit = 5;
    // A longer limit is a mistake, not a wait anyone means.
    static constexpr double kMaxConnectTimeLimit = 3600;
    // Failed reconnects in a row (since the last heartbeat) before the set-up error.
    static constexpr int kMaxReconnectAttempts = 5;
    // Frames handed over but not yet taken by the socket, at most.
    static constexpr std::size_t kMaxPendingOutput = 4 * kMaxFrameLength;
    // The name of the frame that resumes a session on a reconnect; no message has a '#'.
    static constexpr std::string_view kResumeFrameName = "#resume";

    // The wait before reconnect attempt `attempt` (1 is at once), counted from the end of the
    // attempt before: 0, 0.5, 1, 2, 4 seconds.
    static double reconnectDelay(int attempt);

    // Once, before the first connect.
    void start();
    // Connects within the time limit (process clock) to a numeric address, or to a host name
    // looked up away from the engine's thread (each of its addresses in turn). Asynchronous:
    // the caller polls isConnecting; otherwise the call waits itself (for a name's lookup too).
    // A connect starts a new session: the token and anything received or queued are dropped.
    // False when the connect could not begin (port, limit, not started, no address), with a
    // log line.
    bool connect(std::string_view address, int port, bool asynchronous,
                 double timeLimitSeconds = kDefaultConnectTimeLimit);
    // The port as digits in a text, as server entries keep it.
    bool connect(std::string_view address, std::string_view portDigits, bool asynchronous,
                 double timeLimitSeconds = kDefaultConnectTimeLimit);

    bool isConnecting();
    bool isConnected();
    // Connected by a reconnect, which resumed the session with its token.
    bool isResumedSession();
    // Neither connected nor connecting: never connected, dropped, failed or disconnected.
    bool isDisconnected();
    // The session cannot be set up again: no server was connected, no session token was given,
    // or the last kMaxReconnectAttempts reconnects failed.
    bool isSetupConnectionError();
    // Connects to the same server again and resumes the session with its token. Does nothing
    // while connected or connecting, during the back-off wait, or after the set-up error, so
    // it can be called every tick while the drop lasts.
    void reconnect();
    void disconnect();

    // Seconds since the last byte received, or since the connect completed; 0 when not connected.
    double getIdleTime();

    // Frames the message under a new sequence number and hands it to the socket; false when
    // not connected, when it cannot be framed, or when too much is still waiting to go out.
    bool sendMessage(std::string_view name, const char* bytes, std::size_t length);
    // The same message again under the number it first went with, so the server can drop a copy.
    bool resendMessage(std::uint32_t sequence, std::string_view name, const char* bytes, std::size_t length);
    // The number of the last message sent (0 before the first).
    std::uint32_t lastSequence() const { return sequence_; }

    // Delivers every message received so far to the packet handler, in order.
    void processPacket();
    // The client has answered the server's "heartbeat": the session is live, so the count of
    // failed reconnects starts again, and the answer is written now.
    void heartBeat();

    void setPacketHandler(PacketHandler handler) { handler_ = std::move(handler); }
    // The token of the session (from the login), sent on a reconnect; never logged.
    void setSessionToken(std::string token) { token_ = std::move(token); }

private:
    enum class State { closed, connecting, connected };

    bool beginConnect(bool resume, bool waitForLookup);
    // Starts the connect to the next endpoint; false (closed, logged) when none is left.
    bool connectNext();
    void pollConnect();
    void poll();
    void onConnected();
    void readAvailable();
    void flush();
    bool queueFrame(std::string_view name, std::uint32_t sequence, std::string_view body);
    void close(const std::string& why);
    const char* setupErrorReason() const;
    std::string peer() const;

    bool started_ = false;
    State state_ = State::closed;
    TcpSocket socket_;
    NameLookup lookup_;
    std::vector<Endpoint> endpoints_;
    std::size_t nextEndpoint_ = 0;
    std::string address_;
    int port_ = 0;
    double timeLimit_ = kDefaultConnectTimeLimit;
    double deadline_ = 0;
    bool resuming_ = false;
    int reconnectAttempts_ = 0;
    double closedAt_ = 0;
    bool refusalLogged_ = false;
    double lastReceived_ = 0;
    FrameDecoder decoder_;
    std::deque<Frame> inbox_;
    std::string outbox_;
    std::uint32_t sequence_ = 0;
    std::string token_;
    PacketHandler handler_;
};

} // namespace host
