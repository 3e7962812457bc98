/*
 * Runs the program's start-up with recording services in place of the real ones and checks what it
 * installs and shows. init takes the device, the credential store and the web service, and returns
 * the first scene without running it. Once the bed runs that scene, the update pass ends, the
 * modules register in a fixed order and the login scene takes over. On the aggregator's channel
 * that step waits for the aggregator's own result. Errors are followed from the hook to the log
 * file in the writable folder.
 */
#include "client/startup/Startup.h"

#include "CH/services/RuleServices.h"
#include "LoginFixture.h"
#include "client/CoroutineMgr.h"
#include "client/config/BuildConfig.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/scene/login/AggregatorMgr.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/splash/SplashScene.h"
#include "client/startup/ErrorHandler.h"
#include "client/utils/tips/TipPresenter.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/define/IsClient.h"
#include "common/logic/define/Tags.h"
#include "platform/bridge/ProcessCredentialStore.h"
#include "platform/bridge/SdkSettings.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/errors/ErrorHook.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/resources/ResourceDict.h"
#include "support/bridge/RecordingDevice.h"
#include "support/client/ClientBed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// init installs its services and error handler process-wide, so TearDown takes each of them out
// again.
class StartupTest : public test::ClientTest {
protected:
    void TearDown() override {
        host::setErrorHandler({});
        g_config = buildVariantConfig();
        host::installService<bridge::Device>(nullptr);
        host::installService<bridge::CredentialStore>(nullptr);
        // Cleared while `web` is still alive: the fixture's members are destroyed only after
        // TearDown has run.
        setWebService(nullptr);
    }
    // A log that does not exist yet reads as empty text, so a test that logged nothing fails on
    // the comparison and not on the read.
    std::string errorLog() const { return host::readFile(bed.writable() / "error.txt").value_or(""); }

    // The fixture keeps its own share of each service, so a test can compare what is installed
    // with what it passed in, and read the recorded calls afterwards.
    std::shared_ptr<test::RecordingDevice> device = std::make_shared<test::RecordingDevice>();
    std::shared_ptr<bridge::ProcessCredentialStore> credentials =
        std::make_shared<bridge::ProcessCredentialStore>();
    std::shared_ptr<test::RecordingWebService> web = std::make_shared<test::RecordingWebService>();
};

TEST_F(StartupTest, TheErrorHandlerPrintsAndAppendsToErrorTxt) {
    G_TRACKBACK("first");
    G_TRACKBACK("second");
    const std::string rule(40, '-');
    // Each entry has a line of 40 dashes above and below it, so two such lines meet between the
    // entries. The first entry must still be there after the second, which shows that the file is
    // appended to.
    EXPECT_EQ(errorLog(), rule + "\nERROR: first\n" + rule + "\n" + rule + "\nERROR: second\n" + rule + "\n");
}

