#pragma once

// The voice recorder and clip player of the chat: one device per process, installed at start
// (SDL2 capture and playback on the desktop, a recording fake in tests); without one there is
// no recorder and no player. Callbacks run on the main thread.

#include <functional>
#include <memory>
#include <string>

namespace voice {

class VoiceDevice {
public:
    virtual ~VoiceDevice() = default;
    // Starts recording into the file, which the stop replaces; false when no microphone opens.
    virtual bool startRecord(const std::string& path) = 0;
    // Ends the recording; `stopped` gets its length in whole seconds once the file is written
    // (0 when nothing was being recorded).
    virtual void stopRecord(std::function<void(int seconds)> stopped) = 0;
    // Plays the clip file; `finished` runs once when it has ended. False (and `finished` is
    // dropped) when the file cannot play.
    virtual bool playRecord(const std::string& path, std::function<void()> finished) = 0;
};

// Installs the device (nullptr: none) and answers the one it replaces.
std::shared_ptr<VoiceDevice> installVoiceDevice(std::shared_ptr<VoiceDevice> device);
VoiceDevice* voiceDevice();

} // namespace voice
