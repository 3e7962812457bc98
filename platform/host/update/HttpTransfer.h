#pragma once

// One HTTP request (a GET, or a POST of a form) at a time over libcurl's multi interface, moved on by poll():
// nothing here blocks or starts a thread, so the engine's thread drives it between frames. The body is kept
// in memory up to a cap; a body above the cap ends the transfer.

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class HttpTransfer {
public:
    enum class State { Idle, Running, Done, Failed };

    HttpTransfer();
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Starts fetching the address (http or https); a transfer still running is dropped.
    void start(const std::string& url, std::uint64_t bodyCap);
    // The same as a POST of a form body (sent as given: the caller escapes it).
    void startPost(const std::string& url, std::string_view form, std::uint64_t bodyCap);
    // Moves the transfer on without waiting. Done when the server answered (any status),
    // Failed when no answer came whole (connection, time-out, a body above the cap).
    State poll();
    void cancel();

    State state() const { return state_; }
    // The HTTP status of the answer, also of one whose body failed; 0 when none came.
    long status() const { return status_; }
    const std::string& body() const { return body_; }
    bool overCap() const { return overCap_; }
    // What went wrong, for the log line of a failed transfer.
    const std::string& error() const { return error_; }

    // A relative file path as it goes into an address: each part between "/" escaped.
    static std::string escapePath(std::string_view path);

private:
    static std::size_t collect(char* data, std::size_t size, std::size_t count, void* self);

    void* multi_;
    void* easy_ = nullptr;
    State state_ = State::Idle;
    std::string body_;
    std::uint64_t cap_ = 0;
    bool overCap_ = false;
    long status_ = 0;
    std::string error_;
};

} // namespace host
