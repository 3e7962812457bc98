#pragma once

// A non-blocking TCP client socket over POSIX, polled by its owner: nothing here waits,
// except a connect the caller asks to wait for.

#include "platform/host/net/NameLookup.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class TcpSocket {
public:
    enum class Progress { connected, pending, failed };
    // What a read or a write came to: some bytes (maybe none, when the socket has no room or
    // no data now) or the end of the connection.
    struct Transfer {
        std::size_t bytes = 0;
        bool closed = false;
    };

    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Starts connecting to the endpoint. failed (with why()) for a socket the system refuses at once.
    Progress startConnect(const Endpoint& endpoint);
    // How the connect stands now; waits up to waitSeconds for it (0: not at all).
    Progress connectProgress(double waitSeconds = 0);

    Transfer readSome(char* into, std::size_t capacity);
    Transfer writeSome(std::string_view bytes);

    void close();
    bool isOpen() const { return fd_ >= 0; }
    // The reason of the last failure, for the log.
    const std::string& why() const { return why_; }

private:
    Progress fail(const std::string& what);

    int fd_ = -1;
    std::string why_;
};

} // namespace host
