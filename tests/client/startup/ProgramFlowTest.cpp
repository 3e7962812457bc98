// The program's own path, headless against the loopback game server: init, the update scene
// (no version file: the resources are current), the login scene the registrations made with
// the notice board of the run's first visit, closed, and on from there as a player would tap: an existing
// player reaches the hub with the record filled, a new account creates a role and watches the story up to the
// prologue, a refusal leaves a login scene that works.

#include "LoginFixture.h"
#include "client/config/BuildConfig.h"
#include "client/packetHandler/loginHandler/LoginHandler.h"
#include "client/pages/setting/NoticePage.h"
#include "client/scene/battle/BattlesceneProlog.h"
#include "client/scene/createrole/CreateroleScene.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/main/MainScene.h"
#include "client/scene/splash/SplashScene.h"
#include "client/scene/story/StoryScene.h"
#include "client/startup/Startup.h"
#include "client/user/ClientUser.h"
#include "client/utils/game/GameGlobals.h"
#include "platform/bridge/Device.h"
#include "platform/engine/TestTouch.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/errors/ErrorHook.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/SaveFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <login.pb.h>

namespace {

using ::testing::Pair;
using ::testing::UnorderedElementsAre;

class ProgramFlowTest : public test::LoginTest {
protected:
    explicit ProgramFlowTest(loopback::ServerOptions options = {}) : LoginTest(std::move(options)) {}

    // What `client --server` does: the loopback server is the list. The registrations are
    // the process's once, as in the program.
    void SetUp() override {
        g_config.ServerList = {loopbackEntry()};
        if (!loadedModules().empty()) {
            bed.registerModules();
        }
    }
    void TearDown() override {
        endSession();
        host::setErrorHandler({});
        g_config = buildVariantConfig();
    }

    void startProgram() {
        // A new run: its first login scene shows the board.
        isShowNoticePage = true;
        engine::ScenePtr first = init({device, credentials, web});
        ASSERT_NE(dynamic_cast<clsSplashscene*>(first.get()), nullptr);
        bed.run(first);
        ASSERT_TRUE(settle([this] { return running<clsLoginscene>() != nullptr; }));
        EXPECT_EQ(host::installedService<bridge::Device>(), device);
        ASSERT_NO_FATAL_FAILURE(closeNoticeBoard());
    }

    void closeNoticeBoard() {
        clsNoticePage* board = nullptr;
        for (const engine::NodePtr& child : runningNode()->children()) {
            board = board != nullptr ? board : dynamic_cast<clsNoticePage*>(child.get());
        }
        ASSERT_NE(board, nullptr) << "the first visit shows the notice board";
        bed.advance(0.5);
        ASSERT_TRUE(engine::tapPath(board, {"pnl_root", "pnl_gonggao", "btn_queding"}).reached);
        bed.advance(clsNoticePage::kCloseSeconds + 0.1);
    }

    std::shared_ptr<test::RecordingWebService> web = std::make_shared<test::RecordingWebService>();
};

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

} // namespace
