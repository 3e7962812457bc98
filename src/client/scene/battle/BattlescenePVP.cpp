/*
 * Carries a fight between player teams from layout to result. The setup switches the battle to
 * automatic ultimates, the appearance step reveals the hidden cards one after another and then
 * raises "BattleInfo", and the dialogue step passes straight on to "Result".
 */
#include "client/scene/battle/BattlescenePVP.h"

#include "client/user/ClientUser.h"
#include "common/logic/battle/Battle.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/Button.h"

#include <vector>

void clsBattlescenePVP::initMap() {
    clsBattlescene::initMap();
    // The first hook after the layout: every player fight runs on automatic ultimates, with
    // the boss music.
    if (g_User.battle) {
        g_User.battle->setAutoUseSkill(true);
    }
    if (btn_jiasu != nullptr) {
        btn_jiasu->setVisible(true);
    }
    if (btn_zidong != nullptr) {
        btn_zidong->setVisible(false);
    }
    bBossBattle = true;
}

void clsBattlescenePVP::doAppearance() {
    std::vector<engine::ActionPtr> steps;
    // The delays run in sequence and add up: three hidden cards show at 0.15, 0.3 and 0.45 s, and
    // "BattleInfo" follows at 1.6 s.
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const auto card = battleObjects.find(cell);
        // Empty cells and cards already visible add no step, so they cost no waiting time.
        if (card == battleObjects.end() || card->second->isVisible()) {
            continue;
        }
        clsBattleObject* object = card->second.get();
        steps.push_back(engine::delayTime(kSlotSeconds));
        steps.push_back(engine::callFunc([object] {
            object->setVisible(true);
            object->doEvent("Appearance");
        }));
    }
    steps.push_back(engine::delayTime(kSlotSeconds + kAfterAppearance));
    steps.push_back(engine::callFunc([this] { doEvent("BattleInfo"); }));
    runAction(engine::sequence(std::move(steps)));
}

void clsBattlescenePVP::doDialogue() {
    doEvent("Result");
}
