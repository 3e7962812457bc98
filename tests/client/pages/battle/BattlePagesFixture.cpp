/*
 * Sets up the user and the scenes that the battle page tests run on. SetUp() resets the global
 * user, fills in heroes and a line-up whose entries point at those heroes, then pushes a battle
 * scene over a hub; the other helpers alter or read that state. The user and g_speed are global,
 * so TearDown() puts them back for the next test.
 */
#include "BattlePagesFixture.h"

#include "client/pages/PageManager.h"
#include "client/user/ClientUser.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

namespace test {

FeaturePage::FeaturePage(int tag) : clsBasePage("res/UI/ui_zhujueshengji.json") {
    setTag(tag);
}

void FeaturePage::show() {
    addToRunningScene(1);
}

void BattlePagesTest::SetUp() {
    bed.startProgram();
    resetUser();
    g_speed = 1;
    g_User.heros[kLeadId] = {kLeadId, kLeadType, 1, 0, 10};
    std::map<int, const OwnedHero*> team{{1, &g_User.heros[kLeadId]}};
    int id = kLeadId;
    for (int type : kPartnerTypes) {
        ++id;
        // The id doubles as the position: the partners get ids 2, 3 and 4 and stand in those
        // places.
        g_User.heros[id] = {id, type, id, 0, 10};
        team[id] = &g_User.heros[id];
    }
    g_User.team = team;
    g_User.name = kPlayerName;
    g_User.guideRecordFlags = kTutorialFinished;

    hub = std::make_shared<clsTransitionScene>();
    hub->setTag(kTagMainScene);
    bed.run(hub);
    battle = std::make_shared<clsTransitionScene>();
    battle->setTag(kTagBattleScene);
    engine::director().pushScene(battle);
    // The pushed scene becomes the running one only with the next frame, hence the advance before
    // the check.
    bed.advance(ClientBed::kFrameSeconds);
    ASSERT_EQ(bed.scene(), battle.get());
}

void BattlePagesTest::TearDown() {
    resetUser();
    g_speed = 1;
}

std::string BattlePagesTest::bodyOf(int heroType) {
    const HeroRow* row = g_heroConfig.find(heroType);
    return row != nullptr ? row->imageBody : std::string();
}

void BattlePagesTest::benchTheLead() {
    // The position is kept twice, in the hero and in the line-up, so both must change together.
    g_User.heros[kLeadId].postion = 0;
    g_User.team->erase(1);
}

void BattlePagesTest::setLeadLevel(int level) {
    g_User.heros[kLeadId].level = level;
}

int BattlePagesTest::featureTag(FunctionPage id) {
    const PagePtr page = GetPageManager().createFunctionPage(id);
    EXPECT_NE(page, nullptr) << "the program opens no page for feature " << static_cast<int>(id);
    return page != nullptr ? page->tag() : engine::Node::kNoTag;
}

double BattlePagesTest::timeScale() const {
    return engine::director().scheduler().timeScale();
}

} // namespace test
