// The campaign on the loopback server, against the sample save's chapter in progress: a won
// claim passes the shared check and is recorded with its stars, a forged one is refused; starts
// need an open checkpoint, attempts and stamina; sweeps charge both and stop at ten; bought
// attempts follow the price sheet; chests and star-total targets are claimed once reached.

#include "ServerFixture.h"
#include "common/logic/battle/messages/BattleMessages.h"
#include "common/logic/checkpoint/CheckpointRules.h"
#include "common/logic/config/GameData.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <functional>

#include <battle.pb.h>
#include <other.pb.h>

namespace {

using loopback::GameServer;
using loopback::PlayerSave;

constexpr int kNextOpen = 10207; // the sample's chapter 2 is won up to 10206
constexpr int kWonThrice = 10101;
constexpr int kStamina = 60;
constexpr int kCost = 6; // stamina of one run of chapters 1 and 2
// Five runs of one sweep, all the stamina of the sample but ten.
constexpr int kRuns = 5;
constexpr int kDrop = 5103; // the first item a chapter 1 or 2 checkpoint shows as a drop
constexpr int kSampleStars = 57;

// Sets every hero to the same level, up or down. start applies seasoned before a case's own
// adjustment, so a case that asks for level 19 overrides the 30.
void leveled(PlayerSave& save, int level) {
    for (HeroMsg& hero : save.heroes) {
        hero.set_level(level);
    }
}

// The sample player, strong enough to win chapter 2 and past the sweep's level gate.
void seasoned(PlayerSave& save) {
    leveled(save, 30);
}

// The checkpoint's free attempts a day.
int freeAttempts(int id) {
    const CheckpointRow* row = g_checkpointConfig.find(id);
    // An id the sheet does not have gives 0 instead of a null dereference.
    return row != nullptr ? row->limitCount : 0;
}

// The checkpoint's record with only `left` of today's free attempts left.
void leaveAttempts(PlayerSave& save, int id, int left) {
    // The record stores attempts used, not attempts left, hence the subtraction: with a limit of
    // 10 and one left, it would be set to 9. A checkpoint without a record is left as it is, so
    // this works only for one already in the save.
    for (CheckpointRecordMsg& record : save.checkpointRecords) {
        if (record.id() == id) {
            record.set_counts(freeAttempts(id) - left);
        }
    }
}

// Holds one server and one logged-in peer, both empty until start is called. The helpers send a
// request through the peer and return the answer, while record, info, itemCount and chestFlag look
// straight into the server's save, so a test can compare what was told with what was stored.
class CampaignTest : public test::ServerFixture {
protected:
    // May be called again within a test: it replaces the server and the connection, and with them
    // the save, so pointers and references taken from the earlier server are no longer valid. The
    // sequence number is not reset and keeps rising.
    void start(const std::function<void(PlayerSave&)>& adjust = {}) {
        loopback::ServerOptions options = sampleOptions();
        seasoned(options.save);
        if (adjust) {
            adjust(options.save);
        }
        server = std::make_unique<GameServer>(std::move(options));
        peer = loggedIn(*server);
    }

    // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. When
    // no answer comes the test has already failed, and the empty message returned lets it run on;
    // its errorid reads as 0, so the first failure is the one to look at.
    template <class Answer>
    Answer ask(const std::string& name, const google::protobuf::Message& request, const std::string& answer) {
        EXPECT_TRUE(peer->send(name, request, ++sequence)) << name;
        const std::optional<Answer> body = peer->awaitBody<Answer>(*server, answer);
        EXPECT_TRUE(body) << answer;
        return body.value_or(Answer{});
    }

    // The push that comes before the next answer.
    asynInfo push() { return peer->awaitBody<asynInfo>(*server, "asynInfo").value_or(asynInfo{}); }

    // A set msgid in the answer is the tip of a refusal; a started battle leaves it unset.
    battleResponse startBattle(int checkpoint) {
        battleRequest request;
        request.set_checkpoint(checkpoint);
        return ask<battleResponse>("battleRequest", request, "battleResponse");
    }

