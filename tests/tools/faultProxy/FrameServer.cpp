/*
 * Runs a loopback TCP server that moves only when a test calls pump: one call takes at most one
 * waiting client, then feeds the received bytes through the decoder into the frame list. Dropping
 * a client leaves its frames readable; the next accept clears them. send needs a client that an
 * earlier pump accepted.
 */
#include "FrameServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

FrameServer::FrameServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ADD_FAILURE() << "cannot listen on 127.0.0.1";
        return;
    }
    // bind was given port 0, so the number is known only once getsockname has filled address.
    port_ = ntohs(address.sin_port);
}

FrameServer::~FrameServer() {
    dropClient();
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

void FrameServer::pump() {
    if (const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); fd >= 0) {
        dropClient();
        client_ = fd;
        ++accepted_;
        const int on = 1;
        ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // A half-received frame of the former client must not run into the new one's bytes.
        decoder_ = host::FrameDecoder{};
        frames_.clear();
    }
    if (client_ < 0) {
        return;
    }
    char chunk[4096];
    ssize_t got = 0;
    while ((got = ::recv(client_, chunk, sizeof chunk, 0)) > 0) {
        decoder_.feed(std::string_view(chunk, static_cast<std::size_t>(got)));
        while (std::optional<host::Frame> frame = decoder_.next()) {
            frames_.push_back(std::move(*frame));
        }
    }
    // Zero is the peer's close; an empty socket or an interrupted call keeps the client for the
    // next pump.
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        dropClient();
    }
}

void FrameServer::send(std::string_view name, std::string_view body) {
    const std::optional<std::string> frame = host::encodeFrame(name, 0, body);
    ASSERT_TRUE(frame);
    ASSERT_GE(client_, 0) << "no client to send to";
    // One write must take the whole frame; a closed peer fails the assertion instead of raising
    // SIGPIPE.
    ASSERT_EQ(::send(client_, frame->data(), frame->size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(frame->size()));
}

void FrameServer::dropClient() {
    if (client_ >= 0) {
        ::close(client_);
        client_ = -1;
    }
}

} // namespace test
