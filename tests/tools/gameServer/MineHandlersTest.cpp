// The loopback server's mine: a period started at login once the mine is open, its whole
// intervals producing the shared rules' rates times the speed factor up to the caps, the
// speed-up's price on the time left, collecting an ended period, a raid fought by the shared
// rules taking the shared share of the target's store, the gem-priced refresh of the targets,
// each refusal, and the mine's records through the save file.

#include "CH/ch_activity/Mine.h"
#include "ServerFixture.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/OtherPlayers.h"
#include "tools/gameServer/PlayerBattle.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

#include <mine.pb.h>

namespace {

using loopback::GameServer;

// The tests compare these with the errorid of an answer. Zero in that field means the request went
// through.
constexpr int kTipNotNow = 100007;
constexpr int kTipGemsShort = 100000;
constexpr int kTipPeriodRunning = 400015;
constexpr int kTipPeriodEnded = 400016;
constexpr int kTipMineClosed = 3037;

// Runs the mine on a clock the test moves by hand. Intervals, period ends and the raid countdown
// are measured on the calendar clock, so a test sets `calendar` and sends a request, and the
// server works out what the elapsed time brought. Nothing moves between two assignments, which
// lets results be compared exactly.
class MineHandlersTest : public test::ServerFixture {
protected:
    // The lambda reads `calendar` on each call, so a later assignment takes effect without
    // installing the clock again. It holds `this`, so the source that was there before must be put
    // back when the fixture goes, or the host would keep a clock reading a dead object.
    MineHandlersTest() : previousCalendar_(host::setCalendarClock([this] { return calendar; })) {}
    ~MineHandlersTest() override { host::setCalendarClock(previousCalendar_); }

    // The sample save with its lead at that level, that VIP level and these gems.
    static loopback::ServerOptions options(int leadLevel, int vip, int gem) {
        // A hero counts as a lead when its type is listed in VAR_LEAD_HERO. The mine's opening and
        // its rates follow the lead's level, so that level is set here, while partners keep the
        // sample's.
        loopback::ServerOptions made = sampleOptions();
        for (HeroMsg& hero : made.save.heroes) {
            if (std::ranges::find(VAR_LEAD_HERO, hero.type()) != std::end(VAR_LEAD_HERO)) {
                hero.set_level(leadLevel);
            }
        }
        made.save.playerinfo->set_vip(vip);
        made.save.playerinfo->set_gem(gem);
        return made;
    }

    // Sends one request and pumps the server until the named answer arrives, passing over other
    // frames on the way. The result is empty both when no such frame came and when its body does
    // not decode, so callers assert it before reading. Some calls drop the result because they
    // only want the server to bring the mine up to the clock.
    template <class Answer>
    static std::optional<Answer> ask(GameServer& server, test::RawPeer& peer, const char* name,
                                     const google::protobuf::Message& request, const char* answer,
                                     std::uint32_t sequence) {
        EXPECT_TRUE(peer.send(name, request, sequence));
        return peer.awaitBody<Answer>(server, answer);
    }

    // Dereferences the optional mine, so it may only be called once login has opened it. It reads
    // the live save on each call and therefore shows the state after the latest request.
    static const MineInfoMsg& mine(const GameServer& server) { return server.save().mine->mineinfo(); }

