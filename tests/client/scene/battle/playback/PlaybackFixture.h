#pragma once

// A battle scene over a campaign battle of the shipped data (its state machine left before
// fighting, so the battle's own queue stays unplayed) for playing hand-made actions, with
// what a playback test reads: the cards, the numbers and effects shown, the actions open.

#include "BattleScenario.h"
#include "PlaybackTables.h"
#include "client/object/battle/BattleObject.h"
#include "client/object/effect/Effect.h"
#include "client/object/number/Number.h"
#include "client/scene/battle/Battlescene.h"
#include "common/logic/battle/BattleAction.h"
#include "support/client/ClientBed.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

struct ShownNumber {
    int kind = 0;
    double value = 0;
    engine::Vec2 position;
};

class PlaybackTest : public ClientTest {
protected:
    ~PlaybackTest() override;

    // The scene over the campaign battle of the seed; the tables edited as given.
    void startScene(std::uint64_t seed = 1, const std::map<std::string, TableEdit>& edits = {});
    // The scene over a battle of the kind and seed, over the shipped tables.
    void startScene(ScenarioKind kind, std::uint64_t seed);

    clsBattleObject& card(int cell) const;
    // The first occupied cell of the side (enemies 1 to 6, heroes 7 to 12), in cell order.
    int firstCell(bool enemy, int after = 0) const;
    void play(const BattleAction& action) { scene->playAction(&action); }
    // Steps in frames until the scene has no action open (or the limit); the seconds taken.
    double drainActions(double limitSeconds = 10);

    std::vector<ShownNumber> numbers() const;
    // The ids of the effects shown on the effect layer.
    std::vector<int> effects() const;
    // The projectiles in flight on the ordinary fly layer (trails left out).
    std::vector<const clsEffect*> flights() const;

    std::shared_ptr<clsBattlescene> scene;
};

TargetResult hitFor(int pos, double damage);
BattleAction skillAction(int skillId, int actor, std::vector<SkillGroup> groups,
                         BattleActionKind kind = BattleActionKind::skill);

} // namespace test
