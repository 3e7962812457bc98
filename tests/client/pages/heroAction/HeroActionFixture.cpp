/*
 * Logs a prepared player into a loopback server and opens the hero action screen, so that tests
 * can tap it and compare what it sends. start builds the save, enters the game, marks how many
 * frames the server has received and only then shows the screen. sent reports requests from that
 * mark on, so it needs a start before it. start may run again within a test, as it first drops the
 * previous screen, connection and user.
 */
#include "HeroActionFixture.h"

#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/pages/heroAction/EvolvePage.h"
#include "client/pages/heroAction/TrainPage.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "support/loopback/LoopbackClient.h"

#include <stdexcept>

#include <heroinfo.pb.h>

namespace test {

const std::string HeroActionTest::kScreen = "kTagHeroActionPage/pnl_root/";
// Built from kScreen, so it must stay below it: these strings are initialised in the order of
// their definitions.
const std::string HeroActionTest::kTrain = kScreen + "pnl_xinxi/kTagTrainPage/pnl_root/pnl_xiulianxinxi/";

namespace {

// The first partner row that is no lead and has no next rank.
int plainPartner() {
    for (const HeroRow& row : g_heroConfig) {
        if (!isLeadHero(row.id) && row.promoteID == 0) {
            return row.id;
        }
    }
    // ADD_FAILURE doesn't stop the test, so a value still has to be returned; 0 is no row that was
    // found.
    ADD_FAILURE() << "no plain partner row";
    return 0;
}

// Turns a request into one comparable line, such as "practiceHero 12 none" for partner 12 without
// an item. Requests with no case here give just their name.
std::string describe(const loopback::Received& received) {
    const std::string& name = received.frame.name;
    if (name == "practiceHero") {
        const auto r = received.body<practiceHero>();
        return name + " " + std::to_string(r->heroid()) + " " +
               (r->has_itemid() ? std::to_string(r->itemid()) : std::string("none"));
    }
    if (name == "advanceHero") {
        return name + " " + std::to_string(received.body<advanceHero>()->heroid());
    }
    return name;
}

} // namespace

void HeroActionTest::TearDown() {
    // The screen goes while the connection and the server still exist, since destroying it may
    // still use them.
    if (screen_) {
        screen_->destroy();
        screen_.reset();
    }
    g_eventResponse.clear();
    net.reset();
    server.reset();
    UserTest::TearDown();
}

void HeroActionTest::start(const Setup& setup, HeroActionType tab, InstanceId partner) {
    if (screen_) {
        screen_->destroy();
        screen_.reset();
    }
    g_eventResponse.clear();
    net.reset();
    resetUser();

    const int plain = plainPartner();
    loopback::ServerOptions options;
    PlayerInfoMsg& info = options.save.playerinfo.emplace();
    info.set_name("player");
    info.set_guiderecordflags(kTutorialFinished);
    info.set_gold(100000);
    // Id, type, position and level. A typeA of 0 stands for the plain partner type, and position 0
    // keeps kBench out of the team.
    const std::vector<std::tuple<InstanceId, int, int, int>> heroes = {
        {kLead, VAR_LEAD_HERO[0], 1, 30},
        {kA, setup.typeA != 0 ? setup.typeA : plain, 2, setup.levelA},
        {kB, plain, 3, 5},
        {kBench, plain, 0, 7}};
    for (const auto& [id, type, position, level] : heroes) {
        HeroMsg& hero = options.save.heroes.emplace_back();
        hero.set_id(id);
        hero.set_type(type);
        hero.set_postion(position);
        hero.set_level(level);
        hero.set_exp(id == kA ? setup.expA : 0);
    }
    const auto stack = [&](InstanceId id, int type, int count) {
        ItemMsg& item = options.save.items.emplace_back();
        item.set_id(id);
        item.set_type(type);
        item.set_count(count);
    };
    // Without pills the save has no such stack at all, rather than one with a count of 0.
    if (setup.pills > 0) {
        stack(kPills, kCheapPill, setup.pills);
    }
    stack(kMaterial, 5001, 20);
    server = std::make_unique<loopback::GameServer>(std::move(options));
    // Waits for the team of three, the heroes at positions 1 to 3. If entering fails, start
    // returns here and no screen is made.
    ASSERT_NO_FATAL_FAILURE(enterGame(*server, [] { return g_User.team && g_User.team->size() == 3; }));

    // Taken after the login, so its requests don't show up in sent.
    framesBefore_ = server->frames().size();
    const auto found = g_User.heros.find(partner);
    // An unknown partner id opens the screen with a null partner. Otherwise the page gets a
    // pointer into g_User.heros, so the heroes must have arrived by now.
    screen_ =
        std::make_shared<clsHeroActionPage>(tab, found == g_User.heros.end() ? nullptr : &found->second);
    screen_->show();
    bed.advance(1);
    // Tips raised by entering or opening would otherwise be counted as the test's own.
    bed.clearTips();
}

clsTrainPage& HeroActionTest::train() const {
    clsTrainPage* page = screen_->trainPage();
    if (page == nullptr) {
        // Throws because a fatal gtest assertion can't be used in a function that returns a value.
        throw std::logic_error("the training tab was never shown");
    }
    return *page;
}

clsEvolvePage& HeroActionTest::evolve() const {
    clsEvolvePage* page = screen_->evolvePage();
    if (page == nullptr) {
        throw std::logic_error("the evolution tab was never shown");
    }
    return *page;
}

void HeroActionTest::tap(const std::string& path) {
    ASSERT_TRUE(bed.tap(path)) << bed.missing();
    // Past the buttons' debounce.
    bed.advance(0.5);
}

void HeroActionTest::tapTab(const std::string& button) {
    tap(kScreen + "pnl_huoban/" + button);
    bed.advance(0.5);
}

void HeroActionTest::deliverAnswer(const std::string& name) {
    // Runs until the response is no longer pending, so the client has handled the answer and not
    // merely been sent it.
    ASSERT_TRUE(deliverUntil(*server, [&] { return !g_eventResponse.isPending(name); }));
}

std::vector<std::string> HeroActionTest::sent() {
    return requestsSince(*server, framesBefore_, describe);
}

std::vector<TipId> HeroActionTest::tipIds() const {
    std::vector<TipId> ids;
    for (const ShownTip& tip : bed.tips()) {
        ids.push_back(tip.id);
    }
    return ids;
}

} // namespace test
