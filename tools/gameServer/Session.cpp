/*
 * Keeps recent answers by request number, ordering them for eviction by a counter that advances on
 * each hit and each new entry, while bytes_ holds the summed size of the kept answers.
 */
#include "tools/gameServer/Session.h"

#include <algorithm>

namespace loopback {

const HandledRequests::Entry* HandledRequests::use(std::uint32_t sequence) {
    const auto found = entries_.find(sequence);
    if (found == entries_.end()) {
        return nullptr;
    }
    found->second.lastUse = ++uses_;
    return &found->second;
}

void HandledRequests::remember(std::uint32_t sequence, std::string name, std::vector<std::string> answer) {
    std::size_t bytes = 0;
    for (const std::string& frame : answer) {
        bytes += frame.size();
    }
    if (bytes > kMaxAnswerBytes) {
        answer.clear();
        bytes = 0;
    }
    // Without this subtraction a replaced number would count twice in the total.
    if (const auto old = entries_.find(sequence); old != entries_.end()) {
        bytes_ -= old->second.bytes;
        entries_.erase(old);
    }
    entries_[sequence] = Entry{std::move(name), std::move(answer), bytes, ++uses_};
    bytes_ += bytes;
    // The new entry has the highest lastUse and fits both limits alone, so the loop stops before
    // reaching it.
    while (entries_.size() > kMaxRequests || bytes_ > kMaxAnswerBytes) {
        forgetOldest();
    }
}

void HandledRequests::forgetOldest() {
    const auto oldest =
        std::ranges::min_element(entries_, {}, [](const auto& entry) { return entry.second.lastUse; });
    bytes_ -= oldest->second.bytes;
    entries_.erase(oldest);
}

} // namespace loopback
