#pragma once

// The desktop's voice device on SDL2 audio: the default microphone records 8 kHz mono 8-bit
// samples, written on stop as a WAV file; clips play on the default output. Devices open only
// while recording or playing. The end of a playback is noticed on the engine's scheduler, so
// its callback runs on the main thread.

#include "platform/voice/VoiceDevice.h"

#include <SDL.h>
#include <cstdint>
#include <mutex>
#include <vector>

namespace voice {

class SdlVoiceDevice : public VoiceDevice {
public:
    static constexpr int kSampleRate = 8000;

    SdlVoiceDevice() = default;
    ~SdlVoiceDevice() override;
    SdlVoiceDevice(const SdlVoiceDevice&) = delete;
    SdlVoiceDevice& operator=(const SdlVoiceDevice&) = delete;

    bool startRecord(const std::string& path) override;
    void stopRecord(std::function<void(int seconds)> stopped) override;
    bool playRecord(const std::string& path, std::function<void()> finished) override;

private:
    static void captured(void* self, Uint8* stream, int length);
    bool openAudio();
    void stopPlaying();
    void pollPlayback();

    bool audioOpen_ = false;
    SDL_AudioDeviceID microphone_ = 0;
    std::string recordPath_;
    std::mutex samplesMutex_;
    std::vector<std::uint8_t> samples_;
    SDL_AudioDeviceID speaker_ = 0;
    std::uint64_t pollEntry_ = 0;
    std::function<void()> finished_;
};

} // namespace voice
