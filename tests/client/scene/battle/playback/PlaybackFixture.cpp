/*
 * Builds a battle scene on the test bed and reads back what playback put on its layers. A
 * startScene call must come first, since the other methods reach through the scene it creates. A
 * test then plays an action, steps the bed with drainActions or its own advances, and inspects the
 * numbers, effects and flights. The battle itself sits in the global g_User, so the fixture clears
 * it when it goes.
 */
#include "PlaybackFixture.h"

#include "ScenarioMaker.h"
#include "client/user/ClientUser.h"

namespace test {

// g_User outlives the test, so the battle left there would reach the next one. The fixture lets go
// of the scene before the battle that scene plays.
PlaybackTest::~PlaybackTest() {
    scene.reset();
    g_User.battle.reset();
}

void PlaybackTest::startScene(std::uint64_t seed, const std::map<std::string, TableEdit>& edits) {
    if (edits.empty()) {
        bed.loadGameData();
    } else {
        // A failed assertion leaves this method only: the test body carries on with no scene set.
        ASSERT_TRUE(loadTablesWith(edits));
    }
    // The tables are loaded before the battle is made, and the battle is in g_User before the
    // scene is created, as create is handed no battle.
    g_User.battle = startClient(makeScenario(ScenarioKind::campaign, seed));
    scene = clsBattlescene::create<clsBattlescene>();
    bed.run(scene);
}

void PlaybackTest::startScene(ScenarioKind kind, std::uint64_t seed) {
    bed.loadGameData();
    g_User.battle = startClient(makeScenario(kind, seed));
    scene = clsBattlescene::create<clsBattlescene>();
    bed.run(scene);
}

clsBattleObject& PlaybackTest::card(int cell) const {
    const auto found = scene->battleObjects.find(cell);
    EXPECT_NE(found, scene->battleObjects.end()) << "no card in cell " << cell;
    return *found->second;
}

int PlaybackTest::firstCell(bool enemy, int after) const {
    const int first = enemy ? 1 : 7;
    // Passing the last cell found as `after` walks along a side: firstCell(true, 2) starts at 3,
    // while firstCell(false) starts at 7.
    for (int cell = std::max(first, after + 1); cell < first + 6; ++cell) {
        if (scene->battleObjects.contains(cell)) {
            return cell;
        }
    }
    ADD_FAILURE() << "no card on the " << (enemy ? "enemy" : "heroes'") << " side after cell " << after;
    return first;
}

double PlaybackTest::drainActions(double limitSeconds) {
    double taken = 0;
    // The count is read before each step, so a scene with nothing open takes 0 seconds. A result
    // that reaches the limit can mean that actions are still open.
    while (scene->actionCount > 0 && taken < limitSeconds) {
        bed.advance(ClientBed::kFrameSeconds);
        taken += ClientBed::kFrameSeconds;
    }
    return taken;
}

std::vector<ShownNumber> PlaybackTest::numbers() const {
    std::vector<ShownNumber> shown;
    for (const engine::NodePtr& child : scene->effectLayer->children()) {
        // Numbers and effects share this layer, so the cast sorts them apart.
        if (const auto* number = dynamic_cast<const clsNumber*>(child.get())) {
            shown.push_back({number->type(), number->value(), number->position()});
        }
    }
    return shown;
}

std::vector<int> PlaybackTest::effects() const {
    std::vector<int> shown;
    for (const engine::NodePtr& child : scene->effectLayer->children()) {
        if (const auto* effect = dynamic_cast<const clsEffect*>(child.get())) {
            shown.push_back(effect->type());
        }
    }
    return shown;
}

// The pointers are borrowed from the fly layer, so read them before stepping the bed again.
std::vector<const clsEffect*> PlaybackTest::flights() const {
    std::vector<const clsEffect*> shown;
    for (const engine::NodePtr& child : scene->flyLayer->children()) {
        if (const auto* effect = dynamic_cast<const clsEffect*>(child.get())) {
            shown.push_back(effect);
        }
    }
    return shown;
}

TargetResult hitFor(int pos, double damage) {
    TargetResult target;
    target.pos = pos;
    target.hit = true;
    target.damage = damage;
    return target;
}

BattleAction skillAction(int skillId, int actor, std::vector<SkillGroup> groups, BattleActionKind kind) {
    BattleAction action;
    action.pos = actor;
    action.kind = kind;
    action.skill.id = skillId;
    action.skill.groups = std::move(groups);
    return action;
}

} // namespace test
