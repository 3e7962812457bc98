#pragma once

// A tiny HTTP server on 127.0.0.1 at a port the system picks, moved on by poll() on the
// test's thread: it answers each GET from its table of paths (404 for any other) and closes
// the connection. Nothing blocks, so a test polls it and the client in turn.

#include <map>
#include <string>
#include <vector>

namespace test {

class HttpStub {
public:
    HttpStub();
    ~HttpStub();
    HttpStub(const HttpStub&) = delete;
    HttpStub& operator=(const HttpStub&) = delete;

    // The address of a path on this server ("/version.json" gives "http://127.0.0.1:<port>/version.json").
    std::string url(const std::string& path) const;
    void serve(const std::string& path, std::string body, int status = 200);
    void poll();
    // The paths asked for, in order.
    const std::vector<std::string>& requested() const { return requested_; }

private:
    struct Connection {
        int fd;
        std::string in;
        std::string out;
        std::size_t sent = 0;
    };
    struct Answer {
        int status;
        std::string body;
    };
    void answer(Connection& connection);

    int listener_ = -1;
    int port_ = 0;
    std::map<std::string, Answer> answers_;
    std::vector<Connection> connections_;
    std::vector<std::string> requested_;
};

} // namespace test
