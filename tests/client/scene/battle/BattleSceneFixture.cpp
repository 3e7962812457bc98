/*
 * Supplies the state a battle scene needs and stands in for its appearance and dialogue. SetUp
 * loads the tables and gives the local store an empty account. A test then builds a battle, and
 * enter puts it in g_User before creating the scene and running one frame. The two hooks log their
 * calls and raise the next event themselves, so a battle runs on without input.
 */
#include "BattleSceneFixture.h"

#include "client/user/ClientUser.h"
#include "client/utils/game/GameGlobals.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/Director.h"

namespace test {

void TestBattleScene::doAppearance() {
    hooks.push_back("appearance");
    if (autoAppear) {
        for (auto& [cell, card] : battleObjects) {
            card->setVisible(true);
        }
        doEvent("BattleInfo");
    }
}

void TestBattleScene::doDialogue() {
    // The same hook serves a wave change and the battle's end; the flag tells them apart.
    if (bNewCheckpoint) {
        hooks.push_back("wave change");
        waveChangeAt = battle->curTime();
        if (continueWaves) {
            ++curBattle;
            doEvent("BattleInfo");
        }
        // Without continueWaves no event is raised, which holds the scene at the change for the
        // test to inspect.
        return;
    }
    hooks.push_back("dialogue");
    doEvent("Result");
}

void BattleSceneTest::SetUp() {
    bed.loadGameData();
    resetUser();
    g_speed = 1;
    g_localRepository = clsLocalRepository(bed.writable());
    // The index entry names the table that storeSetting writes to.
    g_localRepository.set("index", "account");
    g_localRepository.set("account", Value::table());
}

void BattleSceneTest::TearDown() {
    scene.reset();
    engine::director().scheduler().setTimeScale(1);
    g_speed = 1;
    resetUser();
}

std::shared_ptr<clsPvEBattle> BattleSceneTest::campaignBattle(int checkpoint, double level) {
    BattlePlayer player;
    const int partners[] = {VAR_LEAD_HERO[0], 10100, 10200, 10300, 10400, 10500};
    for (int position = 1; position <= 6; ++position) {
        player.team.push_back(
            {.id = position, .type = partners[position - 1], .postion = position, .level = level});
    }
    player.level = level;
    player.checkpointRecords[checkpoint] = {};
    auto battle = std::make_shared<clsPvEBattle>();
    battle->C_init(checkpoint, kSeed, player);
    return battle;
}

TestBattleScene& BattleSceneTest::enter(std::shared_ptr<clsPvEBattle> battle, bool autoAppear) {
    g_User.battle = std::move(battle);
    // The base scene lies below the battle scene, so a test can pop the latter.
    base = std::make_shared<engine::Scene>();
    bed.run(base);
    scene = clsBattlescene::create<TestBattleScene>(autoAppear);
    engine::director().pushScene(scene);
    bed.advance(ClientBed::kFrameSeconds);
    return *scene;
}

void BattleSceneTest::frame(double seconds) {
    engine::director().step(seconds);
}

void BattleSceneTest::setLeadLevel(int level) {
    OwnedHero& lead = g_User.heros[1];
    lead = {.id = 1, .type = VAR_LEAD_HERO[0], .postion = 1, .level = level};
    // The team points into heros, so that entry must stay in place while the team is in use.
    g_User.team = std::map<int, const OwnedHero*>{{1, &lead}};
}

void BattleSceneTest::storeSetting(const char* key, Value value) {
    g_localRepository.get("account").set(key, std::move(value));
}

} // namespace test
