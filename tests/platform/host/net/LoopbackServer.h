#pragma once

// A tiny game server on 127.0.0.1, port 0, for the connection's tests: it accepts one client at
// a time, decodes what it sends with the real codec and writes frames back. Its sockets are
// non-blocking; pump waits on them for at most a millisecond, so a test loop never sleeps.

#include "platform/host/net/FrameCodec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class LoopbackServer {
public:
    explicit LoopbackServer(int backlog = 8);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // Accepts a waiting client (dropping one it had), reads what the client sent.
    void pump();
    bool hasClient() const { return client_ >= 0; }
    int accepted() const { return accepted_; }
    // Every frame received, from all clients, in order.
    const std::vector<host::Frame>& frames() const { return frames_; }

    void send(std::string_view name, std::uint32_t sequence, std::string_view body);
    void sendRaw(std::string_view bytes);
    void dropClient();
    // Accepted clients are dropped at once from now on.
    void dropEveryClient(bool on) { dropEvery_ = on; }

private:
    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
    int accepted_ = 0;
    bool dropEvery_ = false;
    host::FrameDecoder decoder_;
    std::vector<host::Frame> frames_;
};

} // namespace test