    // In seconds. It is declared before previousCalendar_, whose initialiser installs the clock
    // that reads it, so it already has its value by then.
    double calendar = 1780308000;

private:
    host::ClockSource previousCalendar_;
};

// Walks one period from login to collection: a level-40 lead, VIP 2 and 100 gems. The steps build
// on each other, as the output counted at one point is the base for the next.
TEST_F(MineHandlersTest, APeriodProducesByIntervalsSpeedsUpForTheTimeLeftAndIsCollectedAtItsCaps) {
    GameServer server(options(40, 2, 100));
    auto peer = loggedIn(server);
    ASSERT_TRUE(server.save().mine);
    const auto start = static_cast<std::int64_t>(calendar);
    EXPECT_EQ(mine(server).enddate(), start + VAR_MINE_GAIN_TIME);
    EXPECT_EQ(server.save().playerinfo->minespeed(), 1);
    // `rate` is what one interval yields at speed 1. `cap` is the most a whole period's store may
    // hold for the same level and VIP.
    const MineGain rate = ch_getMineGain(40, 2);
    const MineGain cap = ch_getTotalMineGain(40, 2);

    // Half an hour and a bit: three whole intervals; collecting before the end is refused.
    calendar += 1800 + 59;
    auto early =
        ask<mineGainResponse>(server, *peer, "mineGainRequest", mineGainRequest{}, "mineGainResponse", 2);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->errorid(), kTipPeriodRunning);
    // The refused collection still settles the output. 1859 s hold three intervals of 600 s, and
    // the remaining 59 s yield nothing yet.
    EXPECT_EQ(mine(server).goldoutput(), 3 * rate.gold);
    EXPECT_EQ(mine(server).rockoutput(), 3 * rate.rock);

    // 8941 s left cost 25 gems; a second speed-up is refused.
    const std::int64_t gems = server.save().playerinfo->gem();
    auto sped =
        ask<mineSpeedResponse>(server, *peer, "mineSpeedRequest", mineSpeedRequest{}, "mineSpeedResponse", 3);
    ASSERT_TRUE(sped);
    EXPECT_EQ(sped->errorid(), 0);
    // The period lasts 10800 s, of which 1859 are gone, hence the 8941 s that are priced.
    EXPECT_EQ(server.save().playerinfo->gem(), gems - 25);
    EXPECT_EQ(server.save().playerinfo->minespeed(), VAR_MINE_SPEED);
    auto again =
        ask<mineSpeedResponse>(server, *peer, "mineSpeedRequest", mineSpeedRequest{}, "mineSpeedResponse", 4);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->errorid(), kTipNotNow);

    // One interval at six times the rate, then the rest of the period fills the store to its caps.
    calendar = static_cast<double>(start) + 2400;
    // Only 541 s have passed since the speed-up, yet the fourth interval is complete: the 59 s
    // left over before were kept and not dropped. That gives 3 intervals at speed 1 and 1 at speed
    // 6, or 3 + 6 = 9 times the rate.
    ask<mineGainResponse>(server, *peer, "mineGainRequest", mineGainRequest{}, "mineGainResponse", 5);
    EXPECT_EQ(mine(server).goldoutput(), 9 * rate.gold);
    // Five seconds past the end, so that the refusal is the one for an ended period. The request
    // also settles the last intervals. Three at speed 1 and fifteen at speed 6 would make 93 times
    // the rate, and the store is held to the cap.
    calendar = static_cast<double>(start) + VAR_MINE_GAIN_TIME + 5;
    auto late =
        ask<mineSpeedResponse>(server, *peer, "mineSpeedRequest", mineSpeedRequest{}, "mineSpeedResponse", 6);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->errorid(), kTipPeriodEnded);
    EXPECT_EQ(mine(server).goldoutput(), cap.gold);
    EXPECT_EQ(mine(server).rockoutput(), cap.rock);

    // Read just before collecting, so the difference below is the collected amount alone.
    const std::int64_t gold = server.save().playerinfo->gold();
    const std::int64_t rock = server.save().playerinfo->rock();
    auto collected =
        ask<mineGainResponse>(server, *peer, "mineGainRequest", mineGainRequest{}, "mineGainResponse", 7);
    ASSERT_TRUE(collected);
    EXPECT_EQ(collected->errorid(), 0);
    EXPECT_EQ(collected->goldgain(), cap.gold);
    EXPECT_EQ(collected->rockgain(), cap.rock);
    EXPECT_EQ(server.save().playerinfo->gold(), gold + cap.gold);
    EXPECT_EQ(server.save().playerinfo->rock(), rock + cap.rock);
    EXPECT_EQ(mine(server).goldoutput(), 0);
    // The next period counts from the moment of collecting, five seconds after the old end, and
    // not from that end. The bought speed does not carry over into it.
    EXPECT_EQ(mine(server).enddate(), static_cast<std::int64_t>(calendar) + VAR_MINE_GAIN_TIME);
    EXPECT_EQ(server.save().playerinfo->minespeed(), 1);
}

