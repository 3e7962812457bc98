#pragma once

// Answers of the device (SDK results, a finished video, a picked avatar) wait here until the
// engine's tick drains them, so the client's callbacks always run on the engine's thread,
// between frames, and never inside the call that started them.

#include <cstddef>
#include <functional>
#include <vector>

namespace bridge {

class CallbackQueue {
public:
    void post(std::function<void()> callback);
    // Runs the callbacks posted before this call, in order; one posted while they run waits for
    // the next poll. Answers how many ran.
    std::size_t poll();
    bool empty() const { return pending_.empty(); }

private:
    std::vector<std::function<void()>> pending_;
};

} // namespace bridge
