/*
 * Plays one music track and a set of effects through SDL2_mixer. Music is loaded for each
 * playMusic and freed when it is replaced, while effect samples are decoded once and kept by path
 * until destruction. playEffect hands out an id and remembers its channel, and stopEffect goes
 * back from id to channel. When the device did not open, open_ stays false and the calls return
 * early or find nothing to stop.
 */
#include "platform/render/sdl/MixerAudioBackend.h"

#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

namespace render {
namespace {

constexpr int kChannels = 16;

} // namespace

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 2048) != 0) {
        host::logLine(std::string("audio not opened: ") + Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_) {
        return;
    }
    // Playback stops before the samples and the music are freed, as the mixer still reads them
    // while they play; the device closes last.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
    }
    for (auto& [path, c] : chunks_) {
        Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!open_) {
        return false;
    }
    stopMusic(true);
    const std::string full = host::fileUtils().fullPathForFilename(path);
    music_ = full.empty() ? nullptr : Mix_LoadMUS(full.c_str());
    // For music the count is the number of plays, so 1 is once and -1 is endless. Playing an
    // effect once takes 0, since that count is of repeats.
    if (music_ == nullptr || Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        // Also frees a track that loaded but would not start, leaving music_ null.
        stopMusic(true);
        return false;
    }
    return true;
}

void MixerAudioBackend::stopMusic(bool releaseData) {
    if (!open_) {
        return;
    }
    Mix_HaltMusic();
    if (releaseData && music_ != nullptr) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
}

void MixerAudioBackend::pauseMusic() {
    if (open_) {
        Mix_PauseMusic();
    }
}

void MixerAudioBackend::resumeMusic() {
    if (open_) {
        Mix_ResumeMusic();
    }
}

Mix_Chunk* MixerAudioBackend::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) {
        return it->second;
    }
    const std::string full = host::fileUtils().fullPathForFilename(path);
    Mix_Chunk* c = full.empty() ? nullptr : Mix_LoadWAV(full.c_str());
    // A failed load is not remembered, so the file is tried again at the next call.
    if (c != nullptr) {
        chunks_.emplace(path, c);
    }
    return c;
}

audio::EffectId MixerAudioBackend::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* c = open_ ? chunk(path) : nullptr;
    // Channel -1 asks for any free one. With all 16 busy the call gives -1, and a seventeenth
    // effect is not played.
    const int channel = c != nullptr ? Mix_PlayChannel(-1, c, loop ? -1 : 0) : -1;
    if (channel < 0) {
        // Ids start at 1, so 0 is never the id of a playing effect.
        return 0;
    }
    // A channel that was reused belongs to the new effect only.
    std::erase_if(playing_, [channel](const auto& entry) { return entry.second == channel; });
    const audio::EffectId id = nextId_++;
    playing_.emplace(id, channel);
    return id;
}

void MixerAudioBackend::stopEffect(audio::EffectId id) {
    // The id of an effect whose channel was reused is no longer in the map, so stopping it leaves
    // the newer effect alone.
    if (auto it = playing_.find(id); it != playing_.end()) {
        Mix_HaltChannel(it->second);
        playing_.erase(it);
    }
}

void MixerAudioBackend::stopAllEffects() {
    if (open_) {
        Mix_HaltChannel(-1);
    }
    playing_.clear();
}

} // namespace render
