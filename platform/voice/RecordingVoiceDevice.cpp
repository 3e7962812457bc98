/*
 * Logs the calls and holds the callbacks of stopRecord and playRecord until the test fires them
 * with finishStop or finishPlay. Each kind has one slot, so a newer callback replaces one still
 * pending.
 */
#include "platform/voice/RecordingVoiceDevice.h"

#include <utility>

namespace voice {

bool RecordingVoiceDevice::finishStop(int seconds) {
    if (!stopped_) {
        return false;
    }
    // The slot is emptied before the callback runs, so the callback may make a new request without
    // it being wiped afterwards, and a second finishStop answers false.
    std::exchange(stopped_, {})(seconds);
    return true;
}

bool RecordingVoiceDevice::finishPlay() {
    if (!finished_) {
        return false;
    }
    std::exchange(finished_, {})();
    return true;
}

bool RecordingVoiceDevice::startRecord(const std::string& path) {
    calls_.push_back("startRecord " + path);
    return true;
}

void RecordingVoiceDevice::stopRecord(std::function<void(int seconds)> stopped) {
    calls_.emplace_back("stopRecord");
    stopped_ = std::move(stopped);
}

bool RecordingVoiceDevice::playRecord(const std::string& path, std::function<void()> finished) {
    calls_.push_back("playRecord " + path);
    finished_ = std::move(finished);
    return true;
}

} // namespace voice
