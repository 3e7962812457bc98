#pragma once

// The program's audio backend on SDL2_mixer: one music track and mixing channels for effects.
// Paths resolve through the file utilities. Where there is no sound card, SDL's dummy audio
// driver plays silently (SDL_AUDIODRIVER=dummy).

#include "platform/audio/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <map>
#include <string>

namespace render {

class MixerAudioBackend : public audio::AudioBackend {
public:
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // False when no audio device could be opened; every call then does nothing.
    bool isOpen() const { return open_; }

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    audio::EffectId playEffect(const std::string& path, bool loop) override;
    void stopEffect(audio::EffectId id) override;
    void stopAllEffects() override;

private:
    Mix_Chunk* chunk(const std::string& path);

    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
    // Effect id -> the channel it plays on; ids grow, so a stale id never stops a newer effect.
    std::map<audio::EffectId, int> playing_;
    audio::EffectId nextId_ = 1;
};

} // namespace render
