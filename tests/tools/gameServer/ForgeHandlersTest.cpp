// Treasure strengthening on the loopback server: each request it refuses, with the answer's
// error code and the save unchanged; equipment strengthening and a successful feed are run
// end to end by the forge's page tests.

#include "ServerFixture.h"

#include <functional>
#include <string>
#include <vector>

#include <playerinfo.pb.h>
#include <treasure.pb.h>

namespace {

using loopback::GameServer;

class ForgeHandlersTest : public test::ServerFixture {
protected:
    // An artefact 31 at level 0, food 32 worn by the lead, foods 33 to 38 unworn, an orb 39 at
    // its only level.
    static loopback::ServerOptions options(std::int64_t gold) {
        loopback::ServerOptions made = sampleOptions();
        made.save.playerinfo->set_gold(gold);
        const auto add = [&](std::int64_t id, int type, int level, std::int64_t wearer) {
            TreasureMsg& treasure = made.save.treasures.emplace_back();
            treasure.set_id(id);
            treasure.set_type(type);
            treasure.set_level(level);
            treasure.set_exp(0);
            treasure.set_heroid(wearer);
        };
        add(31, 1003, 0, 0);
        add(32, 1001, 0, 1);
        for (int id = 33; id <= 38; ++id) {
            add(id, 1001, 0, 0);
        }
        add(39, 3000, 1, 0);
        return made;
    }
};

struct Refusal {
    const char* what;
    std::int64_t gold;
    std::int64_t id;
    std::vector<std::int64_t> feed;
    int error;
};

TEST_F(ForgeHandlersTest, EachRefusedFeedingChangesNothing) {
    const Refusal refusals[] = {
        {"no such treasure", 100000, 99, {33}, 500001},
        {"at its highest level", 100000, 39, {33}, 500005},
        {"no feed", 100000, 31, {}, 500002},
        {"a worn food", 100000, 31, {33, 32}, loopback::kTipNotNow},
        {"the treasure fed to itself", 100000, 31, {31}, loopback::kTipNotNow},
        {"an unknown food", 100000, 31, {98}, loopback::kTipNotNow},
        {"six foods", 100000, 31, {33, 34, 35, 36, 37, 38}, loopback::kTipNotNow},
        {"a food named twice", 100000, 31, {33, 33}, loopback::kTipNotNow},
        {"the gold one short of 10 a point", 999, 31, {33}, 100002},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        GameServer server(options(refusal.gold));
        auto peer = loggedIn(server);
        const std::string before = loopback::saveText(server.save());
        strengthenTreasureRequest request;
        request.set_id(refusal.id);
        for (const std::int64_t food : refusal.feed) {
            request.add_treasures(food);
        }
        ASSERT_TRUE(peer->send("strengthenTreasureRequest", request, 2));
        const auto answer = peer->awaitBody<strengthenTreasureResponse>(server, "strengthenTreasureResponse");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errorid(), refusal.error);
        EXPECT_EQ(loopback::saveText(server.save()), before);
    }
}

} // namespace
