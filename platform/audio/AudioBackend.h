#pragma once

// What an audio backend implements: the recording one for tests here, SDL2_mixer for the
// program (with the dummy driver where there is no sound card).

#include <string>

namespace audio {

// 0 means no effect was started.
using EffectId = int;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // False when the track cannot play (a missing or unreadable file).
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual EffectId playEffect(const std::string& path, bool loop) = 0;
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;
};

} // namespace audio
