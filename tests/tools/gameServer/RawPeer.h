#pragma once

// A peer of the loopback server in the test's own process, written from docs/protocol.md alone:
// a plain socket that sends frames and reads what comes back while it pumps the server.

#include "platform/host/net/FrameCodec.h"
#include "tools/gameServer/GameServer.h"

#include <google/protobuf/message.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class RawPeer {
public:
    // Connects (non-blocking) to the server's port; the server accepts on its next pump. A
    // receive buffer of that many bytes when given (a slow reader's small window).
    explicit RawPeer(int port, int receiveBuffer = 0);
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool send(std::string_view name, const google::protobuf::Message& body, std::uint32_t sequence);
    bool sendBytes(std::string_view bytes);
    // Shuts down the sending side (a half-close).
    void halfClose();

    // Pumps the server (polling) and reads until a frame of that name arrives after the last
    // one taken; nothing after `rounds` rounds.
    std::optional<host::Frame> await(loopback::GameServer& server, std::string_view name, int rounds = 2000);
    // The body of the awaited frame, decoded.
    template <class Message>
    std::optional<Message> awaitBody(loopback::GameServer& server, std::string_view name, int rounds = 2000) {
        const std::optional<host::Frame> frame = await(server, name, rounds);
        Message message;
        if (!frame || !message.ParseFromString(frame->body)) {
            return std::nullopt;
        }
        return message;
    }
    // Pumps and reads until the server closes the connection; false after `rounds` rounds.
    bool closedByServer(loopback::GameServer& server, int rounds = 2000);
    // Reads what has come, without pumping.
    void read();

    const std::vector<host::Frame>& frames() const { return frames_; }
    bool closed() const { return closed_; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    host::FrameDecoder decoder_;
    std::vector<host::Frame> frames_;
    std::size_t cursor_ = 0;
    bool closed_ = false;
};

} // namespace test