    // The claim of the started battle as the client fights it, ultimates on auto.
    BattleClaim fight(const battleResponse& started) {
        // The leading :: is needed because the member startBattle(int) hides the free function.
        // The player is read from the save as it stands, so the fight belongs before any request
        // that changes the heroes.
        const auto client = ::startBattle(started, loopback::battlePlayerOf(server->save()));
        client->setAutoUseSkill(true);
        client->runToEnd();
        return client->claim();
    }

    // Sends without waiting, because an accepted claim brings a push as well as its answer and the
    // test reads each of them itself.
    void sendCheck(const BattleClaim& claim) {
        EXPECT_TRUE(peer->send("battleCheck", *checkMessage({"battleCheck", claim, "battleCheckResponse"}),
                               ++sequence));
    }

    // The record's copy; an empty one (id 0) when there is none.
    CheckpointRecordMsg recordCopy(int id) const {
        const CheckpointRecordMsg* found = record(id);
        return found != nullptr ? *found : CheckpointRecordMsg{};
    }

    // The pointer leads into the server's own list. Adding a record or calling start can
    // invalidate it, so use recordCopy when the value must outlast another request.
    const CheckpointRecordMsg* record(int id) const {
        const auto& records = server->save().checkpointRecords;
        const auto found = std::ranges::find_if(
            records, [id](const CheckpointRecordMsg& entry) { return entry.id() == id; });
        return found != records.end() ? &*found : nullptr;
    }

    const PlayerInfoMsg& info() const { return *server->save().playerinfo; }

    int itemCount(int type) const {
        const auto& items = server->save().items;
        const auto found =
            std::ranges::find_if(items, [type](const ItemMsg& item) { return item.type() == type; });
        // An item the player does not own has no entry and counts as 0.
        return found != items.end() ? found->count() : 0;
    }

    // times is passed on unchecked, so that 0 and 11 reach the server and are refused there.
    sweepResponse sweep(int id, int times) {
        sweepRequest request;
        request.set_id(id);
        request.set_times(times);
        return ask<sweepResponse>("sweepRequest", request, "sweepResponse");
    }

    // Returns only the tip: 0 when the attempt was bought, otherwise the reason for the refusal.
    int buyAttempt(int id) {
        buyCheckpointCountRequest request;
        request.set_id(id);
        return ask<buyCheckpointCountResponse>("buyCheckpointCountRequest", request,
                                               "buyCheckpointCountResponse")
            .errorid();
    }

    mapRewardResponse claimChest(int chapter, int index) {
        mapRewardRequest request;
        request.set_mapid(chapter);
        request.set_index(index);
        return ask<mapRewardResponse>("mapRewardRequest", request, "mapRewardResponse");
    }

    // The flag has one bit per claimed chest, at the chest's own index: chest 1 is 2, chest 2 is
    // 4, both together 6. A chapter without an entry has claimed nothing and gives 0.
    int chestFlag(int chapter) const {
        for (const MapRewardRecordMsg& entry : server->save().mapRewardRecords) {
            if (entry.mapid() == chapter) {
                return entry.flag();
            }
        }
        return 0;
    }

    // Passing nullopt leaves the field out of the request altogether, which is not the same as
    // sending 0.
    aimAwardResponse claimTarget(std::optional<int> aimType = 1) {
        aimAwardRequest request;
        if (aimType) {
            request.set_aimtype(*aimType);
        }
        return ask<aimAwardResponse>("aimAwardRequest", request, "aimAwardResponse");
    }

