/*
 * Runs a client connection as a state machine of closed, connecting and connected that moves on
 * when its methods are called, mostly through poll(). poll() finishes a lookup or connect, reads
 * bytes through the frame decoder into inbox_, then writes what waits in outbox_. Received frames
 * reach the handler only in processPacket(). A lost connection ends in close(), which keeps the
 * address, the token and the inbox, so reconnect() can resume the session and messages already
 * received are still delivered. start() has to come before connect().
 */
#include "platform/host/net/GameConnection.h"

#include "platform/host/core/Clock.h"
#include "platform/host/core/Log.h"

#include <array>
#include <charconv>
#include <cmath>

namespace host {

namespace {

// Read at most this much per poll, so a flood cannot hold the frame.
constexpr std::size_t kMaxReadPerPoll = 1024 * 1024;

std::string seconds(double value) {
    std::array<char, 32> text{};
    // to_chars writes the shortest exact form, so 5.0 reads "5 s"; 32 characters hold any double.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end) + " s";
}

} // namespace

double GameConnection::reconnectDelay(int attempt) {
    // Attempts 1, 2, 3 and 4 wait 0, 0.5, 1 and 2 seconds, counted from the last close.
    return attempt <= 1 ? 0 : 0.5 * std::pow(2.0, attempt - 2);
}

void GameConnection::start() {
    started_ = true;
}

bool GameConnection::connect(std::string_view address, int port, bool asynchronous, double timeLimitSeconds) {
    if (!started_) {
        logLine("game connection: connect before start");
        return false;
    }
    if (port < 1 || port > 65535) {
        logLine("game connection: port " + std::to_string(port) + " is out of range");
        return false;
    }
    // Written as a negated test so that NaN is refused too; it would slip past a test for <= 0.
    if (!(timeLimitSeconds > 0) || timeLimitSeconds > kMaxConnectTimeLimit) {
        logLine("game connection: the connect time limit must be a positive number of seconds, at most " +
                seconds(kMaxConnectTimeLimit));
        return false;
    }
    if (state_ != State::closed) {
        // An empty reason closes without a log line.
        close("");
    }
    address_ = address;
    port_ = port;
    timeLimit_ = timeLimitSeconds;
    // A token belongs to the session before. Until a new one is set, reconnect() is refused with
    // "no session token".
    token_.clear();
    inbox_.clear();
    reconnectAttempts_ = 0;
    refusalLogged_ = false;
    if (!beginConnect(false, !asynchronous)) {
        return false;
    }
    // Each address tried in turn, each waited for up to the limit.
    for (std::size_t tried = 0; !asynchronous && state_ == State::connecting && tried < endpoints_.size();
         ++tried) {
        if (socket_.connectProgress(timeLimit_) == TcpSocket::Progress::connected) {
            onConnected();
        } else {
            // A failed address makes poll() start the next one, or close when none is left.
            poll();
        }
    }
    if (!asynchronous && state_ == State::connecting) {
        close("connect timed out after " + seconds(timeLimit_));
    }
    // True means that an attempt got under way. A blocking connect that timed out also ends here,
    // so the outcome is read from isConnected().
    return true;
}

bool GameConnection::connect(std::string_view address, std::string_view portDigits, bool asynchronous,
                             double timeLimitSeconds) {
    int port = 0;
    const auto [end, error] = std::from_chars(portDigits.data(), portDigits.data() + portDigits.size(), port);
    // from_chars stops at the first character that is no digit, so "80x" fails the end test, and
    // it accepts a minus sign, which is refused here. "70000" passes and is refused by the range
    // check of the other overload.
    if (portDigits.empty() || portDigits.front() == '-' || error != std::errc() ||
        end != portDigits.data() + portDigits.size()) {
        logLine("game connection: port \"" + std::string(portDigits) + "\" is not digits");
        return false;
    }
    return connect(address, port, asynchronous, timeLimitSeconds);
}

bool GameConnection::isConnecting() {
    poll();
    return state_ == State::connecting;
}

bool GameConnection::isConnected() {
    poll();
    return state_ == State::connected;
}

bool GameConnection::isResumedSession() {
    // resuming_ tells how the latest attempt began: true from reconnect(), false from connect().
    return isConnected() && resuming_;
}

bool GameConnection::isDisconnected() {
    poll();
    return state_ == State::closed;
}

bool GameConnection::isSetupConnectionError() {
    poll();
    return state_ == State::closed && setupErrorReason() != nullptr;
}

// Can be called every frame: it does nothing while a connection is open or under way, or while the
// delay after the last close still runs.
void GameConnection::reconnect() {
    poll();
    if (state_ != State::closed) {
        return;
    }
    if (const char* reason = setupErrorReason()) {
        // Logged once, not on every call; connect() and a successful connection clear the flag.
        if (!refusalLogged_) {
            logLine("game connection " + peer() + ": cannot reconnect: " + reason);
            refusalLogged_ = true;
        }
        return;
    }
    // The delay is that of the coming attempt, hence the + 1: the first goes out at once, the
    // second half a second after the close.
    if (processTime() < closedAt_ + reconnectDelay(reconnectAttempts_ + 1)) {
        return;
    }
    ++reconnectAttempts_;
    logLine("game connection " + peer() + ": reconnect attempt " + std::to_string(reconnectAttempts_) +
            " of " + std::to_string(kMaxReconnectAttempts));
    beginConnect(true, false);
}

void GameConnection::disconnect() {
    // Messages received but not yet handled are dropped here, unlike after a lost connection. The
    // address and token stay.
    inbox_.clear();
    if (state_ != State::closed) {
        close("disconnected");
    }
}

double GameConnection::getIdleTime() {
    poll();
    return state_ == State::connected ? processTime() - lastReceived_ : 0;
}

bool GameConnection::sendMessage(std::string_view name, const char* bytes, std::size_t length) {
    poll();
    if (state_ != State::connected) {
        logLine("game connection: not connected, " + std::string(name) + " not sent");
        return false;
    }
    // The number is taken only once the frame is queued, so a refused message leaves no gap in the
    // sequence.
    if (!queueFrame(name, sequence_ + 1, std::string_view(bytes, length))) {
        return false;
    }
    ++sequence_;
    flush();
    // flush() may have closed the connection. True means queued or written, not that the server
    // has it.
    return state_ == State::connected;
}

bool GameConnection::resendMessage(std::uint32_t sequence, std::string_view name, const char* bytes,
                                   std::size_t length) {
    // Message numbers start at 1, and 0 is used by the resume frame. A resent message keeps its
    // first number, and sequence_ does not move.
    if (sequence == 0 || sequence > sequence_) {
        logLine("game connection: no message " + std::to_string(sequence) + " was sent to resend");
        return false;
    }
    poll();
    if (state_ != State::connected) {
        logLine("game connection: not connected, " + std::string(name) + " not sent again");
        return false;
    }
    if (!queueFrame(name, sequence, std::string_view(bytes, length))) {
        return false;
    }
    flush();
    return state_ == State::connected;
}

void GameConnection::processPacket() {
    poll();
    // A handler may send, disconnect (which empties the inbox) or connect again.
    while (!inbox_.empty()) {
        // Taken out of the inbox before the call, because the handler may empty the inbox and
        // would destroy a frame still in it.
        Frame frame = std::move(inbox_.front());
        inbox_.pop_front();
        if (handler_) {
            handler_(frame.name, frame.body, frame.sequence);
        }
    }
}

void GameConnection::heartBeat() {
    // The count is cleared here and in connect(), not in onConnected(), so a server that accepts
    // and then drops each connection still uses up the attempts.
    reconnectAttempts_ = 0;
    poll();
}

bool GameConnection::beginConnect(bool resume, bool waitForLookup) {
    resuming_ = resume;
    // A polled connect has this one limit for the lookup and its addresses together; connectNext()
    // does not renew it.
    deadline_ = processTime() + timeLimit_;
    lookup_.cancel();
    endpoints_.clear();
    nextEndpoint_ = 0;
    const auto port = static_cast<std::uint16_t>(port_);
    // A numeric address needs no lookup.
    if (std::optional<Endpoint> numeric = numericEndpoint(address_, port)) {
        endpoints_.push_back(*numeric);
    } else if (waitForLookup) {
        std::string why;
        endpoints_ = resolveName(address_, port, why);
        if (endpoints_.empty()) {
            close("cannot connect: " + why);
            return false;
        }
    } else {
        lookup_.start(address_, port);
        // No socket is being connected yet; pollConnect() sees the running lookup and handles that
        // first.
        state_ = State::connecting;
        return true;
    }
    return connectNext();
}

bool GameConnection::connectNext() {
    while (nextEndpoint_ < endpoints_.size()) {
        // The index moves on before the result is known, so a failed address is not tried again in
        // this attempt.
        switch (socket_.startConnect(endpoints_[nextEndpoint_++])) {
        case TcpSocket::Progress::connected:
            onConnected();
            return true;
        case TcpSocket::Progress::pending:
            state_ = State::connecting;
            return true;
        case TcpSocket::Progress::failed:
            break;
        }
    }
    // With several addresses the log names the reason of the last one only.
    close("cannot connect: " + socket_.why());
    return false;
}

void GameConnection::pollConnect() {
    const auto endAtTheLimit = [this] {
        if (processTime() >= deadline_) {
            close("connect timed out after " + seconds(timeLimit_));
        }
    };
    if (lookup_.running()) {
        std::optional<std::vector<Endpoint>> found = lookup_.take();
        if (!found) {
            endAtTheLimit();
            return;
        }
        if (found->empty()) {
            close("cannot connect: " + lookup_.why());
            return;
        }
        endpoints_ = std::move(*found);
        // connectNext() may have connected at once or closed; only a pending connect goes on to
        // the progress check.
        if (!connectNext() || state_ != State::connecting) {
            return;
        }
    }
    switch (socket_.connectProgress()) {
    case TcpSocket::Progress::connected:
        onConnected();
        break;
    case TcpSocket::Progress::failed:
        // The name's next address, if it has one.
        connectNext();
        break;
    case TcpSocket::Progress::pending:
        endAtTheLimit();
        break;
    }
}

// Separate tests rather than else branches: a connect that completes here is read from and written
// to in the same call, and a read that closes the connection skips the flush.
void GameConnection::poll() {
    if (state_ == State::connecting) {
        pollConnect();
    }
    if (state_ == State::connected) {
        readAvailable();
    }
    if (state_ == State::connected) {
        flush();
    }
}

void GameConnection::onConnected() {
    state_ = State::connected;
    // Idle time counts from the connect, not from the last byte of an earlier connection.
    lastReceived_ = processTime();
    refusalLogged_ = false;
    logLine("game connection " + peer() + ": connected" + (resuming_ ? ", resuming the session" : ""));
    if (resuming_) {
        // The first frame on the new connection, so it is ahead of any message sent after; the
        // server answers it with "reconnectResponse".
        queueFrame(kResumeFrameName, 0, token_);
        flush();
    }
}

void GameConnection::readAvailable() {
    std::array<char, 64 * 1024> chunk{};
    // Data beyond the cap stays in the socket for the next poll.
    for (std::size_t total = 0; total < kMaxReadPerPoll;) {
        const TcpSocket::Transfer got = socket_.readSome(chunk.data(), chunk.size());
        if (got.closed) {
            close("dropped: " + socket_.why());
            return;
        }
        if (got.bytes == 0) {
            return;
        }
        total += got.bytes;
        lastReceived_ = processTime();
        decoder_.feed(std::string_view(chunk.data(), got.bytes));
        // Decoded after each read, so the decoder is left holding at most one unfinished frame.
        // Frames ahead of a bad one stay in the inbox and are still delivered.
        while (std::optional<Frame> frame = decoder_.next()) {
            inbox_.push_back(std::move(*frame));
        }
        if (decoder_.broken()) {
            // The text is put together before close() replaces the decoder that holds the error.
            close("closed on a bad frame: " + decoder_.error());
            return;
        }
    }
}

void GameConnection::flush() {
    while (!outbox_.empty()) {
        const TcpSocket::Transfer sent = socket_.writeSome(outbox_);
        if (sent.closed) {
            close("dropped: " + socket_.why());
            return;
        }
        // The socket takes no more for now; the rest waits in outbox_ for the next poll.
        if (sent.bytes == 0) {
            return;
        }
        outbox_.erase(0, sent.bytes);
    }
}

bool GameConnection::queueFrame(std::string_view name, std::uint32_t sequence, std::string_view body) {
    const std::optional<std::string> frame = encodeFrame(name, sequence, body);
    if (!frame) {
        logLine("game connection: " + std::string(name) + " of " + std::to_string(body.size()) +
                " bytes cannot be framed (a name of printable characters, at most " +
                std::to_string(kMaxFrameLength) + " bytes a frame)");
        return false;
    }
    // The frame is refused whole, so the stream never carries part of one, and the connection
    // stays open.
    if (outbox_.size() + frame->size() > kMaxPendingOutput) {
        logLine("game connection " + peer() + ": " + std::string(name) + " not sent, " +
                std::to_string(outbox_.size()) + " bytes still wait to go out");
        return false;
    }
    outbox_.append(*frame);
    return true;
}

void GameConnection::close(const std::string& why) {
    if (!why.empty()) {
        logLine("game connection " + peer() + ": " + why);
    }
    socket_.close();
    lookup_.cancel();
    state_ = State::closed;
    // Starts the wait that reconnect() measures.
    closedAt_ = processTime();
    // Unsent bytes and a half-received frame belong to the old stream; a new connection begins at
    // a frame boundary, so both sides of the codec start empty.
    outbox_.clear();
    decoder_ = FrameDecoder{};
}

// Gives the reason why reconnect() cannot work, or null when it can. disconnect() does not create
// one, so a session can be resumed after it.
const char* GameConnection::setupErrorReason() const {
    if (address_.empty()) {
        return "no server was connected";
    }
    if (token_.empty()) {
        return "no session token";
    }
    if (reconnectAttempts_ >= kMaxReconnectAttempts) {
        return "the last attempts all failed";
    }
    return nullptr;
}

std::string GameConnection::peer() const {
    return address_ + ":" + std::to_string(port_);
}

} // namespace host
