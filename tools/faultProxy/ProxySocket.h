#pragma once

// The proxy's non-blocking TCP sockets on loopback: a listener and the two ends of a session.
// Unlike host::TcpSocket, an end can be accepted and can be closed abruptly (RST).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace faultProxy {

class ProxySocket {
public:
    struct Transfer {
        std::size_t bytes = 0;
        bool closed = false;
    };

    ProxySocket() = default;
    explicit ProxySocket(int fd) : fd_(fd) {}
    ~ProxySocket() { close(); }
    ProxySocket(ProxySocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    ProxySocket& operator=(ProxySocket&& other) noexcept;
    ProxySocket(const ProxySocket&) = delete;
    ProxySocket& operator=(const ProxySocket&) = delete;

    // Listens on 127.0.0.1 at a port the system picks; closed when it cannot.
    static ProxySocket listenOnLoopback(std::uint16_t& port);
    // A waiting client, or a closed socket when none waits.
    ProxySocket accept();
    // Starts a connect to a numeric IPv4 address; closed when it cannot even begin.
    static ProxySocket startConnect(const std::string& address, std::uint16_t port);
    enum class Progress { pending, connected, failed };
    Progress connectProgress();

    Transfer readSome(char* into, std::size_t capacity);
    Transfer writeSome(std::string_view bytes);
    // Reads and drops what has arrived, so a close sends FIN rather than RST.
    void drain();

    // An abrupt close: SO_LINGER 0 makes the system send RST and drop unsent bytes.
    void reset();
    void close();

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

} // namespace faultProxy
