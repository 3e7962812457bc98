/*
 * Plays the server's side of a connection on a loopback port chosen by the kernel. Each call to
 * pump waits briefly, accepts a new client if there is one, and decodes what the client has sent
 * into a list of frames that grows across clients. The send calls write to the current client, so
 * a pump must have accepted one first.
 */
#include "platform/host/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

LoopbackServer::LoopbackServer(int backlog) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, backlog) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ADD_FAILURE() << "cannot listen on 127.0.0.1";
        return;
    }
    port_ = ntohs(address.sin_port);
}

LoopbackServer::~LoopbackServer() {
    dropClient();
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

void LoopbackServer::pump() {
    // The result is not needed: the sockets do not block, so accept4 and recv find out for
    // themselves whether anything is there.
    pollfd entries[2] = {{listener_, POLLIN, 0}, {client_, POLLIN, 0}};
    ::poll(entries, client_ >= 0 ? 2 : 1, 1);
    if (const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); fd >= 0) {
        dropClient();
        client_ = fd;
        ++accepted_;
        // Tests step virtual time far ahead of the wall clock: a small frame must not wait for
        // the client's delayed acknowledgement of the one before.
        const int on = 1;
        ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // A partial frame from the previous client must not run into the new client's bytes.
        decoder_ = host::FrameDecoder{};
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
    // Zero means the client closed its end; -1, as when nothing more is waiting, keeps it.
    if (got == 0 || dropEvery_) {
        dropClient();
    }
}

void LoopbackServer::send(std::string_view name, std::uint32_t sequence, std::string_view body) {
    const std::optional<std::string> frame = host::encodeFrame(name, sequence, body);
    ASSERT_TRUE(frame);
    sendRaw(*frame);
}

void LoopbackServer::sendRaw(std::string_view bytes) {
    ASSERT_GE(client_, 0) << "no client to send to";
    // The whole of bytes has to fit the socket's buffer in one call, since a partial write fails
    // the test.
    ASSERT_EQ(::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

void LoopbackServer::dropClient() {
    if (client_ >= 0) {
        ::close(client_);
        client_ = -1;
    }
}

} // namespace test
