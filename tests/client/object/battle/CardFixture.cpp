/*
 * Sets up what the card tests stand on: tables first, then a clean user, a battle with one lead
 * hero, and a scene running on the bed. The user is reset before and after, so levels set by one
 * test do not reach the next.
 */
#include "CardFixture.h"

#include "client/user/ClientUser.h"
#include "common/logic/define/Constants.h"

namespace test {

void CardTest::SetUp() {
    bed.loadGameData();
    resetUser();
    BattlePlayer player;
    player.team.push_back({.id = 1, .type = VAR_LEAD_HERO[0], .postion = 1, .level = 1});
    player.level = 1;
    player.checkpointRecords[100] = {};
    battle = std::make_unique<clsPvEBattle>();
    // The prologue's wave: enemies in cells 1 to 3.
    battle->C_init(100, 55, player);
    scene = std::make_shared<engine::Scene>();
    bed.run(scene);
}

void CardTest::TearDown() {
    resetUser();
}

UnitColumns CardTest::row(int quality, int id, std::string appear) {
    UnitColumns data;
    data.id = id;
    data.name = "name";
    data.job = 1;
    data.quality = quality;
    data.imageBody = "res/Cards/hero1.png";
    data.action_appear = std::move(appear);
    return data;
}

} // namespace test
