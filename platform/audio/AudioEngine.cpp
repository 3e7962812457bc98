/*
 * Keeps the music state in step with the backend: a request goes to the backend only where the
 * state calls for it, and the state then follows the outcome. Effects are not tracked here; their
 * ids come from the backend and are passed back to it. The backend pointer is never null, because
 * a silent one stands in when none is installed.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/host/core/Log.h"

namespace audio {
namespace {

// Reports success and hands out non-zero ids, so without a real backend the engine still tracks
// the current track and logs no failures.
class SilentBackend : public AudioBackend {
public:
    bool playMusic(const std::string&, bool) override { return true; }
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    EffectId playEffect(const std::string&, bool) override { return ++last_; }
    void stopEffect(EffectId) override {}
    void stopAllEffects() override {}

private:
    EffectId last_ = 0;
};

} // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentBackend>()) {}
AudioEngine::~AudioEngine() = default;

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentBackend>();
    state_ = State::Stopped;
    current_.clear();
}

void AudioEngine::playMusic(std::string_view path, bool loop) {
    // A paused track is stopped as well, keeping its data.
    if (state_ != State::Stopped) {
        backend_->stopMusic(false);
    }
    const std::string track(path);
    if (!backend_->playMusic(track, loop)) {
        host::logOnce("music cannot play: " + track);
        state_ = State::Stopped;
        current_.clear();
        return;
    }
    state_ = State::Playing;
    current_ = track;
}

void AudioEngine::stopMusic(bool releaseData) {
    if (state_ == State::Stopped) {
        return;
    }
    // The state check above means a second stop, even one asking to release the data, does not
    // reach the backend.
    backend_->stopMusic(releaseData);
    state_ = State::Stopped;
    current_.clear();
}

void AudioEngine::pauseMusic() {
    if (state_ == State::Playing) {
        backend_->pauseMusic();
        state_ = State::Paused;
    }
}

void AudioEngine::resumeMusic() {
    if (state_ == State::Paused) {
        backend_->resumeMusic();
        state_ = State::Playing;
    }
}

EffectId AudioEngine::playEffect(std::string_view path, bool loop) {
    const EffectId id = backend_->playEffect(std::string(path), loop);
    if (id == 0) {
        host::logOnce("sound effect cannot play: " + std::string(path));
    }
    return id;
}

void AudioEngine::stopEffect(EffectId id) {
    if (id != 0) {
        backend_->stopEffect(id);
    }
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

void AudioEngine::reset() {
    stopMusic(true);
    stopAllEffects();
}

} // namespace audio