    std::unique_ptr<GameServer> server;
    std::unique_ptr<test::RawPeer> peer;
    // Raised before each send, so the first request after the login goes out as 2.
    std::uint32_t sequence = 1;
};

TEST_F(CampaignTest, TheRecordPushCarriesTheChapterInProgressAndItsStarTotal) {
    start();
    // Built directly from the save, so this checks the content of the push without a message being
    // sent.
    const asynInfo whole = loopback::recordPush(server->save());
    const PlayerInfoMsg& pushed = whole.playerinfo();
    EXPECT_EQ(pushed.checkpointrecords_size(), 21);
    EXPECT_EQ(pushed.checkpointallstars(), kSampleStars);
    ASSERT_EQ(pushed.maprewardrecords_size(), 1);
    // Bit 1 is set: the first chest of that chapter has been claimed.
    EXPECT_EQ(pushed.maprewardrecords(0).flag(), 2);
    EXPECT_TRUE(pushed.has_checkpointstarawardrecord()) << "present and empty: nothing claimed";
    EXPECT_EQ(pushed.checkpointstarawardrecord().items_size(), 0);
    // The checkpoint counts as open although it has no record of its own yet, as the next check
    // shows; being open follows from the records of the others.
    EXPECT_TRUE(checkLevelOpenned(*g_checkpointConfig.find(kNextOpen),
                                  loopback::checkpointRecordsOf(server->save())));
    EXPECT_EQ(record(kNextOpen), nullptr);
}

TEST_F(CampaignTest, AWonClaimPassesTheSharedCheckAndIsRecordedWithItsStarsAndRewards) {
    start();
    const battleResponse started = startBattle(kNextOpen);
    EXPECT_FALSE(started.has_msgid());
    EXPECT_EQ(started.checkpoint(), kNextOpen);
    const BattleClaim claim = fight(started);
    ASSERT_EQ(claim.result, static_cast<int>(Enum_Result::Win));
    // Kept as a value before the claim is sent, since info() refers to the live save and would
    // show the new total later.
    const std::int64_t gold = info().gold();
    sendCheck(claim);
    const asynInfo pushed = push();
    const std::optional<battleCheckResponse> checked =
        peer->awaitBody<battleCheckResponse>(*server, "battleCheckResponse");
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->errorid(), 0);
    EXPECT_EQ(checked->result(), claim.result);
    // How many stars the fight earns is not fixed here, only that a win gives 1 to 3. The checks
    // below use the answer's number, so the record and the pushed total must agree with it.
    EXPECT_GE(checked->stars(), 1);
    EXPECT_LE(checked->stars(), 3);
    EXPECT_EQ(checked->gold(), 200);
    ASSERT_EQ(checked->loots_size(), 1);
    EXPECT_EQ(checked->loots(0).value(), kDrop);

    const CheckpointRecordMsg* won = record(kNextOpen);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->stars(), checked->stars());
    EXPECT_EQ(won->counts(), 1);
    // One run is charged, 60 - 6 = 54. The charge comes with the accepted claim: a battle that is
    // started and then refused leaves the save untouched.
    EXPECT_EQ(info().stamina(), kStamina - kCost);
    EXPECT_EQ(info().gold(), gold + 200);
    EXPECT_EQ(itemCount(kDrop), 1);
    EXPECT_EQ(pushed.playerinfo().checkpointallstars(), kSampleStars + checked->stars());
    EXPECT_EQ(pushed.playerinfo().stamina(), kStamina - kCost);
    EXPECT_TRUE(
        std::ranges::any_of(pushed.playerinfo().checkpointrecords(),
                            [](const CheckpointRecordMsg& entry) { return entry.id() == kNextOpen; }));

    // The win opens the next checkpoint; a replay keeps the better stars.
    EXPECT_FALSE(startBattle(kNextOpen + 1).has_msgid());
    // The battle of the next checkpoint was started but never claimed. This start takes its place,
    // so the claim that follows counts for kNextOpen and raises its attempts from 1 to 2.
    const battleResponse again = startBattle(kNextOpen);
    sendCheck(fight(again));
    ASSERT_TRUE(peer->awaitBody<battleCheckResponse>(*server, "battleCheckResponse"));
    EXPECT_EQ(recordCopy(kNextOpen).counts(), 2);
    // The second fight may earn fewer stars than the first, and the record must not go down
    // because of it.
    EXPECT_GE(recordCopy(kNextOpen).stars(), checked->stars());
}

TEST_F(CampaignTest, AForgedClaimIsRefusedAndRecordsNothing) {
    start();
    // Taken before the battle starts, so the comparison at the end covers the start as well as
    // both refused claims.
    const std::string before = loopback::saveText(server->save());
    // The fight is a real one and only the lowest bit of its digest is changed afterwards.
    // Everything else in the claim is true, so the refusal can only come from comparing the
    // digest.
    BattleClaim forged = fight(startBattle(kNextOpen));
    *forged.digest ^= 1;
    sendCheck(forged);
    std::optional<battleCheckResponse> checked =
        peer->awaitBody<battleCheckResponse>(*server, "battleCheckResponse");
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->errorid(), 1);
    EXPECT_FALSE(checked->has_stars());

    // A win claimed for a battle the server never started.
    BattleClaim unstarted = forged;
    // The refused claim above has used up the battle that was started, so this one finds none and
    // gets 2 instead of 1. One start is good for one claim.
    unstarted.result = static_cast<int>(Enum_Result::Win);
    sendCheck(unstarted);
    checked = peer->awaitBody<battleCheckResponse>(*server, "battleCheckResponse");
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->errorid(), 2);
    EXPECT_EQ(loopback::saveText(server->save()), before) << "no record, stamina or reward";
}

