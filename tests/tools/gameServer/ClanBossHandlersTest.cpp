// The loopback server's clan boss: the set stood up for the clan at the founder's difficulty,
// attacks fought by the shared rules (the client's run of the answer ends where the server's
// did) and priced after the free ten, the rewards claimed once each, the next difficulty taking
// effect at the reset, and the damage ranking.

#include "ServerFixture.h"
#include "common/logic/battle/PvFbBattle.h"
#include "common/logic/battle/messages/BattleMessages.h"
#include "common/logic/config/GameData.h"
#include "tools/gameServer/ClanBosses.h"
#include "tools/gameServer/Clans.h"
#include "tools/gameServer/PlayerRecord.h"

#include <cmath>
#include <gtest/gtest.h>

#include <faction.pb.h>
#include <login.pb.h>

namespace {

using loopback::Clan;
using loopback::GameServer;

constexpr std::int64_t kOwnId = 10001;
constexpr std::int64_t kOtherId = 20001;
constexpr double kStart = 1'800'000'000;
// The refusal these tests expect for an attack, a claim or a choice of difficulty that the rules
// do not allow; a lack of gems has the code below instead.
constexpr int kTipNotNow = 100007;
constexpr int kTipGemShortage = 100000;

// Holds the calendar time and the newest record push the player received. The tests send their
// requests through ask, which refreshes that push, and then compare it with the answer.
class ClanBossHandlersTest : public test::ServerFixture {
protected:
    // The installed clock reads calendar through this, so it must not outlive the fixture: the
    // destructor puts the previous clock back, or a later reading would go to a destroyed object.
    ClanBossHandlersTest() : previousCalendar_(host::setCalendarClock([this] { return calendar; })) {}
    ~ClanBossHandlersTest() override { host::setCalendarClock(previousCalendar_); }

    // The sample save in a clan of that level the player founded two days ago, with another member
    // and a set of bosses stood up now.
    static loopback::ServerOptions withClan(int clanLevel, int attacksMade, std::int64_t gems) {
        loopback::ServerOptions made = sampleOptions();
        Clan& clan =
            loopback::foundClan(made.save, "青云门", "", kOwnId, static_cast<std::int64_t>(kStart) - 172800);
        // The level is set before the bosses stand up; it is what later bounds the difficulty the
        // founder may choose.
        clan.info.mutable_factiondata()->set_level(clanLevel);
        loopback::addMember(made.save, clan, kOtherId, static_cast<std::int64_t>(kStart) - 172800);
        loopback::standOwnClanBosses(made.save, static_cast<std::int64_t>(kStart)); // a set stands
        // Set after the bosses are stood up, because a new set gives the attacks back and could
        // otherwise wipe the count a test asks for.
        made.save.playerinfo->set_atkfactionbosscount(attacksMade);
        made.save.playerinfo->set_gem(gems);
        return made;
    }

    // Logs in under sequence number 1 and keeps the first record push. The tests read record
    // without checking it in most places, so this has to run before boss() or any other use of
    // record.
    std::unique_ptr<test::RawPeer> login(GameServer& server) {
        auto peer = std::make_unique<test::RawPeer>(server.port());
        loginRequest request;
        request.set_username("tester");
        EXPECT_TRUE(peer->send("loginRequest", request, 1));
        record = peer->awaitBody<asynInfo>(server, "asynInfo");
        return peer;
    }

    // Sends one request and waits for its answer. The server pushes changed state ahead of the
    // answer, so once the answer is here the push is among the peer's frames and record can be
    // refreshed from them. A refusal without a push leaves record at the latest earlier one.
    template <class Answer>
    std::optional<Answer> ask(GameServer& server, test::RawPeer& peer, const char* name,
                              const google::protobuf::Message& body, const char* answer) {
        EXPECT_TRUE(peer.send(name, body, ++sequence_));
        std::optional<Answer> got = peer.awaitBody<Answer>(server, answer);
        if (const std::optional<asynInfo> push = lastPush(peer)) {
            record = push;
        }
        return got;
    }

