// The simulation's side of the tests, apart from the result record's header.

#include "client/packetHandler/battleHandler/PlayerBattleSide.h"
#include "client/user/ClientUser.h"
#include "common/logic/battle/PvEBattle.h"

std::shared_ptr<clsBattle> newCampaignBattle() {
    return std::make_shared<clsPvEBattle>();
}

// Null when there is no battle or it is of another type.
const clsPvEBattle* campaignBattle() {
    return dynamic_cast<const clsPvEBattle*>(g_User.battle.get());
}

// Gives 0 both for a battle of another type and for one whose checkpoint is not set yet.
int checkpointOf(const clsBattle& battle) {
    const auto* waves = dynamic_cast<const clsPvEBattle*>(&battle);
    return waves != nullptr && waves->checkpoint() != nullptr ? waves->checkpoint()->id : 0;
}

bool storyAttemptOf(const clsBattle& battle) {
    const auto* waves = dynamic_cast<const clsPvEBattle*>(&battle);
    return waves != nullptr && waves->isStoryMode();
}

void runToEndOnAuto(clsBattle& battle) {
    battle.setAutoUseSkill(true);
    battle.runToEnd();
}

// The cast is to a reference, so a battle of another type throws std::bad_cast here.
void initCampaign(clsBattle& battle, int checkpoint, double seed) {
    dynamic_cast<clsPvEBattle&>(battle).C_init(checkpoint, seed, battlePlayerOf(g_User));
}

// A set checkpoint is the sign that C_init has succeeded; a null battle gives false.
bool isInitialised(const clsBattle* battle) {
    const auto* waves = dynamic_cast<const clsPvEBattle*>(battle);
    return waves != nullptr && waves->checkpoint() != nullptr;
}
