/*
 * Runs one HTTP request at a time by giving libcurl a small turn on each poll. start makes an easy
 * handle and adds it to the multi handle, which lives as long as the object; poll performs the
 * transfer, collect gathers the body, and the end message settles the state. The easy handle is
 * freed as soon as the request ends, while the body, status and error stay readable until the next
 * start.
 */
#include "platform/host/update/HttpTransfer.h"

#include <algorithm>
#include <curl/curl.h>

namespace host {
namespace {

// curl_global_init is not thread-safe on every build; done once, before the first handle.
void initCurlOnce() {
    // A local static is initialised once even when several threads arrive together, and later
    // calls cost only a check.
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

// A stalled server must not hold an update pass for ever: the pass fails and is retried.
constexpr long kConnectSeconds = 15;
// Used with a limit of 1 byte per second: a transfer slower than that for 30 seconds is ended.
// Total time has no limit, so a large file on a slow line can still finish.
constexpr long kStallSeconds = 30;

} // namespace

HttpTransfer::HttpTransfer() {
    initCurlOnce();
    multi_ = curl_multi_init();
}

HttpTransfer::~HttpTransfer() {
    // The easy handle has to leave the multi handle before the multi handle is cleaned up.
    cancel();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Body, status, error and the over-cap flag are left alone, because poll calls this at the end of
// a transfer and its caller reads them afterwards.
void HttpTransfer::cancel() {
    if (easy_ != nullptr) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
        curl_easy_cleanup(static_cast<CURL*>(easy_));
        easy_ = nullptr;
    }
    state_ = State::Idle;
}

std::size_t HttpTransfer::collect(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    // A piece that would pass the cap is dropped whole: with a cap of 10 and 8 bytes held, a piece
    // of 4 adds nothing. A body of exactly the cap is accepted, and a cap of 0 allows only an
    // empty one.
    if (transfer.body_.size() + bytes > transfer.cap_) {
        transfer.overCap_ = true;
        return 0; // ends the transfer
    }
    transfer.body_.append(data, bytes);
    return bytes;
}

void HttpTransfer::start(const std::string& url, std::uint64_t bodyCap) {
    cancel();
    body_.clear();
    error_.clear();
    status_ = 0;
    overCap_ = false;
    cap_ = bodyCap;
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        // There is no return value to check: the caller learns of this from its next poll, which
        // returns Failed.
        state_ = State::Failed;
        error_ = "cannot make a transfer";
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two protocols, so a server cannot send the transfer on to a
    // file address or another scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its time-outs, which would disturb a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::collect);
    // libcurl keeps this pointer for collect, so the object must stay at its address while a
    // transfer runs.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    easy_ = easy;
    state_ = State::Running;
}

void HttpTransfer::startPost(const std::string& url, std::string_view form, std::uint64_t bodyCap) {
    start(url, bodyCap);
    if (easy_ == nullptr) {
        return;
    }
    // The handle must be out of the multi while its options change.
    CURL* easy = static_cast<CURL*>(easy_);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    // The size has to be set before the copy is made; otherwise libcurl would measure the form as
    // a null-terminated string, which a string_view need not be.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
    // libcurl takes its own copy here, so the caller's form may go once startPost returns.
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form.data());
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
}

// Escaping the whole path would turn its separators into %2F, so it is split first: "a b/c" gives
// "a%20b", a plain "/" and then "c".
std::string HttpTransfer::escapePath(std::string_view path) {
    // This is static and may run before any HttpTransfer has been made.
    initCurlOnce();
    std::string escaped;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (char* text = curl_easy_escape(nullptr, part.data(), static_cast<int>(part.size()))) {
            escaped += text;
            curl_free(text);
        }
        if (end < path.size()) {
            escaped.push_back('/');
        }
        start = end + 1;
    }
    return escaped;
}

HttpTransfer::State HttpTransfer::poll() {
    // Done and Failed stay until the next start or cancel, so polling again is harmless.
    if (state_ != State::Running) {
        return state_;
    }
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    if (const CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK) {
        error_ = curl_multi_strerror(code);
        cancel();
        state_ = State::Failed;
        return state_;
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE || message->easy_handle != easy_) {
            continue;
        }
        // The result is copied now because the message does not outlive the removal of the handle
        // in cancel.
        const CURLcode result = message->data.result;
        // Known even when the body was cut off, so a long error page still reads as its status.
        curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status_);
        if (result != CURLE_OK) {
            error_ = overCap_ ? "more bytes than expected" : curl_easy_strerror(result);
        }
        cancel();
        // Set after cancel, which leaves the state at Idle. A 404 also ends as Done, since libcurl
        // counts any complete answer as success, so callers must check status().
        state_ = result == CURLE_OK ? State::Done : State::Failed;
        break;
    }
    return state_;
}

} // namespace host