// A level-90 lead makes the win certain enough to check what a win takes, from whom and where it
// is recorded.
TEST_F(MineHandlersTest, ARaidIsTheSharedRulesRunAndAWinTakesTheShareOfTheTargetsStore) {
    GameServer server(options(90, 0, 100));
    auto peer = loggedIn(server);
    // A reference into the live save: reading the target list through it after the raid shows the
    // reduced store.
    const PlayerInfoMsg& part = *server.save().mine;
    // The default players at the mine's level or above, each with a full store.
    ASSERT_EQ(part.minetargetlist().items_size(), 3);
    for (const MineTargetMsg& target : part.minetargetlist().items()) {
        const loopback::OtherPlayer* other = loopback::findOtherPlayer(server.save(), target.playerid());
        ASSERT_NE(other, nullptr);
        EXPECT_GE(other->level, VAR_OPEN_MINE_LEVEL);
        EXPECT_EQ(target.goldoutput(), ch_getTotalMineGain(other->level, other->vip).gold);
    }
    EXPECT_EQ(server.save().playerinfo->minerobtimes(), VAR_MINE_ROB_TIMES);

    // A copy, unlike `part`, so it keeps the store as it was before the raid. The expected share
    // is worked out from that amount.
    const MineTargetMsg target = part.minetargetlist().items(0);
    const std::int64_t gold = server.save().playerinfo->gold();
    mineRobRequest request;
    request.set_playerid(target.playerid());
    auto answer = ask<mineRobResponse>(server, *peer, "mineRobRequest", request, "mineRobResponse", 2);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->errorid(), 0);
    // The answer carries the seed, so the same two players fought again with it must give the same
    // result and line-up.
    const loopback::PlayerBattle rerun = loopback::fightPlayers(
        loopback::battlePlayerOf(server.save()),
        loopback::battlePlayerOf(*loopback::findOtherPlayer(server.save(), target.playerid())),
        answer->randomseed());
    // The gains, the reduced store and the record checked below belong to a win, so the test stops
    // here without one.
    ASSERT_TRUE(rerun.won()) << "a level-90 lead beats the default players";
    EXPECT_EQ(answer->resultinfo().result(), rerun.result);
    EXPECT_EQ(answer->lineup_size(), static_cast<int>(rerun.lineup.size()));
    EXPECT_EQ(answer->resultinfo().goldgain(), ch_getMineRobGain(target.goldoutput()));
    EXPECT_EQ(answer->resultinfo().rockgain(), ch_getMineRobGain(target.rockoutput()));
    EXPECT_EQ(server.save().playerinfo->gold(), gold + answer->resultinfo().goldgain());
    // What the player gains is missing from the target's listed store.
    EXPECT_EQ(part.minetargetlist().items(0).goldoutput(),
              target.goldoutput() - answer->resultinfo().goldgain());
    EXPECT_EQ(server.save().playerinfo->minerobtimes(), VAR_MINE_ROB_TIMES - 1);
    EXPECT_EQ(server.save().playerinfo->minerobcd(), static_cast<std::int64_t>(calendar) + VAR_MINE_ROB_CD);
    ASSERT_TRUE(server.save().battleRecords);
    ASSERT_EQ(server.save().battleRecords->minerobrecord().items_size(), 1);
    EXPECT_EQ(server.save().battleRecords->minerobrecord().items(0).goldgain(),
              answer->resultinfo().goldgain());

    // The rob clock brings the raid back.
    calendar += VAR_MINE_ROB_CD;
    // The answer is not looked at. The request is there to make the server compare the raid
    // countdown with the moved clock.
    ask<mineGainResponse>(server, *peer, "mineGainRequest", mineGainRequest{}, "mineGainResponse", 3);
    EXPECT_EQ(server.save().playerinfo->minerobtimes(), VAR_MINE_ROB_TIMES);
    // With the attempts full again there is no countdown left to run, so it is cleared.
    EXPECT_EQ(server.save().playerinfo->minerobcd(), 0);
}

