/*
 * Records through an SDL capture callback and plays clips through SDL's audio queue. Captured
 * samples gather in samples_ on SDL's audio thread until stopRecord closes the device, writes them
 * as a WAV file and reports the length. Playback has no callback of its own, so a scheduler entry
 * polls the queue and reports the end. A device id or poll entry of 0 means that none is open or
 * scheduled, and the methods rely on it being reset.
 */
#include "platform/voice/SdlVoiceDevice.h"

#include "platform/engine/Director.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/core/Log.h"

#include <utility>

namespace voice {
namespace {

void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Lowest byte first: 8000 is 0x1F40, so four bytes come out as 40 1F 00 00.
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A canonical PCM WAV file of 8-bit mono samples.
std::string wavFile(const std::vector<std::uint8_t>& samples) {
    const auto size = static_cast<std::uint32_t>(samples.size());
    std::string out = "RIFF";
    // The RIFF size counts what follows its own field: 4 bytes for "WAVE", 24 for the format
    // chunk, 8 for the data header, then the samples. 16000 samples give 16036.
    putLittleEndian(out, 36 + size, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2); // PCM
    putLittleEndian(out, 1, 2); // mono
    putLittleEndian(out, SdlVoiceDevice::kSampleRate, 4);
    putLittleEndian(out, SdlVoiceDevice::kSampleRate, 4); // bytes per second
    putLittleEndian(out, 1, 2);                           // block align
    putLittleEndian(out, 8, 2);                           // bits per sample
    out += "data";
    putLittleEndian(out, size, 4);
    out.append(samples.begin(), samples.end());
    return out;
}

} // namespace

// Both devices close before the audio subsystem quits. Closing the microphone also ends the
// callbacks that write into this object.
SdlVoiceDevice::~SdlVoiceDevice() {
    if (microphone_ != 0) {
        SDL_CloseAudioDevice(microphone_);
    }
    stopPlaying();
    if (audioOpen_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlVoiceDevice::openAudio() {
    // The subsystem is started once and kept until destruction; after a failure the next call
    // tries again.
    if (!audioOpen_ && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        audioOpen_ = true;
    }
    if (!audioOpen_) {
        host::logLine(std::string("voice: no audio (") + SDL_GetError() + ")");
    }
    return audioOpen_;
}

void SdlVoiceDevice::captured(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlVoiceDevice*>(self);
    // Runs on SDL's audio thread, hence the lock. The length is in bytes, which equals samples in
    // 8-bit mono.
    const std::scoped_lock lock(device->samplesMutex_);
    device->samples_.insert(device->samples_.end(), stream, stream + length);
}

bool SdlVoiceDevice::startRecord(const std::string& path) {
    if (microphone_ != 0 || !openAudio()) {
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_U8;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &SdlVoiceDevice::captured;
    wanted.userdata = this;
    // Cleared while no microphone is open, so no callback is adding samples at this point.
    samples_.clear();
    // SDL converts the microphone's own format to the one wanted.
    microphone_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, nullptr, 0);
    if (microphone_ == 0) {
        host::logLine(std::string("voice: no microphone (") + SDL_GetError() + ")");
        return false;
    }
    recordPath_ = path;
    // SDL opens devices paused; capture begins only with this call.
    SDL_PauseAudioDevice(microphone_, 0);
    return true;
}

void SdlVoiceDevice::stopRecord(std::function<void(int seconds)> stopped) {
    if (microphone_ == 0) {
        // With nothing recording, the callback still runs, at once and within this call.
        stopped(0);
        return;
    }
    // Closing joins SDL's audio thread: no sample arrives after it.
    SDL_CloseAudioDevice(microphone_);
    // Reset before the callback is called, so the callback can start a new recording.
    microphone_ = 0;
    const std::vector<std::uint8_t> samples = std::exchange(samples_, {});
    if (const std::string failed = host::writeFileAtomically(recordPath_, wavFile(samples));
        !failed.empty()) {
        host::logLine("voice: " + recordPath_ + ": " + failed);
        stopped(0);
        return;
    }
    // Whole seconds, rounded down: 20000 samples at 8000 per second give 2.
    stopped(static_cast<int>(samples.size() / kSampleRate));
}

bool SdlVoiceDevice::playRecord(const std::string& path, std::function<void()> finished) {
    // A clip still playing is cut off, and its finished callback is dropped without being called.
    stopPlaying();
    if (!openAudio()) {
        return false;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
        host::logLine("voice: " + path + ": not a clip (" + SDL_GetError() + ")");
        return false;
    }
    // A null callback puts the device in SDL's queueing mode, which SDL_QueueAudio requires.
    spec.callback = nullptr;
    speaker_ = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
    if (speaker_ == 0 || SDL_QueueAudio(speaker_, buffer, length) != 0) {
        host::logLine(std::string("voice: cannot play ") + path + " (" + SDL_GetError() + ")");
        // The error text is read above, before the clean-up calls could change it; stopPlaying
        // copes with a speaker that never opened.
        SDL_FreeWAV(buffer);
        stopPlaying();
        return false;
    }
    // SDL_QueueAudio has copied the data, so the buffer can go before playback starts.
    SDL_FreeWAV(buffer);
    SDL_PauseAudioDevice(speaker_, 0);
    finished_ = std::move(finished);
    // The queue does not announce that it has run dry, so the scheduler keeps asking. Unscaled
    // time keeps the polling independent of the game's speed.
    pollEntry_ = engine::director().scheduler().schedule([this](double) { pollPlayback(); }, 0,
                                                         engine::ScheduleOptions{.unscaled = true});
    return true;
}

void SdlVoiceDevice::pollPlayback() {
    if (SDL_GetQueuedAudioSize(speaker_) > 0) {
        return;
    }
    // Taken out first because stopPlaying clears finished_. It is called last, so a callback that
    // plays the next clip does not have that clip stopped again.
    std::function<void()> finished = std::exchange(finished_, {});
    stopPlaying();
    if (finished) {
        finished();
    }
}

void SdlVoiceDevice::stopPlaying() {
    if (pollEntry_ != 0) {
        // The exchange zeroes the id as it is used, so a repeated stopPlaying does nothing.
        engine::director().scheduler().unschedule(std::exchange(pollEntry_, 0));
    }
    if (speaker_ != 0) {
        SDL_CloseAudioDevice(std::exchange(speaker_, 0));
    }
    finished_ = {};
}

} // namespace voice