TEST_F(CampaignTest, AStartNeedsAnOpenCampaignCheckpointAnAttemptLeftAndTheStamina) {
    struct Case {
        const char* what;
        int checkpoint;
        // An empty function leaves the sample as it is; start tests for it before calling.
        std::function<void(PlayerSave&)> adjust;
        int tip;
    };
    const Case cases[] = {
        {"a checkpoint not open yet", kNextOpen + 1, {}, 100007},
        {"no checkpoint", 999999, {}, 100007},
        {"the prologue, no campaign checkpoint", 100, {}, 100007},
        {"today's attempts used", 10201, [](PlayerSave& save) { leaveAttempts(save, 10201, 0); }, 20003},
        {"stamina short of one run", kNextOpen,
         [](PlayerSave& save) { save.playerinfo->set_stamina(kCost - 1); }, 23000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case, so an adjustment or a started battle cannot reach the next
        // one.
        start(c.adjust);
        const battleResponse refused = startBattle(c.checkpoint);
        EXPECT_EQ(refused.msgid(), c.tip);
        EXPECT_FALSE(refused.has_randomseed());
        // Even an empty claim shows whether a battle is waiting: error 2 means the refused start
        // left none behind.
        sendCheck(BattleClaim{});
        const auto checked = peer->awaitBody<battleCheckResponse>(*server, "battleCheckResponse");
        ASSERT_TRUE(checked);
        EXPECT_EQ(checked->errorid(), 2) << "no battle was started";
    }
}

TEST_F(CampaignTest, SweepsOfThreeStarCheckpointsChargeAttemptsAndStaminaAndStopAtTen) {
    struct Refusal {
        const char* what;
        int id;
        int times;
        std::function<void(PlayerSave&)> adjust;
        int tip;
    };
    // Lifts the player over the VIP level that several runs at once need. Without it a row with
    // more than one run would be refused with 3020 before its own reason could show.
    const auto vip3 = [](PlayerSave& save) {
        save.playerinfo->set_vip(3);
    };
    // The limits are met by the smallest step: one attempt left for two runs, and 2 x 6 - 1 = 11
    // stamina where 12 are needed. Those rows set VIP 3 themselves, because each row has just one
    // adjustment.
    const Refusal refusals[] = {
        {"below the sweep's level", kWonThrice, 1, [](PlayerSave& save) { leveled(save, 19); }, 3014},
        {"several runs below the automatic sweep's VIP level", kWonThrice, 2, {}, 3020},
        {"a checkpoint of two stars", 10104, 1, {}, 100007},
        {"a checkpoint never won", kNextOpen, 1, {}, 100007},
        {"no run", kWonThrice, 0, vip3, 100007},
        {"eleven runs", kWonThrice, 11, vip3, 100007},
        {"more runs than attempts left", kWonThrice, 2,
         [](PlayerSave& save) {
             save.playerinfo->set_vip(3);
             leaveAttempts(save, kWonThrice, 1);
         },
         20003},
        {"stamina short", kWonThrice, 2,
         [](PlayerSave& save) {
             save.playerinfo->set_vip(3);
             save.playerinfo->set_stamina(2 * kCost - 1);
         },
         23000},
    };
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.what);
        start(c.adjust);
        const std::string before = loopback::saveText(server->save());
        const sweepResponse refused = sweep(c.id, c.times);
        EXPECT_EQ(refused.errorid(), c.tip);
        // No run may be made in part: asking for two with means for one gives no result at all and
        // changes nothing.
        EXPECT_EQ(refused.battleresults_size(), 0);
        EXPECT_EQ(loopback::saveText(server->save()), before);
    }

    start([](PlayerSave& save) {
        save.playerinfo->set_vip(3);
        // Exactly five attempts remain, which the single run and the four that follow use up.
        leaveAttempts(save, kWonThrice, kRuns);
    });
    const sweepResponse once = sweep(kWonThrice, 1);
    EXPECT_EQ(once.errorid(), 0);
    const sweepResponse swept = sweep(kWonThrice, kRuns - 1);
    EXPECT_EQ(swept.errorid(), 0);
    ASSERT_EQ(swept.battleresults_size(), kRuns - 1);
    // Every run reports its own gold, experience and loot, so four runs give four entries and not
    // one sum.
    for (const SweepBattleMsg& run : swept.battleresults()) {
        EXPECT_EQ(run.gold(), 200);
        EXPECT_EQ(run.exp(), 50);
        ASSERT_EQ(run.loots_size(), 1);
        EXPECT_EQ(run.loots(0).value(), kDrop);
    }
    EXPECT_EQ(recordCopy(kWonThrice).counts(), freeAttempts(kWonThrice));
    // Sweeping adds to the attempts used and leaves the stars alone.
    EXPECT_EQ(recordCopy(kWonThrice).stars(), 3);
    // 60 - 5 x 6 = 30 is left, enough for further runs, so the refusal two lines down is due to
    // the attempts and not to the stamina.
    EXPECT_EQ(info().stamina(), kStamina - kRuns * kCost);
    EXPECT_EQ(itemCount(kDrop), kRuns);
    EXPECT_EQ(sweep(kWonThrice, 1).errorid(), 20003) << "today's attempts are used";

    // Ten runs at once, with the attempts and the stamina for more.
    start([](PlayerSave& save) {
        save.playerinfo->set_vip(3);
        // Enough for twenty runs, so that the refusal of eleven below comes from the limit of ten.
        save.playerinfo->set_stamina(120);
        // Bought attempts add to the free ones. The first record of the sample is taken to be that
        // of kWonThrice, which the ten runs are made on.
        save.checkpointRecords[0].set_buycounts(10);
    });
    EXPECT_EQ(sweep(kWonThrice, 11).errorid(), 100007);
    const sweepResponse ten = sweep(kWonThrice, 10);
    EXPECT_EQ(ten.errorid(), 0);
    EXPECT_EQ(ten.battleresults_size(), 10);
    // 120 - 60 = 60: the refused request for eleven has cost nothing.
    EXPECT_EQ(info().stamina(), 120 - 10 * kCost);
}

