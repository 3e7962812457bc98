/*
 * Drives playBGM and playSoundEfc and compares the calls that reach the audio engine, which the
 * bed records as text in order. Whether a track starts depends on what the engine is playing at
 * that moment and on the switches in g_localRepository, where a changed switch works from the next
 * call.
 */
#include "client/utils/Sound.h"

#include "common/localRepository/LocalRepository.h"
#include "platform/audio/AudioEngine.h"
#include "support/client/ClientBed.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

class Sound : public test::ClientTest {};

TEST_F(Sound, PlayBgmStartsATrackOnceAndAgainAfterItStopped) {
    playBGM("BGM_Main");
    playBGM("BGM_Main");
    audio::audioEngine().stopMusic();
    playBGM("BGM_Main");
    EXPECT_THAT(bed.audioCalls(), ElementsAre("playMusic res/Sound_Mp3/BGM_Main.mp3 loop", "stopMusic keep",
                                              "playMusic res/Sound_Mp3/BGM_Main.mp3 loop"));
}

TEST_F(Sound, PlayBgmFollowsTheTrackThatPlaysNotTheLastOneAskedFor) {
    playBGM("BGM_Main");
    // Starts a track without playBGM; if playBGM compared with the last name it was given, the
    // call below would do nothing.
    audio::audioEngine().playMusic("res/Sound_Mp3/BGM_Fight.mp3"); // a battle starts its own
    bed.clearAudio();
    playBGM("BGM_Main");
    EXPECT_THAT(bed.audioCalls(),
                ElementsAre("stopMusic release", "playMusic res/Sound_Mp3/BGM_Main.mp3 loop"));
}

TEST_F(Sound, TheStoreSwitchesSilenceMusicAndEffects) {
    EXPECT_NE(playSoundEfc("efc_button"), 0u) << "on while unset";
    g_localRepository.set("isPlayBGM", false);
    g_localRepository.set("isPlaySoundEfc", false);
    bed.clearAudio();
    playBGM("BGM_Main");
    // 0 is the answer for an effect that was not played; a played one gives a nonzero id.
    EXPECT_EQ(playSoundEfc("efc_button", true), 0u);
    EXPECT_TRUE(bed.audioCalls().empty());
    g_localRepository.set("isPlaySoundEfc", true);
    playSoundEfc("efc_button", true);
    EXPECT_THAT(bed.audioCalls(), ElementsAre("playEffect res/Sound_Mp3/efc_button.mp3 loop"));
}

} // namespace
