#pragma once

// The audio engine: background music (one track at a time) and sound effects, by path. It
// keeps which track plays and whether it is paused; the backend makes the sound. Until a
// backend is installed it is silent. One per process, reached with audioEngine().

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <string_view>

namespace audio {

class AudioEngine {
public:
    static AudioEngine& instance();

    AudioEngine();
    ~AudioEngine();

    // Installs a backend (nullptr: silent); the music state starts over.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // Stops the current track first. A track that cannot play is logged and leaves no music.
    void playMusic(std::string_view path, bool loop = true);
    // Nothing when no music was started.
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    // Started and not paused.
    bool isMusicPlaying() const { return state_ == State::Playing; }
    bool isMusicPaused() const { return state_ == State::Paused; }
    // The path of the track playing or paused; empty when none.
    const std::string& currentMusic() const { return current_; }

    // 0 when the effect cannot play (with a log line).
    EffectId playEffect(std::string_view path, bool loop = false);
    void stopEffect(EffectId id);
    void stopAllEffects();

    // As a new engine: the music and every effect stop and the track is forgotten (the
    // backend stays).
    void reset();

private:
    enum class State { Stopped, Playing, Paused };

    std::unique_ptr<AudioBackend> backend_;
    State state_ = State::Stopped;
    std::string current_;
};

inline AudioEngine& audioEngine() {
    return AudioEngine::instance();
}

} // namespace audio
