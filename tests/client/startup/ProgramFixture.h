#pragma once

// The program's own start-up, headless against the loopback game server: what `client --server`
// does (the loopback server is the list), init with the test's device and stores, the update
// scene, and the login scene with the notice board of the run's first visit, closed.

#include "LoginFixture.h"
#include "client/config/BuildConfig.h"
#include "client/pages/setting/NoticePage.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/splash/SplashScene.h"
#include "client/startup/Startup.h"
#include "client/utils/game/GameGlobals.h"
#include "platform/bridge/Device.h"
#include "platform/engine/TestTouch.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/errors/ErrorHook.h"

#include <memory>

namespace test {

class ProgramFlowTest : public LoginTest {
protected:
    explicit ProgramFlowTest(loopback::ServerOptions options = {}) : LoginTest(std::move(options)) {}

    // The registrations are the process's once, as in the program.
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

    std::shared_ptr<RecordingWebService> web = std::make_shared<RecordingWebService>();
};

} // namespace test
