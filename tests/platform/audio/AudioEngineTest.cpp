/*
 * Checks the audio engine through a backend that writes down the calls it gets instead of playing
 * sound. The tests compare the engine's own account, such as the current track, with that list,
 * which also shows the calls the engine holds back. The engine is global, so the fixture installs
 * a fresh backend for each test and takes it out afterwards.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/audio/RecordingAudioBackend.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using audio::audioEngine;
using audio::RecordingAudioBackend;

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The engine takes ownership in the next line, so the plain pointer is fetched first. It
        // is valid until TearDown replaces the backend.
        recorder = backend.get();
        audioEngine().setBackend(std::move(backend));
    }
    void TearDown() override { audioEngine().setBackend(nullptr); }
    RecordingAudioBackend* recorder = nullptr;
};

TEST_F(Audio, MusicKnowsWhichTrackPlaysThroughPauseResumeAndStop) {
    audioEngine().playMusic("res/Sound_Mp3/BGM_Main.mp3");
    EXPECT_TRUE(audioEngine().isMusicPlaying());
    EXPECT_EQ(audioEngine().currentMusic(), "res/Sound_Mp3/BGM_Main.mp3");
    audioEngine().pauseMusic();
    // A second pause does not reach the backend: the list below has one pauseMusic, and likewise
    // one stop for the two stopMusic calls. A paused track is still the current one.
    audioEngine().pauseMusic();
    EXPECT_FALSE(audioEngine().isMusicPlaying());
    EXPECT_EQ(audioEngine().currentMusic(), "res/Sound_Mp3/BGM_Main.mp3");
    audioEngine().resumeMusic();
    // Starting another track first stops the old one, recorded as keep; the explicit
    // stopMusic(true) is recorded as release.
    audioEngine().playMusic("res/Sound_Mp3/BGM_Fight_Boss.mp3");
    audioEngine().stopMusic(true);
    audioEngine().stopMusic(true);
    EXPECT_FALSE(audioEngine().isMusicPlaying());
    EXPECT_EQ(audioEngine().currentMusic(), "");
    EXPECT_EQ(recorder->calls(), (std::vector<std::string>{"playMusic res/Sound_Mp3/BGM_Main.mp3 loop",
                                                           "pauseMusic", "resumeMusic", "stopMusic keep",
                                                           "playMusic res/Sound_Mp3/BGM_Fight_Boss.mp3 loop",
                                                           "stopMusic release"}));
}

TEST_F(Audio, ATrackThatCannotPlayLeavesNoMusicAndALogLine) {
    recorder->failOn("res/Sound_Mp3/none.mp3");
    test::LogCapture log;
    audioEngine().playMusic("res/Sound_Mp3/none.mp3");
    EXPECT_FALSE(audioEngine().isMusicPlaying());
    EXPECT_EQ(audioEngine().currentMusic(), "");
    // 0 is the id of an effect that did not start.
    EXPECT_EQ(audioEngine().playEffect("res/Sound_Mp3/none.mp3"), 0);
    EXPECT_TRUE(log.contains("music cannot play: res/Sound_Mp3/none.mp3"));
    EXPECT_TRUE(log.contains("sound effect cannot play"));
    // A missing file is named once a run, however often a scene or a tap asks for it.
    const std::size_t lines = log.lines().size();
    // Music and effects were each logged once above, so repeating both must leave the number of
    // lines unchanged.
    audioEngine().playMusic("res/Sound_Mp3/none.mp3");
    audioEngine().playEffect("res/Sound_Mp3/none.mp3");
    EXPECT_EQ(log.lines().size(), lines);
}

TEST_F(Audio, EffectsPlayOnceOrLoopingAndStopByTheirId) {
    const audio::EffectId click = audioEngine().playEffect("res/Sound_Mp3/efc_button.mp3");
    const audio::EffectId loop = audioEngine().playEffect("res/Sound_Mp3/efc_rain.mp3", true);
    EXPECT_NE(click, loop);
    audioEngine().stopEffect(loop);
    audioEngine().stopAllEffects();
    // The id is only known at run time, so the expected stopEffect line is built from it.
    EXPECT_EQ(recorder->calls(),
              (std::vector<std::string>{"playEffect res/Sound_Mp3/efc_button.mp3 once",
                                        "playEffect res/Sound_Mp3/efc_rain.mp3 loop",
                                        "stopEffect " + std::to_string(loop), "stopAllEffects"}));
}

} // namespace