TEST_F(MineHandlersTest, RefreshAndRaidRefusalsLeaveTheSaveAsItWas) {
    // Level 29 is below the mine's opening level, and 4 gems are one short of the refresh price of
    // 5. Refresh type 1 is the one paid in gems, as the successful refresh after the loop shows.
    const struct {
        const char* name;
        int level;
        int gem;
        int refreshType;
        std::int64_t target; // 0: the first listed
        int refreshError;
        int robError;
    } cases[] = {
        {"the mine closed", 29, 100, 1, 0, kTipMineClosed, kTipMineClosed},
        {"gems short", 40, 4, 1, 77, kTipGemsShort, kTipNotNow},
        {"a free refresh asked for", 40, 100, 2, 20005, kTipNotNow, kTipNotNow},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        GameServer server(options(each.level, 0, each.gem));
        auto peer = loggedIn(server);
        // Taken after login, since login itself may start a period and fill the list. Comparing
        // the whole save as text catches a change in any field, not only in the gems or the mine.
        const std::string before = loopback::saveText(server.save());
        refreshMineRobRequest refresh;
        refresh.set_refreshtype(each.refreshType);
        auto refused = ask<refreshMineRobResponse>(server, *peer, "refreshMineRobRequest", refresh,
                                                   "refreshMineRobResponse", 2);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->errorid(), each.refreshError);
        mineRobRequest rob;
        rob.set_playerid(each.target);
        auto robbed = ask<mineRobResponse>(server, *peer, "mineRobRequest", rob, "mineRobResponse", 3);
        ASSERT_TRUE(robbed);
        EXPECT_EQ(robbed->errorid(), each.robError);
        EXPECT_EQ(loopback::saveText(server.save()), before);
    }

    // With gems: five spent and the list drawn again.
    GameServer server(options(40, 0, 100));
    auto peer = loggedIn(server);
    refreshMineRobRequest refresh;
    refresh.set_refreshtype(1);
    auto done = ask<refreshMineRobResponse>(server, *peer, "refreshMineRobRequest", refresh,
                                            "refreshMineRobResponse", 2);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->errorid(), 0);
    EXPECT_EQ(server.save().playerinfo->gem(), 100 - VAR_MINE_ROB_REFRESH_COST);
    EXPECT_EQ(server.save().mine->minetargetlist().items_size(), 3);
}

TEST_F(MineHandlersTest, TheMinesRecordsGoThroughTheSaveFile) {
    GameServer server(options(40, 0, 100));
    auto peer = loggedIn(server);
    const std::optional<loopback::PlayerSave> again =
        loopback::parseSave(loopback::saveText(server.save()), "written");
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->mine);
    EXPECT_EQ(again->mine->mineinfo().enddate(), mine(server).enddate());
    EXPECT_EQ(again->mine->minetargetlist().items_size(), 3);
    // The push built from the parsed save must carry the mine too, so that a client sees the same
    // period after a restart.
    EXPECT_EQ(loopback::recordPush(*again).playerinfo().mineinfo().enddate(), mine(server).enddate());
    // The mine is held in a PlayerInfoMsg, the same message type as the player's own record. The
    // parser still refuses the speed under "mine", because the speed is kept in playerinfo.
    EXPECT_FALSE(loopback::parseSave(R"({"mine": {"mineSpeed": 2}})", "save")) << "only the mine's records";
}

} // namespace
