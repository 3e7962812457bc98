#pragma once

// The smallest server the proxy's tests need: one client at a time on 127.0.0.1 (port 0),
// the frames it sent, and frames written back. Non-blocking; pump never waits.

#include "platform/host/net/FrameCodec.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace test {

class FrameServer {
public:
    FrameServer();
    ~FrameServer();
    FrameServer(const FrameServer&) = delete;
    FrameServer& operator=(const FrameServer&) = delete;

    std::uint16_t port() const { return port_; }
    // Takes a waiting client in place of the one it had, reads what has come.
    void pump();
    bool hasClient() const { return client_ >= 0; }
    int accepted() const { return accepted_; }
    // The frames of the present client.
    const std::vector<host::Frame>& frames() const { return frames_; }
    bool broken() const { return decoder_.broken(); }

    void send(std::string_view name, std::string_view body);

private:
    void dropClient();

    int listener_ = -1;
    int client_ = -1;
    std::uint16_t port_ = 0;
    int accepted_ = 0;
    host::FrameDecoder decoder_;
    std::vector<host::Frame> frames_;
};

} // namespace test