    std::optional<factionBossResponse> attack(GameServer& server, test::RawPeer& peer, int bossId) {
        factionBossRequest request;
        request.set_bossid(bossId);
        return ask<factionBossResponse>(server, peer, "factionBossRequest", request, "factionBossResponse");
    }

    // The last record push taken so far.
    static std::optional<asynInfo> lastPush(const test::RawPeer& peer) {
        // Walks from the newest frame back, so the first asynInfo that parses is the latest state;
        // one that fails to parse is passed over for an older one.
        for (auto frame = peer.frames().rbegin(); frame != peer.frames().rend(); ++frame) {
            asynInfo push;
            if (frame->name == "asynInfo" && push.ParseFromString(frame->body)) {
                return push;
            }
        }
        return std::nullopt;
    }

    // The reference points into record, which the next ask overwrites, so take what is needed from
    // it before sending another request.
    const FactionBossHpMsg& boss(int index) const { return record->factioninfo().bossinfo(index); }

    // Declared ahead of previousCalendar_ because members are initialised in declaration order:
    // the time is already set when the clock that reads it is installed. Adding to it moves the
    // server's calendar on.
    double calendar = kStart;
    std::optional<asynInfo> record;

private:
    host::ClockSource previousCalendar_;
    // The login has used 1, so the first ask goes out as 2. The number keeps rising when one test
    // logs in to several servers in turn.
    std::uint32_t sequence_ = 1;
};

TEST_F(ClanBossHandlersTest, AnAttackIsFoughtByTheSharedRulesAndTheClientsRunEndsAlike) {
    GameServer server(withClan(1, 0, 0));
    auto peer = login(server);
    ASSERT_TRUE(record && record->has_factioninfo());
    const FactionInfoMsg& clan = record->factioninfo();
    EXPECT_EQ(clan.factiondata().curbosslevel(), 1);
    EXPECT_EQ(clan.factiondata().createbosstime(), static_cast<std::int64_t>(kStart));
    // One boss stands for each row of difficulty 1, in the rows' order as far as the first one
    // shows.
    ASSERT_EQ(clan.bossinfo_size(), static_cast<int>(g_factionBoss.at(1).size()));
    const int bossId = boss(0).bossid();
    EXPECT_EQ(bossId, g_factionBoss.at(1).front()->id);

    const std::optional<factionBossResponse> answer = attack(server, *peer, bossId);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->errorid(), 0);
    EXPECT_EQ(record->playerinfo().atkfactionbosscount(), 1);
    ASSERT_TRUE(answer->has_result());
    EXPECT_GT(answer->result().harm(), 0);
    // The server has taken its options over and changed its save, so the gold before the attack is
    // read from a newly built copy of the same starting save.
    EXPECT_EQ(record->playerinfo().gold(),
              withClan(1, 0, 0).save.playerinfo->gold() + answer->result().gold());

    // The client replays the answer: its run leaves each cell where the server's push has it.
    clsPvFbBattle replay;
    // The replay needs the player as they were before the attack, hence another new copy of the
    // save. The answer supplies the rest, and the run has to reach the same result without asking
    // the server.
    initClanBossBattle(replay, *answer, loopback::battlePlayerOf(withClan(1, 0, 0).save));
    const FactionBossOutcome outcome = replay.S_Check();
    EXPECT_EQ(static_cast<int>(outcome.result), answer->result().result());
    const FactionBossHpMsg& after = boss(0);
    ASSERT_EQ(after.npcinfo_size(), answer->bossinfo_size());
    // The answer carries the cells as they stood before the attack and the push carries them
    // afterwards, so the difference per cell is the damage done.
    double lost = 0;
    for (int k = 0; k < after.npcinfo_size(); ++k) {
        const FactionBossCellMsg& cell = answer->bossinfo(k);
        lost += cell.hp() - after.npcinfo(k).hp();
        // The outcome's enemies are matched by position and not by index, since their order need
        // not be that of the cells.
        for (const FactionBossEntry& left : outcome.enemies) {
            if (left.position == cell.position()) {
                EXPECT_DOUBLE_EQ(*left.hp, after.npcinfo(k).hp()) << "cell " << cell.position();
            }
        }
    }
    // The sum is rounded down once, not cell by cell: losses of 10.6 and 5.7 make 16.3 and so 16,
    // where rounding each first would give 15.
    EXPECT_EQ(answer->result().harm(), static_cast<std::int64_t>(std::floor(lost)));

