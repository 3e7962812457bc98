/*
 * Each call is written down before its result is decided, so a playback set to fail still leaves
 * its line in the record.
 */
#include "platform/audio/RecordingAudioBackend.h"

namespace audio {

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    calls_.push_back("playMusic " + path + (loop ? " loop" : " once"));
    return !failing_.contains(path);
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    calls_.push_back(releaseData ? "stopMusic release" : "stopMusic keep");
}

void RecordingAudioBackend::pauseMusic() {
    calls_.push_back("pauseMusic");
}
void RecordingAudioBackend::resumeMusic() {
    calls_.push_back("resumeMusic");
}

EffectId RecordingAudioBackend::playEffect(const std::string& path, bool loop) {
    calls_.push_back("playEffect " + path + (loop ? " loop" : " once"));
    // A failing effect returns 0 and uses up no id: success, failure, success give 1, 0, 2.
    // Clearing the record does not restart the numbering.
    return failing_.contains(path) ? 0 : nextEffect_++;
}

void RecordingAudioBackend::stopEffect(EffectId id) {
    calls_.push_back("stopEffect " + std::to_string(id));
}
void RecordingAudioBackend::stopAllEffects() {
    calls_.push_back("stopAllEffects");
}

} // namespace audio
