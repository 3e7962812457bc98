#include "support/battle/BattleFixture.h"

#include "client/GlobalTick.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/scene/TransitionScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/response/EventResponse.h"
#include "platform/engine/Director.h"
#include "platform/host/core/InstalledService.h"
#include "support/loopback/LoopbackClient.h"

#include <battle.pb.h>

namespace test {

namespace {

// Runs while the server member is being initialised, so the save is adjusted before the server
// exists. An empty function, which the default constructor passes as nullptr, keeps the sample
// save as it is.
loopback::ServerOptions sampleServer(const std::function<void(loopback::PlayerSave&)>& adjustSave) {
    loopback::ServerOptions options = sampleServerOptions();
    if (adjustSave) {
        adjustSave(options.save);
    }
    // Its bytes keep the connection under the client's idle limit through a long battle.
    options.heartbeatInterval = loopback::GameServer::kDefaultHeartbeatInterval;
    return options;
}

// The hub under every battle: a scene with the cover.
class HubStandIn : public clsTransitionScene {};

} // namespace

BattleTest::BattleTest() : BattleTest(nullptr) {}

BattleTest::BattleTest(const std::function<void(loopback::PlayerSave&)>& adjustSave)
    : server(sampleServer(adjustSave)) {}

void BattleTest::SetUp() {
    host::installService<bridge::Device>(device);
    bed.startProgram();
    resetUser();
    auto standIn = std::make_shared<HubStandIn>();
    bed.run(standIn);
    clsTransitionScene::clearPendingHint();
    startCoroutineTick();
    startConnectionTick();
    ASSERT_TRUE(connectToLoopback(server));
    ASSERT_TRUE(loginToLoopback(server, "tester"));
    // The program's login puts its own scene in place under the cover; a battle starts only once
    // that change is over.
    ASSERT_TRUE(settle([] { return g_User.team.has_value(); }));
    // The program's login puts its own scene in place under the cover.
    ASSERT_TRUE(
        stepUntil([standIn = standIn.get()] { return engine::director().runningScene() != standIn; }));
    // The new scene may already be running while its cover still moves, so this wait comes after
    // the scene comparison.
    ASSERT_TRUE(stepUntilSceneSettles());
    g_isLogined = true;
}

void BattleTest::TearDown() {
    g_eventResponse.clear();
    net.reset();
    g_isLogined = false;
    g_User.battle.reset();
}

bool BattleTest::stepUntilSceneSettles() {
    return stepUntil([] {
        const engine::Director& director = engine::director();
        // The cast gives null for a scene without a cover, and also when no scene runs; both count
        // as settled once no switch is pending.
        const auto* running = dynamic_cast<const clsTransitionScene*>(director.runningScene());
        return !director.hasPendingSwitch() && (running == nullptr || !running->isTransitioning());
    });
}

bool BattleTest::settle(const std::function<bool()>& condition) {
    return deliverUntil(server, condition);
}

void BattleTest::step(double seconds) {
    // Runs whole frames, rounding a part of a frame up: 0.04 s gives three, at t = 0, 0.0167 and
    // 0.0333. The server is pumped after each client frame without waiting.
    for (double t = 0; t < seconds; t += ClientBed::kFrameSeconds) {
        bed.advance(ClientBed::kFrameSeconds);
        server.pump(std::chrono::milliseconds(0));
    }
}

bool BattleTest::stepUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before each frame, so one that already holds costs no time.
    for (double t = 0; t < seconds && !condition(); t += ClientBed::kFrameSeconds) {
        step(ClientBed::kFrameSeconds);
    }
    return condition();
}

void BattleTest::requestBattle(int checkpoint) {
    battleRequest request;
    request.set_checkpoint(checkpoint);
    sendMsg("battleRequest", request, "battleResponse");
    // A failed assertion returns from this helper only; the calling test goes on unless it checks
    // for the failure itself.
    ASSERT_TRUE(settle([] { return !g_eventResponse.isPending("battleResponse"); }));
}

std::vector<int> BattleTest::tipIds() const {
    std::vector<int> ids;
    for (const ShownTip& tip : bed.tips()) {
        ids.push_back(tip.id);
    }
    return ids;
}

clsDialoguePage* BattleTest::line() const {
    // Needs a running scene. The first dialogue page in child order is returned.
    for (const engine::NodePtr& child : engine::director().runningScene()->children()) {
        if (auto* page = dynamic_cast<clsDialoguePage*>(child.get())) {
            return page;
        }
    }
    return nullptr;
}

int BattleTest::tapLine() {
    constexpr int kLineTag = 777;
    clsDialoguePage* page = line();
    if (page == nullptr) {
        return 0;
    }
    // The id is read before the tap, since the tap may take the page away.
    const int id = page->dialogueInfo().id;
    // The tag gives the page a name that the bed's path lookup can find, as the first step of the
    // path below.
    page->setTag(kLineTag);
    EXPECT_TRUE(bed.tap("777/pnl_root/pnl_bg"));
    step(0.05);
    return id;
}

} // namespace test
