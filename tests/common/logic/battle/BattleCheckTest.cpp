// The server's check of a client's claim: a claim the client built always passes, a claim
// altered in any field fails, and a malformed claim is refused without a run.

#include "BattleScenario.h"
#include "BattleTestBase.h"
#include "ScenarioMaker.h"
#include "ShippedData.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/PvEBattle.h"
#include "support/LogCapture.h"

#include <functional>

namespace {

using test::ScenarioKind;

// Plays battles on a client object, takes the claim each one makes and gives it to a server battle
// built from the same scenario. The claim goes in unchanged first, then as copies that differ in
// one field or break the expected shape. Two kinds of rejection are kept apart: a badly formed
// claim is refused before a tick is run, while a well-formed but untrue one fails after the rerun.
// A server battle checks one claim, so the loops start a new one for each check.
struct Alteration {
    const char* name;
    std::function<bool(BattleClaim&)> apply; // false when it does not apply to this claim
};

const std::vector<Alteration>& alterations() {
    static const std::vector<Alteration> list = {
        {"seed",
         [](BattleClaim& c) {
             return c.randomseed += 1, true;
         }},
        {"result",
         [](BattleClaim& c) {
             // Maps 1, 2, 3, 4 to 2, 3, 4, 1, so the altered result differs but stays in the same
             // range.
             return c.result = c.result % 4 + 1, true;
         }},
        {"time later",
         [](BattleClaim& c) {
             return c.time += 100, true;
         }},
        {"time earlier",
         [](BattleClaim& c) {
             // A claim shorter than one tick of 100 ms is left out, as its time would turn
             // negative.
             return c.time >= 100 && (c.time -= 100, true);
         }},
        {"digest",
         [](BattleClaim& c) {
             return *c.digest ^= 1, true;
         }},
        {"story mode",
         [](BattleClaim& c) {
             return c.storyMode = !c.storyMode, true;
         }},
        {"battle type",
         [](BattleClaim& c) {
             // Tests whether a type is present, not its value: a present 0 would be removed like
             // any other type.
             return c.battleType = c.battleType ? std::nullopt : std::optional(1), true;
         }},
        {"press dropped",
         [](BattleClaim& c) {
             return !c.spAtkOpts.empty() && (c.spAtkOpts.pop_back(), true);
         }},
        {"press added",
         [](BattleClaim& c) {
             const double last = c.spAtkOpts.empty() ? 0 : c.spAtkOpts.back().time;
             // The new press lies one tick after the last and not past the end, so the claim stays
             // well formed. With no press so far it falls on 100, the first tick.
             return last + 100 <= c.time && (c.spAtkOpts.push_back({7, last + 100}), true);
         }},
        {"press moved",
         [](BattleClaim& c) {
             if (c.spAtkOpts.empty()) {
                 return false;
             }
             SpAtkOpt& first = c.spAtkOpts.front();
             // The moved press must stay before the next one and within the battle. With presses
             // at 300 and 500 the first moves to 400; with 300 and 400 the alteration does not
             // apply. A single press is bounded by the end time alone.
             const double next = c.spAtkOpts.size() > 1 ? c.spAtkOpts[1].time : c.time + 100;
             if (first.time + 100 >= next || first.time + 100 > c.time) {
                 return false;
             }
             first.time += 100;
             return true;
         }},
        {"press cell",
         [](BattleClaim& c) {
             // Goes round the hero cells 7 to 12: 7 becomes 8, and 12 becomes 7.
             return !c.spAtkOpts.empty() && (c.spAtkOpts.front().pos = c.spAtkOpts.front().pos % 6 + 7, true);
         }},
    };
    return list;
}

class ClaimCheck : public test::ShippedDataTest {};

TEST_F(ClaimCheck, AClientsClaimPassesAndEveryAlteredClaimFails) {
    const ScenarioKind kinds[] = {ScenarioKind::campaign, ScenarioKind::story, ScenarioKind::trial,
                                  ScenarioKind::tower,    ScenarioKind::expel, ScenarioKind::arena};
    test::LogCapture quiet;
    int presses = 0;
    for (int n = 0; n < 200; ++n) {
        // The kinds take turns and the seeds follow from n, so a failing run can be repeated.
        const test::BattleScenario scenario =
            test::makeScenario(kinds[n % 6], 5000 + static_cast<std::uint64_t>(n));
        SCOPED_TRACE(scenario.name);
        std::unique_ptr<clsBattle> client = test::startClient(scenario);
        test::playLikeAPlayer(*client, static_cast<std::uint64_t>(n), 4000);
        const BattleClaim claim = client->claim();
        presses += static_cast<int>(claim.spAtkOpts.size());

        const CheckOutcome passed = test::startServer(scenario)->S_Check(claim);
        EXPECT_TRUE(passed.passed()) << passed.reason;
        EXPECT_EQ(passed.result, claim.result);
        EXPECT_EQ(passed.time, claim.time);

        for (const Alteration& alteration : alterations()) {
            // Each alteration starts from the unaltered claim, so a rejection can be put down to
            // this one change.
            BattleClaim altered = claim;
            if (!alteration.apply(altered)) {
                continue;
            }
            const CheckOutcome outcome = test::startServer(scenario)->S_Check(altered);
            EXPECT_FALSE(outcome.passed()) << alteration.name;
        }
    }
    // In a claim without presses the dropped, moved and cell alterations do not apply, and the
    // loop would prove nothing about them.
    EXPECT_GT(presses, 200); // the claims do carry presses
}

TEST_F(ClaimCheck, MalformedClaimsAreRefusedWithoutARun) {
    const test::BattleScenario scenario = test::makeScenario(ScenarioKind::campaign, 77);
    std::unique_ptr<clsBattle> client = test::startClient(scenario);
    client->runToEnd();
    const BattleClaim claim = client->claim();
    const std::vector<std::pair<const char*, std::function<void(BattleClaim&)>>> malformed = {
        {"no result",
         [](BattleClaim& c) {
             c.result = 0;
         }},
        {"no digest",
         [](BattleClaim& c) {
             c.digest.reset();
         }},
        {"time off the clock",
         [](BattleClaim& c) {
             c.time = 150;
         }},
        {"time past the limit",
         [](BattleClaim& c) {
             // Still a multiple of 100, so this tests the limit and not the tick grid.
             c.time = 1e9;
         }},
        {"time not a number",
         [](BattleClaim& c) {
             // Comparisons such as time > limit are false for NaN, so a plain limit test would let
             // it through.
             c.time = std::nan("");
         }},
        {"press on an enemy cell",
         [](BattleClaim& c) {
             c.spAtkOpts = {{3, 100}};
         }},
        {"press before the first tick",
         [](BattleClaim& c) {
             c.spAtkOpts = {{7, 0}};
         }},
        {"press after the end",
         [](BattleClaim& c) {
             c.spAtkOpts = {{7, c.time + 100}};
         }},
        {"presses out of order",
         [](BattleClaim& c) {
             c.spAtkOpts = {{7, 200}, {8, 100}};
         }},
        {"two presses in one tick",
         [](BattleClaim& c) {
             c.spAtkOpts = {{7, 100}, {8, 100}};
         }},
    };
    test::LogCapture log;
    for (const auto& [name, apply] : malformed) {
        SCOPED_TRACE(name);
        BattleClaim bad = claim;
        // Leaves room for presses at 100 and 200, so those cases are not refused merely for lying
        // after the end. It has to come before apply, because three cases set the time themselves.
        bad.time = std::max(bad.time, 300.0);
        apply(bad);
        std::unique_ptr<clsBattle> server = test::startServer(scenario);
        const CheckOutcome outcome = server->S_Check(bad);
        EXPECT_EQ(outcome.verdict, CheckVerdict::refused);
        EXPECT_FALSE(outcome.reason.empty());
        // A clock still at 0 shows that the claim was turned down before the rerun began.
        EXPECT_EQ(server->curTime(), 0);
    }
    EXPECT_TRUE(log.contains("battle claim refused"));

    // A claim is checked once, on a battle set up for it.
    std::unique_ptr<clsBattle> server = test::startServer(scenario);
    EXPECT_TRUE(server->S_Check(claim).passed());
    // The first check has already run this battle, so even the true claim is refused the second
    // time. The client's battle refuses it as well, since it was not set up as a server.
    EXPECT_EQ(server->S_Check(claim).verdict, CheckVerdict::refused);
    EXPECT_EQ(client->S_Check(claim).verdict, CheckVerdict::refused);
}

TEST_F(ClaimCheck, AMismatchIsAFailureAndIsLogged) {
    const test::BattleScenario scenario = test::makeScenario(ScenarioKind::tower, 3);
    std::unique_ptr<clsBattle> client = test::startClient(scenario);
    client->runToEnd();
    BattleClaim claim = client->claim();
    // The other value is a valid result too, so the claim is well formed, the rerun takes place
    // and the verdict is failed, not refused.
    claim.result = claim.result == 1 ? 2 : 1;
    test::LogCapture log;
    const CheckOutcome outcome = test::startServer(scenario)->S_Check(claim);
    EXPECT_EQ(outcome.verdict, CheckVerdict::failed);
    EXPECT_NE(outcome.result, claim.result);
    EXPECT_TRUE(log.contains("战斗结果校验失败1"));
}

TEST_F(ClaimCheck, TheServerRebuildsAFirstStoryAttemptOnlyForAPlayerWithoutARecord) {
    const test::BattleScenario scenario = test::makeScenario(ScenarioKind::story, 11);
    std::unique_ptr<clsBattle> client = test::startClient(scenario);
    client->runToEnd();
    const BattleClaim claim = client->claim();
    EXPECT_TRUE(claim.storyMode);
    EXPECT_TRUE(test::startServer(scenario)->S_Check(claim).passed());

    BattlePlayer cleared = scenario.player;
    // An empty record is enough, since its presence alone marks the stage as no longer a first
    // attempt. Asking for story mode with it then throws during set-up.
    cleared.checkpointRecords[scenario.stage] = {};
    clsPvEBattle server;
    EXPECT_THROW(server.S_init(cleared, scenario.seed, *g_checkpointConfig.find(scenario.stage), true),
                 BattleSetupError);
}

// The hero asked for its ultimate and died in the same tick: the client casts nothing and
// claims nothing, and the server agrees.
class DeadPress : public test::BattleTestBase {};

TEST_F(DeadPress, TheClaimOfAHeroThatAskedAndDiedPassesTheCheck) {
    world.effect(601, 1, Enum_Target::Self, Enum_Type::lightningChain);
    // The enemy's reflection of 10000 turns the hero's hit of 1000 back on its 100 hit points, so
    // cell 7 dies of its own attack in the first tick. Both heroes start with a full gauge of
    // 10000 and could cast at once.
    world.record(1,
                 {{FvField::hp, 100}, {FvField::atk, 1000}, {FvField::speed, 3000}, {FvField::power, 10000}});
    world.record(2,
                 {{FvField::hp, 5000}, {FvField::atk, 300}, {FvField::speed, 2000}, {FvField::power, 10000}});
    world.hero(kHero, 1, {.normal = {{kAttack, 10000}}, .active = 601});
    world.hero(2, 2, {.normal = {{kAttack, 10000}}, .active = 601});
    world.record(
        11, {{FvField::hp, 30000}, {FvField::atk, 400}, {FvField::refelect, 10000}, {FvField::speed, 1500}});
    world.install();
    BattlePlayer player = test::playerWith({kHero, 2});
    player.checkpointRecords[1] = {};
    clsPvEBattle client;
    client.C_init(1, 99, player);
    client.onSpAtk(7);
    client.onTick(100);
    ASSERT_TRUE(client.getEntity(7, {.ignoreDead = true})->isDead());
    // This request comes after the tick at 100, so the cast falls on 200 and is the one press in
    // the claim.
    client.onSpAtk(8);
    client.runToEnd();
    const BattleClaim claim = client.claim();
    ASSERT_EQ(claim.spAtkOpts, (std::vector<SpAtkOpt>{{8, 200}}));
    clsPvEBattle server;
    server.S_init(player, 99, *g_checkpointConfig.find(1));
    EXPECT_TRUE(server.S_Check(claim).passed());
}

} // namespace