    factionBossHarmRankRequest rank;
    const auto board = ask<factionBossHarmRankResponse>(server, *peer, "factionBossHarmRankRequest", rank,
                                                        "factionBossHarmRankResponse");
    // The clan has two members, but the one who has not attacked gets no row on the board.
    ASSERT_TRUE(board && board->bossharmrecord_size() == 1);
    EXPECT_EQ(board->bossharmrecord(0).playerid(), kOwnId);
    EXPECT_EQ(board->bossharmrecord(0).harm(), answer->result().harm());
    EXPECT_FALSE(board->bossharmrecord(0).playername().empty());
}

TEST_F(ClanBossHandlersTest, AttacksPastTheFreeTenAreBoughtAndAKilledBossIsNotAttacked) {
    struct Case {
        int made;
        std::int64_t gems;
        int error;
        std::int64_t gemsAfter;
    };
    // Each row is attacks made, gems held, error, gems left. With 9 or 10 made the attack passes
    // without gems. With 11 made it costs 10, so 10 gems leave 0 and 9 are refused and kept. With
    // 20 made it costs 50, so 60 leave 10.
    const Case cases[] = {
        {9, 0, 0, 0}, {10, 0, 0, 0}, {11, 10, 0, 0}, {11, 9, kTipGemShortage, 9}, {20, 60, 0, 10}};
    for (const Case& test : cases) {
        GameServer server(withClan(1, test.made, test.gems));
        auto peer = login(server);
        const std::optional<factionBossResponse> answer = attack(server, *peer, boss(0).bossid());
        ASSERT_TRUE(answer) << test.made;
        EXPECT_EQ(answer->errorid(), test.error) << test.made;
        EXPECT_EQ(record->playerinfo().gem(), test.gemsAfter) << test.made;
        // A refused attack is not counted: 11 made with 9 gems stays at 11, while 11 made with 10
        // gems becomes 12.
        EXPECT_EQ(record->playerinfo().atkfactionbosscount(), test.made + (test.error == 0 ? 1 : 0))
            << test.made;
    }

    loopback::ServerOptions options = withClan(1, 0, 0);
    FactionBossHpMsg& beaten = *options.save.clans.front().info.mutable_bossinfo(0);
    // A boss counts as killed when all its cells are at 0, so each one has to be emptied.
    for (FactionBossNpcMsg& npc : *beaten.mutable_npcinfo()) {
        npc.set_hp(0);
    }
    // The id is read now because the options, and with them the boss behind this reference, are
    // moved into the server on the next line.
    const int beatenId = beaten.bossid();
    GameServer server(std::move(options));
    auto peer = login(server);
    // An id the clan has no boss for is refused with the same code as a killed boss, and neither
    // attempt is counted.
    for (const int bossId : {beatenId, 999}) {
        const std::optional<factionBossResponse> refused = attack(server, *peer, bossId);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->errorid(), kTipNotNow) << bossId;
    }
    EXPECT_EQ(record->playerinfo().atkfactionbosscount(), 0);
}

