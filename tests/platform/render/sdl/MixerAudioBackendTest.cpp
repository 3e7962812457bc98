/*
 * Plays effects and music through the mixer backend from a WAV file generated for each test,
 * checking the ids and results it returns. The fixture points the resource root at a temporary
 * folder, so the tests name files relative to it.
 */
#include "platform/render/sdl/MixerAudioBackend.h"

#include "platform/host/files/FileUtils.h"
#include "support/TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// A short silent WAV file: 16-bit mono at 22050 Hz.
void writeWav(const std::filesystem::path& path) {
    // A tenth of a second: 2205 / 22050.
    const std::uint32_t samples = 2205;
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) {
        out.write(reinterpret_cast<const char*>(&v), 4);
    };
    const auto u16 = [&](std::uint16_t v) {
        out.write(reinterpret_cast<const char*>(&v), 2);
    };
    out << "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk, 8 for
    // the data header, then 4410 bytes of samples, 4446 in all.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    out << std::string(dataBytes, '\0');
}

class MixerAudio : public ::testing::Test {
protected:
    // The driver has to be chosen before a test builds its backend, because SDL reads the variable
    // when audio starts.
    void SetUp() override {
        // No sound card on a build machine: SDL's dummy driver mixes into nothing.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        host::fileUtils().setResourceRoot(dir.path().string());
        writeWav(dir / "click.wav");
    }
    void TearDown() override { host::fileUtils().reset(); }
    test::TempDir dir;
};

TEST_F(MixerAudio, EffectsGetIdsThatNeverStopANewerEffect) {
    render::MixerAudioBackend backend;
    ASSERT_TRUE(backend.isOpen());
    const audio::EffectId first = backend.playEffect("click.wav", true);
    EXPECT_GT(first, 0);
    backend.stopEffect(first);
    const audio::EffectId second = backend.playEffect("click.wav", true);
    // The first effect is already stopped, yet its id must not be handed out again, or a late stop
    // would hit the newer effect.
    EXPECT_GT(second, first);
    backend.stopEffect(first);
    // 0 reports an effect that could not be played, which is why real ids are checked to be above
    // it.
    EXPECT_EQ(backend.playEffect("missing.wav", false), 0);
    EXPECT_FALSE(backend.playMusic("missing.mp3", true));
    EXPECT_TRUE(backend.playMusic("click.wav", true));
    backend.stopAllEffects();
    backend.stopMusic(true);
}

} // namespace
