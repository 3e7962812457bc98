/*
 * Runs the wash tests against an in-process server with fixed random draws. start() builds a save,
 * lets the test change it, logs in and notes how many frames the server has seen. Taps then send
 * requests, deliver() pumps until the named answer is no longer awaited, and sent() lists the
 * requests after that mark. start() has to come before the other helpers, and it can be called
 * again within one test for a new record.
 */
#include "WashFixture.h"

#include "CH/services/RuleServices.h"
#include "LoopbackPageFixture.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Tags.h"
#include "support/loopback/LoopbackClient.h"

#include <heroinfo.pb.h>

namespace test {

const std::string WashTest::kWash = "kTagLeadWashPage/pnl_root/pnl_jiemian/";

namespace {

constexpr InstanceId kLead = 11;
constexpr InstanceId kStones = 900;
constexpr int kWashStone = 5002;
// Turns a received request into the line the tests compare. Requests without a branch here appear
// by name alone, so their fields go unchecked.
std::string describe(const loopback::Received& received) {
    const std::string& name = received.frame.name;
    if (name == "washLeadRequest") {
        const auto r = received.body<washLeadRequest>();
        return name + " isTen=" + std::to_string(r->isten()) +
               " isAdvancedWash=" + std::to_string(r->isadvancedwash());
    }
    if (name == "saveWashLeadRequest") {
        return name + " isSave=" + std::to_string(received.body<saveWashLeadRequest>()->issave());
    }
    if (name == "updateMatrixRequest") {
        return name + " matrixID=" + std::to_string(received.body<updateMatrixRequest>()->matrixid());
    }
    return name;
}

} // namespace

void WashTest::SetUp() {
    UserTest::SetUp();
    // Every wash step draws its highest offset: each roll gains.
    setRuleRandomSource([](int, int hi) { return hi; });
}

void WashTest::TearDown() {
    // The random source is global to the rules, so it is reset to keep later tests from drawing
    // fixed values.
    setRuleRandomSource({});
    g_eventResponse.clear();
    net.reset();
    server.reset();
    UserTest::TearDown();
}

void WashTest::setRecord(std::optional<HpAtkDefMsg>& record, Stats stats) {
    // Replaces a record already present instead of merging into it.
    HpAtkDefMsg& held = record.emplace();
    held.set_hp(stats.hp);
    held.set_atk(stats.atk);
    held.set_def(stats.def);
}

void WashTest::start(int leadType, const std::function<void(loopback::PlayerSave&)>& fill) {
    // Awaited answers and the connection of an earlier start() are dropped before the user is
    // reset, so nothing from that session counts in the new one.
    g_eventResponse.clear();
    net.reset();
    resetUser();
    loopback::ServerOptions options;
    PlayerInfoMsg& info = addPlayer(options.save);
    info.set_gold(kGoldHeld);
    info.set_gem(kGoldHeld);
    info.set_rock(kRockHeld);
    addLead(options.save, kLead, leadType, 30);
    ItemMsg& stones = options.save.items.emplace_back();
    stones.set_id(kStones);
    stones.set_type(kWashStone);
    stones.set_count(kStonesHeld);
    // Runs after the defaults, so the test can override them, and before the save is moved into
    // the server.
    if (fill) {
        fill(options.save);
    }
    server = std::make_unique<loopback::GameServer>(std::move(options));
    // Waits for the stones as well as the player info, since login data can be complete in one
    // part and not yet in the other.
    ASSERT_NO_FATAL_FAILURE(enterGame(
        *server, [] { return g_User.getInfo() != nullptr && g_User.getItemCount(kWashStone) > 0; }));
    // Taken after login, so sent() leaves out the login's own requests.
    framesBefore_ = server->frames().size();
    bed.clearTips();
}

void WashTest::openWash() {
    ASSERT_TRUE(openLeadWash());
    bed.advance(1);
    ASSERT_NE(bed.find("kTagLeadWashPage"), nullptr);
}

void WashTest::tap(const std::string& path) {
    ASSERT_TRUE(bed.tap(path)) << bed.missing();
    bed.advance(0.5);
}

void WashTest::deliver(const std::string& answer) {
    ASSERT_TRUE(deliverUntil(*server, [&] { return !g_eventResponse.isPending(answer); }));
    bed.advance(0.1);
}

void WashTest::confirmTip() {
    ASSERT_TRUE(bed.confirmLastTip());
}

std::vector<TipId> WashTest::tipIds() const {
    std::vector<TipId> ids;
    for (const ShownTip& tip : bed.tips()) {
        ids.push_back(tip.id);
    }
    return ids;
}

std::vector<std::string> WashTest::sent() {
    return requestsSince(*server, framesBefore_, describe);
}

} // namespace test
