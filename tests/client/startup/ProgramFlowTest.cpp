// The program's own path, headless against the loopback game server: init, the update scene
// (no version file: the resources are current), the login scene the registrations made with
// the notice board of the run's first visit, closed, and on from there as a player would tap: an existing
// player reaches the hub with the record filled, a new account creates a role and watches the story up to the
// prologue, a refusal leaves a login scene that works.

#include "ProgramFixture.h"
#include "client/config/BuildConfig.h"
#include "client/packetHandler/loginHandler/LoginHandler.h"
#include "client/pages/hero/HeroPage.h"
#include "client/pages/heroAction/HeroActionPage.h"
#include "client/pages/setting/NoticePage.h"
#include "client/scene/battle/BattlesceneProlog.h"
#include "client/scene/createrole/CreateroleScene.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/login/LoginWork.h"
#include "client/scene/main/MainScene.h"
#include "client/scene/splash/CheckUpdateVersion.h"
#include "client/scene/splash/SplashScene.h"
#include "client/scene/story/StoryScene.h"
#include "client/startup/Startup.h"
#include "client/units/Alert.h"
#include "client/user/ClientUser.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/define/Constants.h"
#include "platform/bridge/Device.h"
#include "platform/engine/TestTouch.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/errors/ErrorHook.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/faultProxy/FaultProxy.h"
#include "tools/gameServer/SaveFile.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <heroinfo.pb.h>
#include <login.pb.h>

namespace {

using ::testing::Pair;
using ::testing::UnorderedElementsAre;

using test::ProgramFlowTest;

loopback::ServerOptions sampleServer() {
    loopback::ServerOptions options = test::sampleServerOptions();
    return options;
}

class ExistingPlayerProgramTest : public ProgramFlowTest {
protected:
    ExistingPlayerProgramTest() : ProgramFlowTest(sampleServer()) {}
};

TEST_F(ExistingPlayerProgramTest, LogsInAndReachesTheHubWithTheRecordOfTheSave) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(loginWithAccount("tester", "pw-7f3k2"));
    ASSERT_TRUE(settle([this] { return running<clsMainScene>() != nullptr; }, 5));

    EXPECT_EQ(GetMainScene(), running<clsMainScene>());
    EXPECT_EQ(server.expect("loginRequest")->body<loginRequest>()->version(), g_config.internalVersion);
    EXPECT_EQ(g_User.name, "青云试剑");
    EXPECT_EQ(g_User.serverid, loopbackEntry().ServerID);
    EXPECT_EQ(g_User.gold, 12000);
    ASSERT_TRUE(g_User.team);
    std::map<int, int> lineUp;
    for (const auto& [position, hero] : *g_User.team) {
        lineUp[position] = hero->type;
    }
    EXPECT_THAT(lineUp, UnorderedElementsAre(Pair(5, 50000), Pair(2, 10100)));
}

// A server entry that names its host logs in as a numeric one does.
TEST_F(ExistingPlayerProgramTest, AServerNamedByItsHostLogsIn) {
    ServerInfo named = loopbackEntry();
    named.ServerAddress = "localhost";
    g_config.ServerList = {named};
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(loginWithAccount("tester", "pw-7f3k2"));
    ASSERT_TRUE(settle([this] { return running<clsMainScene>() != nullptr; }, 5));
    EXPECT_TRUE(log.contains("game connection localhost:" + named.ServerPort + ": connected"));
}

// A cut between the login answer and the player's record: the connection tick resumes the
// session, which does not send the record again, so the client logs in afresh.
TEST_F(ExistingPlayerProgramTest, ACutBeforeThePlayersRecordEndsInAFreshLogin) {
    faultProxy::Fault reset;
    reset.kind = faultProxy::FaultKind::reset;
    reset.direction = faultProxy::Direction::toClient;
    reset.atFrame = 2; // after the login answer
    const faultProxy::FaultPlan cut{1, {reset}};
    faultProxy::FaultProxy proxy(
        "127.0.0.1", static_cast<std::uint16_t>(server.port()),
        [cut](std::size_t session) { return session == 0 ? cut : faultProxy::FaultPlan{}; });
    ServerInfo entry = loopbackEntry();
    entry.ServerPort = std::to_string(proxy.port());
    g_config.ServerList = {entry};
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(loginWithAccount("tester", "pw-7f3k2"));
    for (double t = 0; t < 15 && running<clsMainScene>() == nullptr; t += 0.05) {
        bed.advance(0.05);
        server.pump(std::chrono::milliseconds(0));
        proxy.pump(std::chrono::milliseconds(1));
    }
    ASSERT_NE(running<clsMainScene>(), nullptr) << "the hub after the fresh login";
    EXPECT_EQ(proxy.session(0).end, faultProxy::SessionEnd::resetByProxy);
    EXPECT_EQ(server.resumed(), 1);
    EXPECT_EQ(server.applied("loginRequest"), 2);
    EXPECT_TRUE(log.contains("login: the resumed session brought no player record, logging in again"));
    EXPECT_EQ(g_User.name, "青云试剑");
}

// The sample save with its lead at a level that opens every tab of the partner and the
// cultivation screens.
loopback::ServerOptions seasonedServer() {
    loopback::ServerOptions options = sampleServer();
    for (HeroMsg& hero : options.save.heroes) {
        if (isLeadHero(hero.type())) {
            hero.set_level(40);
        }
    }
    return options;
}

class SeasonedPlayerProgramTest : public ProgramFlowTest {
protected:
    SeasonedPlayerProgramTest() : ProgramFlowTest(seasonedServer()) {}

