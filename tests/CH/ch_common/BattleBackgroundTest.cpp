/*
 * Checks the lookup from a background's image path to the name of its overlay animation.
 */
#include "CH/ch_common/BattleBackground.h"

#include <gtest/gtest.h>

TEST(BattleBackground, EightBackgroundsCarryAnOverlay) {
    for (const char* name :
         {"lvdi", "chengjiao", "fazhen", "tiangong", "tiankong", "worldboss", "xuedi", "zhaixinglou"}) {
        EXPECT_EQ(ch_getBattleSceneBgEffect(std::string("res/FightBg/") + name + ".jpg"),
                  std::string("ani_changjingeffect_zhandoubg") + name);
    }
    // Near misses: the match needs the exact folder, a listed name and the .jpg ending, so no
    // partial path is accepted.
    for (const char* other : {"", "res/FightBg/shamo.jpg", "res/FightBg/lvdi.png", "FightBg/lvdi.jpg",
                              "res/FightBg/.jpg", "res/FightBg/sub/lvdi.jpg", "lvdi"}) {
        EXPECT_EQ(ch_getBattleSceneBgEffect(other), std::nullopt) << other;
    }
}
