/*
 * Wraps one non-blocking TCP descriptor that closes with its owner. What cannot go on yet shows as
 * zero bytes, a pending connect or a closed accept result, so the caller tries again at its next
 * pump. A connect takes two steps: startConnect() begins it and connectProgress() is asked until
 * it is settled. Descriptor -1 means closed.
 */
#include "tools/faultProxy/ProxySocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace faultProxy {

namespace {

// EINTR belongs here too: nothing moved and the connection still stands, so a later try is right.
bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// Virtual time runs ahead of the wall clock: no write may wait for an acknowledgement.
void sendAtOnce(int fd) {
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

} // namespace

ProxySocket& ProxySocket::operator=(ProxySocket&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

ProxySocket ProxySocket::listenOnLoopback(std::uint16_t& port) {
    ProxySocket listener(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // sin_port stays 0, which lets the system pick; getsockname() then tells which.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (!listener.isOpen() || ::bind(listener.fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener.fd_, 16) != 0 ||
        ::getsockname(listener.fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        listener.close();
        port = 0;
        return listener;
    }
    port = ntohs(address.sin_port);
    return listener;
}

ProxySocket ProxySocket::accept() {
    // Linux does not pass O_NONBLOCK on from the listener, so it is asked for here.
    ProxySocket client(::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (client.isOpen()) {
        sendAtOnce(client.fd_);
    }
    return client;
}

ProxySocket ProxySocket::startConnect(const std::string& address, std::uint16_t port) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    // Only dotted numbers parse; a name such as localhost gives a closed socket.
    if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) {
        return {};
    }
    ProxySocket upstream(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!upstream.isOpen()) {
        return upstream;
    }
    sendAtOnce(upstream.fd_);
    if (::connect(upstream.fd_, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 &&
        errno != EINPROGRESS) {
        upstream.close();
    }
    return upstream;
}

ProxySocket::Progress ProxySocket::connectProgress() {
    int error = 0;
    socklen_t size = sizeof error;
    // SO_ERROR holds the error of a failed connect. A 0 can also mean that the connect still runs,
    // which getpeername() tells apart.
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
        return Progress::failed;
    }
    sockaddr_in peer{};
    socklen_t peerSize = sizeof peer;
    return ::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 ? Progress::connected
                                                                                  : Progress::pending;
}

ProxySocket::Transfer ProxySocket::readSome(char* into, std::size_t capacity) {
    const ssize_t got = ::recv(fd_, into, capacity, 0);
    if (got > 0) {
        return {static_cast<std::size_t>(got), false};
    }
    // recv() gives 0 when the peer has closed, and -1 when nothing is there yet or the connection
    // broke.
    return {0, got == 0 || !wouldBlock(errno)};
}

ProxySocket::Transfer ProxySocket::writeSome(std::string_view bytes) {
    // With MSG_NOSIGNAL a write to a closed peer fails with EPIPE and raises no SIGPIPE, which
    // would end the process by default.
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent >= 0) {
        return {static_cast<std::size_t>(sent), false};
    }
    return {0, !wouldBlock(errno)};
}

void ProxySocket::drain() {
    char chunk[4096];
    while (::recv(fd_, chunk, sizeof chunk, 0) > 0) {
    }
}

void ProxySocket::reset() {
    if (fd_ >= 0) {
        const linger abrupt{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    }
    close();
}

void ProxySocket::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        // Lets close() run again, as in the destructor, without closing a number the system has
        // since reused.
        fd_ = -1;
    }
}

} // namespace faultProxy