TEST_F(StartupTest, StartsWithTheUpdateSceneThenRegistersEveryModuleInOrderAndShowsTheLoginScene) {
    g_isClient = true;
    g_localRepository = clsLocalRepository(bed.writable());
    // Stored before init and different from the default for sound effects checked below, so a
    // start-up that overwrote existing settings would be noticed.
    g_localRepository.set("isPlayBGM", false);
    // Module loading lasts for the whole process, so the list is not empty when an earlier test
    // has already loaded them.
    if (!loadedModules().empty()) {
        bed.registerModules();
    }

    engine::ScenePtr first = init({device, credentials, web});
    EXPECT_EQ(host::installedService<bridge::Device>(), device);
    EXPECT_EQ(host::installedService<bridge::CredentialStore>(), credentials);
    EXPECT_EQ(webService(), web.get());
    ASSERT_NE(dynamic_cast<clsSplashscene*>(first.get()), nullptr);
    // The asynchronous-loading switch is on from the start and stays on past layout loads.
    EXPECT_TRUE(host::resourceDict().isEnableAsyn());
    // The store defaults fill only what is absent.
    EXPECT_EQ(g_localRepository.get("resversion"), Value(100000));
    EXPECT_EQ(g_localRepository.get("isPlayBGM"), Value(false));
    EXPECT_EQ(g_localRepository.get("isPlaySoundEfc"), Value(true));
    // The error hook reaches the handler, which logs to the writable folder.
    host::reportError("boom");
    EXPECT_THAT(errorLog(), ::testing::HasSubstr("ERROR: boom"));

    // This build names no version file: the update pass finds the resources current.
    bed.run(first);
    bed.advance(0.1);
    // The whole list is pinned, so a module added, dropped or moved must be changed here as well.
    // The comparison with loadedModules() then shows that loading followed the registration table
    // from first to last.
    std::vector<std::string> order;
    for (const ModuleRegistration& registration : moduleRegistrations()) {
        order.emplace_back(registration.module);
    }
    EXPECT_THAT(order,
                ElementsAre("units/OverlayTipPresenter", "user", "utils/icon", "packetHandler/otherHandler",
                            "packetHandler/loginHandler", "packetHandler/battleHandler", "utils/guide",
                            "pages/setting", "pages/hero", "pages/chat", "pages/recruit", "pages/heroAction",
                            "pages/heroAction/rebirth", "pages/inventory", "pages/forge", "pages/heroInfo",
                            "pages/equipInfo", "pages/wash", "pages/award", "pages/task", "pages/rank",
                            "pages/activity", "pages/activity/danMake", "pages/activity/wealth",
                            "pages/crazyDrop", "pages/activityGames", "pages/explore", "pages/turntable",
                            "pages/activityTrials", "pages/bossBattle", "pages/store", "pages/clan/home",
                            "pages/rodeo", "pages/rodeo/arena", "pages/campaign/worldMap", "pages/loot",
                            "pages/mine", "pages/selectRival", "pages/campaign/pvpReport", "pages/floor",
                            "pages/clan/members", "pages/clan/entry", "pages/clan/boss",
                            "utils/guide/script"));
    EXPECT_EQ(loadedModules(), order);
    // A sample of packet handlers, to show that the registrations really ran and did not merely
    // leave their names in the list.
    EXPECT_TRUE(handlerT.find("asynInfo") != nullptr);
    EXPECT_TRUE(handlerT.find("heartbeat") != nullptr);
    EXPECT_TRUE(handlerT.find("loginResponse") != nullptr);
    EXPECT_TRUE(handlerT.find("heroFormationResponse") != nullptr);
    EXPECT_NE(dynamic_cast<clsLoginscene*>(bed.scene()), nullptr);
    EXPECT_TRUE(host::resourceDict().isEnableAsyn());
    // Without a version file the login scene keeps the stored resource version.
    EXPECT_EQ(g_localRepository.get("resversion"), Value(100000));
    // The login scene sent the error log to the installed web service.
    EXPECT_THAT(web->paths, ElementsAre("/errorLog"));
    // The gem-shortage dialog's charge button reaches the VIP page.
    tipPresenter()->openRechargePage();
    // The page is looked for only after the bed has stepped on, not straight after the call.
    bed.advance(0.5);
    EXPECT_THAT(bed.pageTags(), ::testing::Contains(kTagRechargePage));
}

TEST_F(StartupTest, OnTheAggregatorsChannelTheUpdateWaitsForTheAggregatorToStart) {
    // The aggregator's state is global and could carry a finished start over from another test,
    // which would let the update through at once.
    g_aggregatorMgr.reset();
    g_localRepository = clsLocalRepository(bed.writable());
    // The channel must be set before init, which already asks the device to start the aggregator.
    device->setChannel(std::string(bridge::sdkSettings().aggregator.channel));
    engine::ScenePtr first = init({device, credentials, web});
    EXPECT_THAT(device->calls(), ::testing::Contains("startAggregator"));
    bed.run(first);
    // Five times the 0.1 seconds that bring the login scene in the test above, so still being on
    // the splash scene means waiting, not slowness.
    bed.advance(0.5);
    EXPECT_NE(dynamic_cast<clsSplashscene*>(bed.scene()), nullptr) << "no update before the start";
    // The result is delivered by hand, and it alone separates the two scene checks.
    ASSERT_TRUE(device->aggregatorResult(bridge::AggregatorResult::InitSucceeded, 0));
    bed.advance(0.1);
    EXPECT_NE(dynamic_cast<clsLoginscene*>(bed.scene()), nullptr);
    // TearDown does not touch these two globals, so the test resets them itself; otherwise later
    // tests would start on this channel.
    g_aggregatorMgr.reset();
    g_appChannel.reset();
}

} // namespace
