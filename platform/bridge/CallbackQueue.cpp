/*
 * Holds posted callbacks until poll() takes out the whole batch, so a running callback can post
 * without disturbing the loop.
 */
#include "platform/bridge/CallbackQueue.h"

#include <utility>

namespace bridge {

void CallbackQueue::post(std::function<void()> callback) {
    pending_.push_back(std::move(callback));
}

std::size_t CallbackQueue::poll() {
    auto due = std::exchange(pending_, {});
    for (auto& callback : due) {
        callback();
    }
    return due.size();
}

} // namespace bridge
