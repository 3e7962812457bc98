#pragma once

// Cards on the test bed: a campaign battle of the shipped tables (checkpoint 100, seed 55,
// the first lead hero in cell 7, enemies in cells 1-6), a scene that records its hooks, and
// cards made the way the battle scene makes them.

#include "client/object/battle/BattleObject.h"
#include "client/object/battle/BattleObjectScene.h"
#include "client/object/battle/SpBar.h"
#include "common/logic/battle/PvEBattle.h"
#include "platform/engine/Scene.h"
#include "support/client/ClientBed.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

class RecordingScene : public clsBattleObjectScene {
public:
    void onObjectSkillSpFull(int cell) override { spFull.push_back(cell); }
    void onObjectUseSkill(int cell) override { useSkill.push_back(cell); }

    std::vector<int> spFull;
    std::vector<int> useSkill;
};

class CardTest : public ClientTest {
protected:
    static constexpr int kHeroCell = 7;
    static constexpr int kEnemyCell = 2;

    void SetUp() override;
    void TearDown() override;

    // A row of the given quality and id, with the body and cloud art of a partner.
    static UnitColumns row(int quality = 1, int id = 10100, std::string appear = {});

    // A card of the kind for the cell, built on the row, with the cell's unit when it has one.
    template <class Kind>
    std::shared_ptr<Kind> makeCard(int cell, const UnitColumns& data, bool withUnit = true) {
        auto card = std::make_shared<Kind>();
        card->setScene(&hooks);
        card->index = cell;
        card->setName("card" + std::to_string(cell));
        card->setPosition(320, 568);
        card->initWithData(&data);
        if (withUnit) {
            card->entity = battle->getEntity(cell);
            card->hp = card->entity->hp();
            card->maxHp = card->entity->maxHp();
        }
        scene->addChild(card);
        card->onTick(0);
        return card;
    }

    clsBattleEntity& unit(int cell) { return *battle->getEntity(cell); }
    // The path of a card's widget for the bed.
    static std::string path(int cell, const std::string& below) {
        return "card" + std::to_string(cell) + "/" + below;
    }

    std::shared_ptr<engine::Scene> scene;
    std::unique_ptr<clsPvEBattle> battle;
    RecordingScene hooks;
};

} // namespace test
