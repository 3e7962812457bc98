/*
 * Plays a small web server inside the test process. The constructor opens a non-blocking listener,
 * serve() fills the table of answers, and poll() accepts clients, gathers their requests and
 * writes the replies. A connection passes from reading to writing when answer() fills its out
 * string, and it is closed once the whole reply is written. Nothing moves between calls of poll(),
 * so a test has to keep calling it.
 */
#include "support/http/HttpStub.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {
namespace {

void makeNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace

HttpStub::HttpStub() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname() below then overwrites address with the port it
    // chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    makeNonBlocking(listener_);
    port_ = ntohs(address.sin_port);
}

HttpStub::~HttpStub() {
    for (const Connection& c : connections_) {
        close(c.fd);
    }
    if (listener_ >= 0) {
        close(listener_);
    }
}

std::string HttpStub::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpStub::serve(const std::string& path, std::string body, int status) {
    answers_[path] = {status, std::move(body)};
}

// In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4, "/a".
void HttpStub::answer(Connection& connection) {
    const std::size_t space = connection.in.find(' ');
    const std::size_t end = connection.in.find(' ', space + 1);
    const std::string path = connection.in.substr(space + 1, end - space - 1);
    requested_.push_back(path);
    const auto it = answers_.find(path);
    const Answer found = it != answers_.end() ? it->second : Answer{404, "not found"};
    connection.out = "HTTP/1.1 " + std::to_string(found.status) +
                     " Stub\r\nContent-Length: " + std::to_string(found.body.size()) +
                     "\r\nConnection: close\r\n\r\n" + found.body;
}

void HttpStub::poll() {
    for (int fd; (fd = accept(listener_, nullptr, nullptr)) >= 0;) {
        makeNonBlocking(fd);
        connections_.push_back({fd, {}, {}});
    }
    for (auto it = connections_.begin(); it != connections_.end();) {
        Connection& c = *it;
        char buffer[4096];
        // Bytes are gathered because the blank line ending the headers may be split between reads;
        // a filled out stops the reading.
        for (ssize_t got; c.out.empty() && (got = read(c.fd, buffer, sizeof buffer)) > 0;) {
            c.in.append(buffer, static_cast<std::size_t>(got));
            if (c.in.find("\r\n\r\n") != std::string::npos) {
                answer(c);
            }
        }
        // A write may take only part of the reply; sent remembers where the next poll() goes on.
        while (!c.out.empty() && c.sent < c.out.size()) {
            const ssize_t put = write(c.fd, c.out.data() + c.sent, c.out.size() - c.sent);
            if (put <= 0) {
                break;
            }
            c.sent += static_cast<std::size_t>(put);
        }
        if (!c.out.empty() && c.sent == c.out.size()) {
            close(c.fd);
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace test
