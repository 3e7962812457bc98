/*
 * Talks to the loopback server over a real TCP connection while sharing its thread, so nothing
 * arrives unless the server is pumped in between. Outgoing messages are encoded into frames and
 * written whole. Incoming bytes go through the decoder into a list that keeps each frame, and a
 * cursor marks how far the waiting calls have looked. A frame that was passed over is not found by
 * a later wait, but stays in the list.
 */
#include "RawPeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

RawPeer::RawPeer(int port, int receiveBuffer) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // Small frames one after another must not wait for the acknowledgement of the last.
    const int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Set before connecting, because the window scale is agreed in the handshake.
    if (receiveBuffer > 0) {
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

RawPeer::~RawPeer() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool RawPeer::send(std::string_view name, const google::protobuf::Message& body, std::uint32_t sequence) {
    const std::optional<std::string> frame = host::encodeFrame(name, sequence, body.SerializeAsString());
    return frame && sendBytes(*frame);
}

bool RawPeer::sendBytes(std::string_view bytes) {
    // Tries again while the socket is full, without pumping the server, so what is sent must fit
    // into the socket buffers.
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
    }
    return true;
}

void RawPeer::halfClose() {
    ::shutdown(fd_, SHUT_WR);
}

void RawPeer::read() {
    char chunk[64 * 1024];
    while (!closed_) {
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        // Zero means that the peer closed. Bytes received before that are still decoded below.
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            closed_ = true;
        } else if (got < 0) {
            break;
        } else {
            decoder_.feed(std::string_view(chunk, static_cast<std::size_t>(got)));
        }
    }
    while (std::optional<host::Frame> frame = decoder_.next()) {
        frames_.push_back(std::move(*frame));
    }
}

std::optional<host::Frame> RawPeer::await(loopback::GameServer& server, std::string_view name, int rounds) {
    for (int round = 0; round <= rounds; ++round) {
        read();
        for (; cursor_ < frames_.size(); ++cursor_) {
            if (frames_[cursor_].name == name) {
                return frames_[cursor_++];
            }
        }
        // Checked after the frames, so an answer sent just before the close is still found.
        if (closed_) {
            return std::nullopt;
        }
        server.pump();
    }
    return std::nullopt;
}

bool RawPeer::closedByServer(loopback::GameServer& server, int rounds) {
    for (int round = 0; round <= rounds && !closed_; ++round) {
        server.pump();
        read();
    }
    return closed_;
}

} // namespace test
