#pragma once

// The await registry g_eventResponse: at most one pending await per response name, each with
// a deadline on the monotonic process clock, an optional coroutine to resume with the
// response, an optional time-out action and the busy indicator while it waits.

#include "client/utils/response/Coroutine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class clsAlert;

struct AwaitEntry {
    CoroutinePtr coroutine;
    // Seconds on the process clock: the registration plus the limit.
    double deadline = 0;
    std::function<void()> timeoutAction;
    bool indicator = true;
    // The number the awaited request went out with; 0: any frame of the name answers.
    std::uint32_t sequence = 0;
};

class clsEventResponse {
public:
    // False, with a log line, when an await of that name is pending (it stays) or when the
    // coroutine's first step fails (nothing is kept and no indicator shown).
    bool add(const std::string& name, CoroutinePtr coroutine, double seconds,
             std::function<void()> timeoutAction = {}, bool indicator = true);
    bool isPending(std::string_view name) const;
    // The pending entry's coroutine, or nullptr.
    clsCoroutine* get(std::string_view name) const;
    // The pending await `name` is answered only by a frame under this number (or a push).
    void setRequestSequence(std::string_view name, std::uint32_t sequence);
    // Whether a frame under `sequence` (0: a push) may answer the await `name`: not when the
    // await waits for another request's number, so a late answer of an earlier request (or a
    // copy of one) is not taken for it.
    bool takesAnswer(std::string_view name, std::uint32_t sequence) const;
    // The number of the frame being handled, for the awaits its handler resumes; 0 outside.
    class Answering {
    public:
        Answering(clsEventResponse& registry, std::uint32_t sequence);
        ~Answering();
        Answering(const Answering&) = delete;
        Answering& operator=(const Answering&) = delete;

    private:
        clsEventResponse& registry_;
        std::uint32_t previous_;
    };

    // Expires at most one entry whose deadline has passed.
    void tick();
    // Called by the handler of an awaited response with the decoded message. Closes a showing
    // network-error alert first, whatever the name. Nothing for an answer the await does not
    // take (takesAnswer, under the number of the frame being handled), which is logged.
    void resume(std::string_view name, const google::protobuf::Message* message = nullptr);
    // Drops every pending await (the session ends); their time-out actions do not run.
    void clear();

    // The network-error alert just shown (g_curAlert) stands for the request awaited under
    // `request`, empty for one sent without an await. When an answer of another name closes
    // it, `carryOn` runs as its OK would, so the request is not lost.
    void networkAlertShown(std::string request, std::function<void()> carryOn);

    const std::map<std::string, AwaitEntry, std::less<>>& list() const { return list_; }

private:
    void closeNetworkAlert(std::string_view answered);

    std::map<std::string, AwaitEntry, std::less<>> list_;
    std::uint32_t answering_ = 0;
    std::weak_ptr<clsAlert> networkAlert_;
    std::string networkAlertRequest_;
    std::function<void()> networkAlertCarryOn_;
};

extern clsEventResponse g_eventResponse;

inline constexpr double kAwaitSeconds = 3;
// The network-error alert: OK retries, Cancel goes back to login.
inline constexpr int kTipNetworkError = 1022;
