/*
 * Turns a sound name into a file path and passes it to the audio engine if the local store's
 * switch allows it. The switch is read at each call, so a change counts from the next call on and
 * does not stop music that already plays.
 */
#include "client/utils/Sound.h"

#include "common/localRepository/LocalRepository.h"
#include "platform/audio/AudioEngine.h"

namespace {

// Only a stored boolean false switches off; a value of another type counts as on.
bool switchedOn(std::string_view key) {
    const Value value = g_localRepository.get(key);
    return !(value.isBool() && !value.asBool());
}

} // namespace

std::string soundPath(std::string_view name) {
    return "res/Sound_Mp3/" + std::string(name) + ".mp3";
}

void playBGM(std::string_view name) {
    if (!switchedOn("isPlayBGM")) {
        return;
    }
    audio::AudioEngine& engine = audio::audioEngine();
    const std::string path = soundPath(name);
    // The track that plays, not the last one asked for here: music started elsewhere counts.
    if (engine.isMusicPlaying() && engine.currentMusic() == path) {
        return;
    }
    engine.stopMusic(true);
    engine.playMusic(path, true);
}

audio::EffectId playSoundEfc(std::string_view name, bool loop) {
    if (!switchedOn("isPlaySoundEfc")) {
        return 0;
    }
    return audio::audioEngine().playEffect(soundPath(name), loop);
}
