/*
 * Drives one non-blocking TCP descriptor through connect, reads and writes, turning errno values
 * into a small set of outcomes. startConnect opens the descriptor, connectProgress is polled until
 * it is no longer pending, and then readSome and writeSome move bytes. A failed connect closes the
 * descriptor itself, while a failed transfer only reports the end and leaves the close to the
 * owner.
 */
#include "platform/host/net/TcpSocket.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace host {

namespace {

// An interrupted call counts as "not now" too: the caller simply tries again at its next poll.
bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

} // namespace

TcpSocket::~TcpSocket() {
    close();
}

TcpSocket::Progress TcpSocket::startConnect(const Endpoint& endpoint) {
    close();
    const sockaddr_storage& target = endpoint.address;
    const socklen_t targetSize = endpoint.size;
    fd_ = ::socket(target.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        return fail("socket");
    }
    // Requests are small and answered one by one: do not hold them back to fill a segment.
    const int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&target), targetSize) == 0) {
        return Progress::connected;
    }
    // The usual result for a non-blocking socket: the handshake goes on in the background.
    if (errno == EINPROGRESS) {
        return Progress::pending;
    }
    return fail("connect");
}

// The wait is rounded up to whole milliseconds, so 0.0004 seconds becomes 1 ms and not a poll that
// returns at once.
TcpSocket::Progress TcpSocket::connectProgress(double waitSeconds) {
    if (fd_ < 0) {
        return Progress::failed;
    }
    pollfd entry{fd_, POLLOUT, 0};
    // poll takes an int of milliseconds: a longer wait is cut to the longest it can take.
    const int waitMs = waitSeconds > 0 ? static_cast<int>(std::min(std::ceil(waitSeconds * 1000),
                                                                   double{std::numeric_limits<int>::max()}))
                                       : 0;
    const int ready = ::poll(&entry, 1, waitMs);
    if (ready < 0) {
        return wouldBlock(errno) ? Progress::pending : fail("poll");
    }
    if (ready == 0) {
        return Progress::pending;
    }
    // Poll also wakes for a refused connect, so readiness alone proves nothing; SO_ERROR holds the
    // outcome.
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
        return fail("getsockopt");
    }
    if (error != 0) {
        // fail() takes its text from errno, which getsockopt does not set to the socket's error.
        errno = error;
        return fail("connect");
    }
    return Progress::connected;
}

// The capacity must be above 0, because a recv of 0 bytes is taken as the peer's close.
TcpSocket::Transfer TcpSocket::readSome(char* into, std::size_t capacity) {
    const ssize_t got = ::recv(fd_, into, capacity, 0);
    if (got > 0) {
        return {static_cast<std::size_t>(got), false};
    }
    if (got < 0 && wouldBlock(errno)) {
        return {};
    }
    why_ = got == 0 ? "closed by the peer" : std::string("recv: ") + std::strerror(errno);
    return {0, true};
}

TcpSocket::Transfer TcpSocket::writeSome(std::string_view bytes) {
    // MSG_NOSIGNAL makes a write to a broken connection return an error instead of raising
    // SIGPIPE. Fewer bytes than given may go out; the caller keeps the rest.
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent >= 0) {
        return {static_cast<std::size_t>(sent), false};
    }
    if (wouldBlock(errno)) {
        return {};
    }
    why_ = std::string("send: ") + std::strerror(errno);
    return {0, true};
}

void TcpSocket::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

TcpSocket::Progress TcpSocket::fail(const std::string& what) {
    // The text is built before close(), which may change errno.
    why_ = what + ": " + std::strerror(errno);
    close();
    return Progress::failed;
}

} // namespace host
