/*
 * Drives the tower through a real login, battle and return to the hub, all in virtual time. A test
 * calls start() first, which puts the tower's state into a save and logs in, then openTower(), and
 * after a fight fightToHub(). Waiting goes through stepUntil(), which alternates network delivery
 * with small time steps. The remaining helpers read results from the widgets, the sound calls and
 * the server's received frames.
 */
#include "FloorFixture.h"

#include "client/PendingRequest.h"
#include "client/scene/battle/Battlescene.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/icon/AwardShow.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/Director.h"
#include "support/loopback/LoopbackClient.h"

#include <algorithm>

#include <floor.pb.h>

namespace test {

namespace {

constexpr InstanceId kLead = 11;

bool atHub() {
    return GetMainScene() == engine::director().runningScene();
}

} // namespace

// The fight request is reached through the class, not a page, so a fight left unanswered is closed
// here before the next test.
void FloorTest::TearDown() {
    clsFloorPage::fightRequest().answered();
    LoopbackPageTest::TearDown();
}

void FloorTest::start(const Tower& tower) {
    loopback::ServerOptions options;
    PlayerInfoMsg& info = addPlayer(options.save);
    info.set_gem(tower.gem);
    info.set_floorlevel(tower.floor);
    info.set_maxfloorlevel(tower.best);
    info.set_resetfloortimes(tower.resetsUsed);
    for (const int threshold : tower.claimed) {
        info.mutable_flooraimawardrecord()->add_items(threshold);
    }
    addLead(options.save, kLead, VAR_LEAD_HERO[0], tower.level);
    // The save is moved into the server, so everything must be filled in before this call.
    ASSERT_NO_FATAL_FAILURE(startServer(std::move(options), [] { return g_User.getLevel().has_value(); }));
}

void FloorTest::openTower() {
    ASSERT_TRUE(bed.tap("kTagMainScene/pnl_root/pnl_world/pnl_sky/btn_zhaixinglou")) << bed.missing();
    bed.advance(1.5);
    ASSERT_NE(view(), nullptr);
}

// Delivers, checks, then advances a quarter second: a 2 second limit gives 8 rounds. The last
// check covers what the final advance changed.
bool FloorTest::stepUntil(const std::function<bool()>& condition, double seconds) {
    for (double passed = 0; passed < seconds; passed += 0.25) {
        (void)deliverUntil(*server, [] { return true; });
        if (condition()) {
            return true;
        }
        bed.advance(0.25);
    }
    return condition();
}

void FloorTest::fightToHub() {
    ASSERT_TRUE(stepUntil([] { return dynamic_cast<clsBattlescene*>(engine::director().runningScene()); }));
    ASSERT_TRUE(stepUntil([this] { return bed.find("kTagResultPage") != nullptr; }, 200));
    // The result page may need more than one tap, so up to four rounds are tried; a wait that runs
    // out just leads to the next.
    for (int round = 0; round < 4 && !atHub(); ++round) {
        bed.advance(1);
        if (bed.find("kTagResultPage") != nullptr) {
            ASSERT_TRUE(bed.tap("kTagResultPage/pnl_root")) << bed.missing();
        }
        stepUntil(atHub, 2);
    }
    ASSERT_TRUE(atHub());
}

bool FloorTest::controlsBack() const {
    const engine::Node* fight = bed.find(at("pnl_zhaixinglou/btn_zhandou"));
    const engine::Node* bar = bed.find("kTagFloorActionPage/pnl_root/pnl_biaoqian");
    return fight != nullptr && bar != nullptr && fight->opacity() == 255 && bar->position().y >= 0;
}

// The count runs over all recorded sounds, so tests compare it before and after an action.
std::size_t FloorTest::awardsShown() const {
    return static_cast<std::size_t>(std::ranges::count_if(bed.audioCalls(), [](const std::string& call) {
        return call.find(kAwardSound) != std::string::npos;
    }));
}

std::vector<int> FloorTest::fightsSent() const {
    std::vector<int> floors;
    for (const std::string& word : requestsSince(*server, 0, [](const loopback::Received& received) {
             const std::optional<floorRequest> body =
                 received.frame.name == "floorRequest" ? received.body<floorRequest>() : std::nullopt;
             // Other requests become an empty string, which the loop drops.
             return body ? std::to_string(body->keeperid()) : std::string();
         })) {
        if (!word.empty()) {
            floors.push_back(std::stoi(word));
        }
    }
    return floors;
}

} // namespace test
