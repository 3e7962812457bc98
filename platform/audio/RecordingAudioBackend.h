#pragma once

// A backend for tests: it plays nothing and writes every call, in order, as one line:
// "playMusic <path> loop|once", "stopMusic release|keep", "pauseMusic", "resumeMusic",
// "playEffect <path> loop|once", "stopEffect <id>", "stopAllEffects".

#include "platform/audio/AudioBackend.h"

#include <set>
#include <string>
#include <vector>

namespace audio {

class RecordingAudioBackend : public AudioBackend {
public:
    const std::vector<std::string>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // Paths whose playing fails, as a missing file would.
    void failOn(std::string path) { failing_.insert(std::move(path)); }

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    EffectId playEffect(const std::string& path, bool loop) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;

private:
    std::vector<std::string> calls_;
    std::set<std::string> failing_;
    EffectId nextEffect_ = 1;
};

} // namespace audio