TEST_F(CampaignTest, BoughtAttemptsCostTheSheetsPriceUpToTheVipLevelsCount) {
    // The inner function captures by value because it runs inside start, after usedUp has returned
    // and its parameters are gone.
    const auto usedUp = [](int vip, std::int64_t gems) {
        return [vip, gems](PlayerSave& save) {
            save.playerinfo->set_vip(vip);
            save.playerinfo->set_gem(gems);
            leaveAttempts(save, kWonThrice, 0);
        };
    };
    // The price rises with each purchase: 15 and then 30 take 300 gems to 285 and 255. The third
    // is refused with 255 gems in hand, so it is the day's count that stops it.
    start(usedUp(2, 300));
    EXPECT_EQ(buyAttempt(kWonThrice), 0);
    EXPECT_EQ(info().gem(), 300 - 15);
    EXPECT_EQ(recordCopy(kWonThrice).buycounts(), 1);
    EXPECT_EQ(buyAttempt(kWonThrice), 0);
    EXPECT_EQ(info().gem(), 300 - 15 - 30);
    EXPECT_EQ(buyAttempt(kWonThrice), 21013) << "two a day at VIP 2";
    EXPECT_EQ(recordCopy(kWonThrice).buycounts(), 2);
    EXPECT_EQ(buyAttempt(kNextOpen), 100007) << "a checkpoint never won has used no attempt";
    EXPECT_EQ(buyAttempt(999999), 100007);
    // The free attempts were all used at the start, so only the two bought ones can let this
    // battle begin.
    EXPECT_FALSE(startBattle(kWonThrice).has_msgid()) << "a bought attempt starts a battle";

    start(usedUp(0, 300));
    EXPECT_EQ(buyAttempt(kWonThrice), 21013) << "none at VIP 0";
    // One gem short of the first price, and the gems must stay at 14.
    start(usedUp(2, 14));
    EXPECT_EQ(buyAttempt(kWonThrice), 100000);
    EXPECT_EQ(info().gem(), 14);
}

