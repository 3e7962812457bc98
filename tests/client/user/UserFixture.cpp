/*
 * Starts the program on a plain scene with a fresh user record and feeds that record in two ways:
 * a full login over the loopback server, or an encoded push handed straight to the packet
 * dispatcher. The fill helpers each build one part of the message and end in push, so their data
 * is serialized and decoded like real traffic. The record is global, so it is reset both before
 * and after a test. The table helpers pick ids by property, which spares tests fixed ids.
 */
#include "UserFixture.h"

#include "client/packetHandler/PacketHandler.h"
#include "client/scene/main/MainScene.h"
#include "common/logic/config/GameData.h"
#include "platform/engine/Director.h"
#include "support/loopback/LoopbackClient.h"

#include <map>
#include <stdexcept>

namespace test {

void UserTest::SetUp() {
    bed.startProgram();
    bed.run(std::make_shared<engine::Scene>());
    resetUser();
}

void UserTest::TearDown() {
    resetUser();
}

void UserTest::enterGame(loopback::GameServer& server, const std::function<bool()>& condition) {
    // From a plain scene, as a login scene would be left: a hub of an earlier login is gone.
    bed.run(std::make_shared<engine::Scene>());
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(connectToLoopback(server));
    ASSERT_TRUE(loginToLoopback(server));
    // An empty condition counts as met, so the wait is then for the hub alone.
    ASSERT_TRUE(
        deliverUntil(server, [&] { return GetMainScene() != nullptr && (!condition || condition()); }));
    bed.advance(ClientBed::kFrameSeconds);
    ASSERT_EQ(bed.scene(), GetMainScene()) << "the login put the hub in place";
    // The hub lifts the login's cover as it enters; its blocker takes the touches until then.
    for (double waited = 0; waited < 5 && GetMainScene()->noTouchLayer().isVisible(); waited += 0.1) {
        // The wait ends after about five seconds of the bed's time, so a cover that stays fails
        // the check below instead of hanging the test.
        bed.advance(0.1);
    }
    ASSERT_FALSE(GetMainScene()->noTouchLayer().isVisible()) << "the hub's cover lifts";
}

void UserTest::push(const asynInfo& message) {
    ASSERT_EQ(spt_OnPacketHandler("asynInfo", message.SerializeAsString()), 0);
}

void UserTest::pushPlayer(const std::function<void(PlayerInfoMsg&)>& fill) {
    asynInfo message;
    fill(*message.mutable_playerinfo());
    push(message);
}

void UserTest::pushHeroes(const std::function<void(HeroBagMsg&)>& fill) {
    asynInfo message;
    fill(*message.mutable_heroinfo());
    push(message);
}

HeroMsg& addHero(HeroBagMsg& bag, InstanceId id, int type, int position, int level) {
    HeroMsg& hero = *bag.add_heros();
    hero.set_id(id);
    hero.set_type(type);
    hero.set_postion(position);
    hero.set_level(level);
    return hero;
}

ItemMsg& addStack(ItemBagMsg& bag, InstanceId id, int type, int count) {
    ItemMsg& stack = *bag.add_items();
    stack.set_id(id);
    stack.set_type(type);
    stack.set_count(count);
    return stack;
}

const ItemRow& itemWhere(const std::function<bool(const ItemRow&)>& test) {
    for (const ItemRow& row : g_itemDataConfig) {
        if (test(row)) {
            return row;
        }
    }
    ADD_FAILURE() << "no item row fits the test";
    // The recorded failure alone would let the code run on, and there is no row to return a
    // reference to, so the throw ends the test.
    throw std::runtime_error("no item row fits the test");
}

std::vector<int> partnerTypes() {
    // Ids that share everything above their last two digits are one family: 1203 / 100 gives 12.
    const auto family = [](int type) {
        return type / 100;
    };
    // The map is ordered by family, so the choice goes from the lowest family up and is the same
    // on each run.
    std::map<int, std::vector<int>> families;
    for (const HeroRow& row : g_heroConfig) {
        if (!isLeadHero(row.id)) {
            families[family(row.id)].push_back(row.id);
        }
    }
    std::vector<int> types;
    for (const auto& [id, rows] : families) {
        // Only the first family with two rows is taken; the check for empty keeps later ones from
        // replacing it.
        if (rows.size() >= 2 && types.empty()) {
            types = {rows[0], rows[1]};
        }
    }
    for (const auto& [id, rows] : families) {
        // Each other family gives its first row until there are five. If no family had a pair, the
        // list is still empty, nothing is added here and the check below fails.
        if (types.size() < 5 && !types.empty() && family(types[0]) != id) {
            types.push_back(rows[0]);
        }
    }
    EXPECT_EQ(types.size(), 5U) << "the hero table lacks partners of distinct families";
    return types;
}

} // namespace test
