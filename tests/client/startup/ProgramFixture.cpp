/*
 * Takes a test from init through the splash scene to a login scene free of its notice board,
 * against a server list holding just the loopback server. SetUp must run first, since startProgram
 * relies on that list; TearDown puts the global configuration back.
 */
#include "ProgramFixture.h"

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

namespace test {

void ProgramFlowTest::SetUp() {
    g_config.ServerList = {loopbackEntry()};
    // Empty until modules have been loaded in this process; after that, each new test's bed needs
    // them registered again.
    if (!loadedModules().empty()) {
        bed.registerModules();
    }
}

void ProgramFlowTest::TearDown() {
    endSession();
    host::setErrorHandler({});
    // Tests edit this global, such as its server list, and the next one must not inherit that.
    g_config = buildVariantConfig();
}

void ProgramFlowTest::startProgram() {
    // A new run: its first login scene shows the board.
    isShowNoticePage = true;
    engine::ScenePtr first = init({device, credentials, web});
    ASSERT_NE(dynamic_cast<clsSplashscene*>(first.get()), nullptr);
    bed.run(first);
    ASSERT_TRUE(settle([this] { return running<clsLoginscene>() != nullptr; }));
    EXPECT_EQ(host::installedService<bridge::Device>(), device);
    ASSERT_NO_FATAL_FAILURE(closeNoticeBoard());
}

void ProgramFlowTest::closeNoticeBoard() {
    clsNoticePage* board = nullptr;
    for (const engine::NodePtr& child : runningNode()->children()) {
        // Keeps the first match; later children are passed over.
        board = board != nullptr ? board : dynamic_cast<clsNoticePage*>(child.get());
    }
    ASSERT_NE(board, nullptr) << "the first visit shows the notice board";
    bed.advance(0.5);
    ASSERT_TRUE(engine::tapPath(board, {"pnl_root", "pnl_gonggao", "btn_queding"}).reached);
    // Runs past the closing time, so the board is done closing on return.
    bed.advance(clsNoticePage::kCloseSeconds + 0.1);
}

} // namespace test
