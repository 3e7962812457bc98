// The album collection on the loopback server: every partner that joins the player adds its
// kind once (lead heroes never), the client hears of a new kind in the push, and the save file
// keeps the collection, so soul gathering takes a recruited partner after a restart.

#include "CH/ch_activity/GatherSour.h"
#include "CH/services/RuleServices.h"
#include "ServerFixture.h"
#include "support/TempDir.h"
#include "tools/gameServer/PlayerRecord.h"

#include <gmock/gmock.h>

#include <activity.pb.h>
#include <login.pb.h>
#include <other.pb.h>

namespace {

using loopback::GameServer;
using loopback::PlayerSave;
using testing::ElementsAre;

// Every draw of the rules' generator takes the first entry while it lives.
struct FirstDraws {
    FirstDraws() : previous(setRuleRandomSource([](int lo, int) { return lo; })) {}
    ~FirstDraws() { setRuleRandomSource(std::move(previous)); }
    RuleRandomSource previous;
};

std::vector<int> collectionOf(const PlayerInfoMsg& info) {
    return {info.herocollection().begin(), info.herocollection().end()};
}

// Rewards, combines and shops credit partners through creditLoot; a kind already collected
// and a lead hero join the bench but not the collection.
TEST(HeroCollection, APartnerJoinsTheCollectionOnceAndALeadHeroNever) {
    PlayerSave save;
    save.playerinfo.emplace().add_herocollection(10100);
    asynInfo push;
    loopback::creditLoot(save,
                         {{Enum_LootType::Hero, 20700, 1},
                          {Enum_LootType::Hero, 10100, 1},
                          {Enum_LootType::Hero, 50000, 1},
                          {Enum_LootType::Hero, 20700, 1}},
                         push);
    EXPECT_EQ(save.heroes.size(), 4U);
    EXPECT_THAT(collectionOf(*save.playerinfo), ElementsAre(10100, 20700));
    EXPECT_THAT(collectionOf(push.playerinfo()), ElementsAre(20700)) << "only the new kind is pushed";

    const PlayerSave role = loopback::newRole("新人", 1);
    EXPECT_THAT(collectionOf(*role.playerinfo), ElementsAre(12200, 12300)) << "the starting partners";
}

class HeroCollectionServerTest : public test::ServerFixture {};

TEST_F(HeroCollectionServerTest, ARecruitedPartnerIsCollectedAfterARestartAndSoulGatheringTakesIt) {
    test::TempDir folder;
    const std::filesystem::path file = folder / "save.json";
    ASSERT_TRUE(loopback::writeSave(file, sampleOptions().save));
    int recruited = 0;
    {
        const FirstDraws draws; // the item recruit's first partner of its best pool
        loopback::ServerOptions options = sampleOptions();
        options.savePath = file;
        GameServer server(std::move(options));
        auto peer = loggedIn(server);
        requestRecruit recruit;
        recruit.set_type(1);
        ASSERT_TRUE(peer->send("requestRecruit", recruit, 2));
        const std::optional<asynInfo> push = peer->awaitBody<asynInfo>(server, "asynInfo");
        const std::optional<responseRecruit> answer =
            peer->awaitBody<responseRecruit>(server, "responseRecruit");
        ASSERT_TRUE(push && answer);
        ASSERT_EQ(answer->errorid(), 0);
        ASSERT_EQ(answer->herotypes_size(), 1);
        recruited = answer->herotypes(0);
        ASSERT_TRUE(ch_getGatherSourHeros().contains(recruited))
            << recruited << " is not on the gathering list";
        EXPECT_THAT(collectionOf(push->playerinfo()), ElementsAre(recruited)) << "the client hears of it";
    } // a clean stop writes the save

    const std::optional<PlayerSave> written = loopback::loadSave(file);
    ASSERT_TRUE(written && written->playerinfo);
    EXPECT_THAT(collectionOf(*written->playerinfo), ElementsAre(recruited));

    loopback::ServerOptions options = sampleOptions();
    options.save = *written;
    options.savePath = file;
    GameServer server(std::move(options));
    auto peer = loggedIn(server);
    gatherSourRequest gather;
    gather.set_heroid(recruited);
    ASSERT_TRUE(peer->send("gatherSourRequest", gather, 2));
    const std::optional<gatherSourResponse> gathered =
        peer->awaitBody<gatherSourResponse>(server, "gatherSourResponse");
    ASSERT_TRUE(gathered);
    EXPECT_EQ(gathered->errorid(), 0);
    EXPECT_THAT(ch_getGatherSourHeros().at(recruited), testing::Contains(gathered->result()));
}

} // namespace