TEST_F(ClanBossHandlersTest, RewardsAreClaimedOnceAndOnlyOfKilledBosses) {
    loopback::ServerOptions options = withClan(1, 0, 0);
    Clan& clan = options.save.clans.front();
    for (int k = 1; k < clan.info.bossinfo_size(); ++k) { // every boss but the first killed
        for (FactionBossNpcMsg& npc : *clan.info.mutable_bossinfo(k)->mutable_npcinfo()) {
            npc.set_hp(0);
        }
    }
    const int standing = clan.info.bossinfo(0).bossid();
    // Reading index 1 needs a set of at least two bosses, one left standing and one killed.
    const int killed = clan.info.bossinfo(1).bossid();
    GameServer server(std::move(options));
    auto peer = login(server);

    const auto claim = [&](int bossId) {
        factionBossAwardRequest request;
        request.set_bossid(bossId);
        return ask<factionBossAwardResponse>(server, *peer, "factionBossAwardRequest", request,
                                             "factionBossAwardResponse");
    };
    const auto claimAll = [&] {
        return ask<factionBossAllAwardResponse>(server, *peer, "factionBossAllAwardRequest",
                                                factionBossAllAwardRequest{}, "factionBossAllAwardResponse");
    };
    // Taken before any claim, since each claim goes through ask and replaces record.
    const std::int64_t goldBefore = record->playerinfo().gold();
    EXPECT_EQ(claim(standing)->errorid(), kTipNotNow);
    const auto first = claim(killed);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->errorid(), 0);
    EXPECT_EQ(first->bossid(), killed);
    EXPECT_GT(record->playerinfo().gold(), goldBefore); // the row's silver
    ASSERT_EQ(record->factioninfo().bossawardrecord_size(), 1);
    EXPECT_EQ(record->factioninfo().bossawardrecord(0).playerid(0), kOwnId);
    EXPECT_EQ(claim(killed)->errorid(), kTipNotNow) << "claimed once";
    // The claim for all is refused as long as one boss stands, even though the others are killed.
    EXPECT_EQ(claimAll()->errorid(), kTipNotNow) << "one boss stands";
}

TEST_F(ClanBossHandlersTest, TheFoundersDifficultyStandsAtTheNextSet) {
    struct Case {
        int clanLevel;
        int chosen;
        int error;
    };
    // A clan of level 1 may not choose 2, but one of level 3 may; at level 5 the choice 4 passes
    // while 5 and 0 are refused.
    const Case cases[] = {{1, 2, kTipNotNow}, {3, 2, 0}, {5, 4, 0}, {5, 5, kTipNotNow}, {5, 0, kTipNotNow}};
    for (const Case& test : cases) {
        // Starting from 12 attacks made lets the last check see the count fall to 0 when the new
        // set stands.
        GameServer server(withClan(test.clanLevel, 12, 0));
        auto peer = login(server);
        updateFactionBossRequest request;
        request.set_bosslevel(test.chosen);
        const auto answer = ask<updateFactionBossResponse>(server, *peer, "updateFactionBossRequest", request,
                                                           "updateFactionBossResponse");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errorid(), test.error) << test.chosen;
        if (test.error != 0) {
            continue;
        }
        EXPECT_EQ(record->factioninfo().factiondata().bosslevel(), test.chosen);
        EXPECT_EQ(record->factioninfo().factiondata().curbosslevel(), 1) << "the standing set stays";

        // The calendar is not put back between cases, so after {3, 2} the case {5, 4} logs in at
        // kStart + 172800, although withClan stands its set at kStart.
        calendar += 172800; // the set's time is up: the next attack meets the new set
        // The attack names a boss of the old set. The server first stands the new one, which does
        // not hold that id, so the attack is refused, yet its push already shows the new
        // difficulty.
        const auto refused = attack(server, *peer, g_factionBoss.at(1).front()->id);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->errorid(), kTipNotNow);
        EXPECT_EQ(record->factioninfo().factiondata().curbosslevel(), test.chosen);
        EXPECT_EQ(boss(0).bossid(), g_factionBoss.at(test.chosen).front()->id);
        EXPECT_EQ(record->playerinfo().atkfactionbosscount(), 0) << "a new set gives the attacks back";
    }
}

} // namespace
