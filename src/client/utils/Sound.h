#pragma once

// Music and sound effects by name: "res/Sound_Mp3/<name>.mp3", switched by the local
// store's `isPlayBGM` and `isPlaySoundEfc` (on unless set to false).

#include "platform/audio/AudioBackend.h"

#include <string>
#include <string_view>

std::string soundPath(std::string_view name);

// Loops the music, unless music is switched off or that track already plays.
void playBGM(std::string_view name);
// The effect's id; 0 when effects are switched off or it cannot play.
audio::EffectId playSoundEfc(std::string_view name, bool loop = false);