TEST_F(CampaignTest, AChestIsClaimedOnceWhenTheChaptersStarsReachIt) {
    start();
    // A copy of the total from before the claims. The amount in the chest is not fixed here, only
    // that the gold grows.
    const std::int64_t gold = info().gold();
    EXPECT_EQ(claimChest(1, 1).errorid(), 40000) << "claimed in the sample";
    const mapRewardResponse claimed = claimChest(1, 2);
    EXPECT_EQ(claimed.errorid(), 0);
    EXPECT_EQ(claimed.index(), 2);
    // The sample already had bit 1 for the first chest; claiming the second adds bit 2, so 2
    // becomes 6.
    EXPECT_EQ(chestFlag(1), 2 | 4);
    EXPECT_GT(info().gold(), gold) << "the chest's silver";
    EXPECT_EQ(claimChest(1, 2).errorid(), 40000);

    struct Case {
        int chapter;
        int index;
        int tip;
    };
    // Two kinds of refusal: 60014 for a chest that exists but whose stars are not reached, 100007
    // for a chest or chapter that does not exist. Chest indexes start at 1, so 0 is refused like
    // 4.
    const Case refusals[] = {
        {2, 2, 60014},  // 15 stars of 20
        {99, 1, 60014}, // chapter 1's chests, no stars yet
        {1, 4, 100007}, {1, 0, 100007}, {21, 1, 100007},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(std::to_string(c.chapter) + " chest " + std::to_string(c.index));
        EXPECT_EQ(claimChest(c.chapter, c.index).errorid(), c.tip);
    }
    // The refused claim of chest 2 has left no mark. The same 15 stars are enough for chest 1,
    // whose bit alone gives 2.
    EXPECT_EQ(chestFlag(2), 0);
    EXPECT_EQ(claimChest(2, 1).errorid(), 0);
    EXPECT_EQ(chestFlag(2), 2);
}

TEST_F(CampaignTest, StarTotalTargetsAreClaimedInOrderOnceReached) {
    start();
    EXPECT_EQ(claimTarget().errorid(), 60014) << kSampleStars << " stars of 350";
    EXPECT_EQ(claimTarget(2).errorid(), 100007) << "the tower's targets are not the campaign's";

    // 117 three-star records past the sample's: 408 stars.
    start([](PlayerSave& save) {
        // 117 x 3 = 351, and with the sample's 57 that makes 408: past the targets of 350 and 400
        // but short of 450. The ids from 50000 up are new ones, so these records add to the total
        // instead of replacing any.
        for (int i = 0; i < 117; ++i) {
            CheckpointRecordMsg& won = save.checkpointRecords.emplace_back();
            won.set_id(50000 + i);
            won.set_stars(3);
        }
    });
    // Counted before the claim, because the award of the first target is a hero added to the save.
    const std::size_t heroes = server->save().heroes.size();
    const aimAwardResponse first = claimTarget();
    EXPECT_EQ(first.errorid(), 0);
    EXPECT_EQ(first.aimtype(), 1);
    EXPECT_EQ(first.awards().type(), 5);
    EXPECT_EQ(first.awards().value(), 30500);
    // Claimed targets are kept by their star totals. The request names no target, so the server
    // takes the lowest one not in this list.
    EXPECT_EQ(server->save().checkpointStarAwards, std::vector<int>{350});
    EXPECT_EQ(server->save().heroes.size(), heroes + 1) << "the partner joins the bench";
    // Sent without a type, which is taken as the campaign's: the next target, 400, is added to the
    // same list.
    const aimAwardResponse second = claimTarget(std::nullopt);
    EXPECT_EQ(second.errorid(), 0) << "400 stars reached";
    EXPECT_EQ(server->save().checkpointStarAwards, (std::vector<int>{350, 400}));
    EXPECT_EQ(claimTarget().errorid(), 60014) << "450 not reached";
}

} // namespace
