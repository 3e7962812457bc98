// The loopback server's tower: a fight behind the tower's gate and only for the run's next floor,
// and a floor check that climbs only on the server's own run: a claim it does not hold, or one
// with no fight started, leaves the run as it was.

#include "ServerFixture.h"
#include "common/logic/define/Enums.h"
#include "tools/gameServer/PlayerRecord.h"
#include "tools/gameServer/SaveFile.h"

#include <gtest/gtest.h>
#include <string>

#include <floor.pb.h>

namespace {

using loopback::GameServer;

// Drives the tower through its two requests, one that starts a fight and one that claims its
// result. The save begins with floor 3 cleared, so floor 4 is next, and the tests look at the
// answer's code and at whether the floors in the save moved. A check refers to the fight the
// server has on record, so fight() has to come before check() for a claim to be weighed at all.
class FloorHandlersTest : public test::ServerFixture {
protected:
    static loopback::ServerOptions options(int level) {
        loopback::ServerOptions made = sampleOptions();
        loopback::lineupLead(made.save)->set_level(level);
        made.save.playerinfo->set_floorlevel(3);
        made.save.playerinfo->set_maxfloorlevel(3);
        return made;
    }

    // Empty when no answer arrives, which the callers assert before reading it.
    std::optional<floorResponse> fight(GameServer& server, test::RawPeer& peer, int floor) {
        floorRequest request;
        request.set_keeperid(floor);
        EXPECT_TRUE(peer.send("floorRequest", request, ++sequence_));
        return peer.awaitBody<floorResponse>(server, "floorResponse");
    }

    // Claims a win with a fixed seed and time, not the seed the fight's answer gave, so the claim
    // has no real fight behind it.
    std::optional<floorCheckResponse> check(GameServer& server, test::RawPeer& peer) {
        floorCheck claim;
        claim.set_randomseed(1);
        claim.set_result(static_cast<int>(Enum_Result::Win));
        claim.set_time(1);
        EXPECT_TRUE(peer.send("floorCheck", claim, ++sequence_));
        return peer.awaitBody<floorCheckResponse>(server, "floorCheckResponse");
    }

private:
    std::uint32_t sequence_ = 1;
};

TEST_F(FloorHandlersTest, AFightIsForTheRunsNextFloorBehindTheGate) {
    struct Case {
        const char* name;
        int level;
        int floor;
        int tip;
    };
    // The first case asks for the right floor, so only its level of 12 can refuse it. Floors 3 and
    // 5 lie on either side of the next floor, 4, and get the same tip.
    const Case cases[] = {
        {"below the gate's level", 12, 4, 3028},
        {"a floor already cleared", 30, 3, 60009},
        {"a floor ahead of the next", 30, 5, 60009},
        {"the next floor", 30, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameServer server(options(c.level));
        auto peer = loggedIn(server);
        const auto answer = fight(server, *peer, c.floor);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errorid(), c.tip);
        // The seed for the fight comes with an accepted request and is absent from a refusal.
        EXPECT_EQ(answer->has_randomseed(), c.tip == 0);
        // This holds for the accepted case too: starting a fight does not climb, only its check
        // can.
        EXPECT_EQ(server.save().playerinfo->floorlevel(), 3);
    }
}

TEST_F(FloorHandlersTest, AClaimTheServersRunDoesNotHoldClimbsNothing) {
    GameServer server(options(30));
    auto peer = loggedIn(server);
    const auto unstarted = check(server, *peer);
    ASSERT_TRUE(unstarted);
    EXPECT_EQ(unstarted->errorid(), 2) << "no fight was started";

    ASSERT_TRUE(fight(server, *peer, 4));
    const auto forged = check(server, *peer);
    ASSERT_TRUE(forged);
    // Just a refusal is required here, not a particular code.
    EXPECT_NE(forged->errorid(), 0) << "a claimed win without its fight";
    EXPECT_EQ(forged->loots_size(), 0);
    EXPECT_EQ(server.save().playerinfo->floorlevel(), 3);
    EXPECT_EQ(server.save().playerinfo->maxfloorlevel(), 3);

    // The failed check has used up the fight, so this one gets the same code as a check with no
    // fight started; another try needs a new floorRequest.
    const auto again = check(server, *peer);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->errorid(), 2) << "a fight is checked once";
}

// A claimed target joins the record the save keeps, and a restart reads it back.
TEST_F(FloorHandlersTest, AClaimedTargetIsKeptByTheSave) {
    loopback::ServerOptions made = options(30);
    // The run itself still stands at floor 3, so the target of 10 found in the record below is
    // reached by the highest floor, 12, and not by the current run.
    made.save.playerinfo->set_maxfloorlevel(12);
    GameServer server(std::move(made));
    auto peer = loggedIn(server);
    // The request is empty: it names no target, and the server settles which one is claimed.
    EXPECT_TRUE(peer->send("floorAimAwardRequest", floorAimAwardRequest(), 2));
    const auto answer = peer->awaitBody<floorAimAwardResponse>(server, "floorAimAwardResponse");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errorid(), 0);
    // Writing the save to text and parsing it back stands in for the restart; no file is involved.
    const std::optional<loopback::PlayerSave> again =
        loopback::parseSave(loopback::saveText(server.save()), "written");
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->playerinfo);
    // The size is asserted first because the next line reads entry 0.
    ASSERT_EQ(again->playerinfo->flooraimawardrecord().items_size(), 1);
    EXPECT_EQ(again->playerinfo->flooraimawardrecord().items(0), 10);
    EXPECT_EQ(again->playerinfo->maxfloorlevel(), 12);
}

} // namespace