    // Taps the button and lets the page it opens settle.
    void tapAndSettle(const std::string& path) {
        bed.advance(0.3);
        ASSERT_TRUE(bed.tap(path)) << bed.missing();
        bed.advance(1);
    }
};

// Every picture the session shows is in the resource folder (the engine logs each one it
// cannot find): the login scene with its board, the hub, every tab of the partner screen and
// of the cultivation screen.
TEST_F(SeasonedPlayerProgramTest,
       TheLoginTheHubAndEveryTabOfThePartnerAndCultivationScreensFindTheirPictures) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(loginWithAccount("tester", "pw-7f3k2"));
    ASSERT_TRUE(settle([this] { return running<clsMainScene>() != nullptr; }, 5));
    bed.advance(1);

    const std::string world = "pnl_root/pnl_world/pnl_orgin/img_world/";
    const struct {
        std::string entry;
        std::string screen;
        std::vector<std::pair<std::string, int>> tabs;
    } screens[] = {
        {world + "btn_zhenrong",
         "kTagHeroPage",
         {{"btn_buzhen", kHeroSubPageLineup},
          {"btn_zhaomu", kHeroSubPageRecruit},
          {"btn_fazhen", kHeroSubPageMatrix},
          {"btn_zhenrong", kHeroSubPageTeam}}},
        {world + "btn_jiaopai",
         "kTagHeroActionPage",
         {{"btn_jinjie", kHeroActionEvolve},
          {"btn_lianhua", kHeroActionRefine},
          {"btn_chongsheng", kHeroActionRebirth},
          {"btn_xiulian", kHeroActionTrain}}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.screen);
        ASSERT_NO_FATAL_FAILURE(tapAndSettle(screen.entry));
        auto* shell = dynamic_cast<clsTabShell*>(bed.find(screen.screen));
        ASSERT_NE(shell, nullptr);
        for (const auto& [button, tab] : screen.tabs) {
            ASSERT_NO_FATAL_FAILURE(tapAndSettle(screen.screen + "/pnl_root/pnl_huoban/" + button));
            EXPECT_EQ(shell->currentTab(), tab) << button;
        }
        ASSERT_NO_FATAL_FAILURE(tapAndSettle(screen.screen + "/pnl_root/pnl_huoban/btn_zhuye"));
        EXPECT_EQ(bed.find(screen.screen), nullptr);
    }
    EXPECT_EQ(log.missingPictures(), std::vector<std::string>{});
}

TEST_F(ProgramFlowTest, ANewAccountCreatesARoleAndWatchesTheStoryUpToThePrologue) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(enterAsGuest());
    ASSERT_TRUE(settle([this] { return running<clsCreaterolescene>() != nullptr; }, 5));
    ASSERT_TRUE(startWithTheChosenRole());
    ASSERT_TRUE(settle([this] { return running<clsStoryScene>() != nullptr; }, 5));
    EXPECT_TRUE(server.save().playerinfo);
    EXPECT_TRUE(settle([this] { return running<clsBattlesceneProlog>() != nullptr; }, 15));
    EXPECT_NE(GetMainScene(), nullptr) << "the hub waits under the prologue";
}

TEST_F(ProgramFlowTest, ARefusalReturnsToALoginSceneThatLogsInAfterwards) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(refuseGuestLogin(1014));
    expectUsableLoginScene();
    EXPECT_TRUE(tipShown(1014));
    ASSERT_TRUE(enterAsGuest());
    EXPECT_TRUE(settle([this] { return running<clsCreaterolescene>() != nullptr; }, 5));
}

// A version file naming a newer client on the game's own channel: every login button shows
// the forced update, whose confirm opens the download page, and logs nothing in.
TEST_F(ProgramFlowTest, AnOutOfDateClientOnTheOwnChannelIsStoppedByEveryLoginButton) {
    device->setChannel(kOwnChannel);
    g_config.GongGaoList = "9.0.0";
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto confirmForcedUpdate = [this] {
        const std::shared_ptr<clsAlert> alert = g_curAlert.lock();
        ASSERT_TRUE(alert) << "tip 200004 asks";
        bed.advance(0.3);
        // One button (the confirm) stands in the middle.
        ui::Button& confirm = alert->middleButton().isVisible() ? alert->middleButton() : alert->leftButton();
        ASSERT_TRUE(engine::tapNode(confirm).reached);
        bed.advance(0.3);
    };
    ASSERT_TRUE(enterAsGuest());
    ASSERT_NO_FATAL_FAILURE(confirmForcedUpdate());
    ASSERT_NO_FATAL_FAILURE(loginWithAccount("tester", "pw"));
    ASSERT_NO_FATAL_FAILURE(confirmForcedUpdate());
    ASSERT_TRUE(bed.tap("pnl_dialog/pnl_tanchuang/btn_guest"));
    ASSERT_NO_FATAL_FAILURE(confirmForcedUpdate());
    settle([] { return false; }, 1);
    EXPECT_EQ(std::count(device->calls().begin(), device->calls().end(),
                         std::string("openDownloadPage ") + kOwnDownloadAddress),
              3);
    EXPECT_FALSE(isLoginRunning());
    EXPECT_EQ(server.applied("loginRequest"), 0);

    g_config.GongGaoList = g_config.AppVersion;
    ASSERT_TRUE(bed.tap("pnl_dialog/pnl_tanchuang/btn_guest"));
    EXPECT_TRUE(settle([this] { return server.applied("loginRequest") == 1; }));
}

} // namespace
