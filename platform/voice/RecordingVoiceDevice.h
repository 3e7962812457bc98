#pragma once

// A voice device for tests: it touches no sound card and writes every call, in order, as one
// line: "startRecord <path>", "stopRecord", "playRecord <path>". The test finishes what is
// pending: a stop with the length the recorder would measure, the end of a playback.

#include "platform/voice/VoiceDevice.h"

#include <string>
#include <vector>

namespace voice {

class RecordingVoiceDevice : public VoiceDevice {
public:
    const std::vector<std::string>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    // Runs the pending stop callback with the length; false when none is pending.
    bool finishStop(int seconds);
    // Runs the pending playback's end; false when nothing plays.
    bool finishPlay();

    bool startRecord(const std::string& path) override;
    void stopRecord(std::function<void(int seconds)> stopped) override;
    bool playRecord(const std::string& path, std::function<void()> finished) override;

private:
    std::vector<std::string> calls_;
    std::function<void(int)> stopped_;
    std::function<void()> finished_;
};

} // namespace voice
