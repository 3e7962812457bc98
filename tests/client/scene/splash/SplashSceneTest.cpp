/*
 * Drives the splash scene against a local HTTP stub and checks that a resource update ends in one
 * load of the main module, and that a damaged download leaves the installed file alone and is
 * tried again. Further tests cover the wording of the download progress and the version check that
 * can block the login. The stub is polled between frames, so the update moves on only while a test
 * does both. Configuration, channel and updater are global, so each fixture puts back what its
 * tests change.
 */
#include "client/scene/splash/SplashScene.h"

#include "CH/services/RuleServices.h"
#include "client/CoroutineMgr.h"
#include "client/GlobalTick.h"
#include "client/config/BuildConfig.h"
#include "client/scene/splash/CheckUpdateVersion.h"
#include "client/scene/splash/UpdatePass.h"
#include "common/localRepository/LocalRepository.h"
#include "platform/host/core/Crc.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/update/ResourcesUpdate.h"
#include "platform/host/update/VersionFile.h"
#include "support/client/ClientBed.h"
#include "support/http/HttpStub.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Size and checksum come from the bytes given here, not from what the stub serves, so a test can
// declare one content and serve another to produce a damaged download.
std::string versionFile(const std::string& version, const std::string& path, const std::string& bytes) {
    return R"({"Current_Version": ")" + version + R"(", "Resources": {"files": [{"path": ")" + path +
           R"(", "size": )" + std::to_string(bytes.size()) + R"(, "crc32": ")" +
           host::crc32Text(host::calculateCRC(bytes, bytes.size(), 0)) + R"("}]}})";
}

class SplashTest : public test::ClientTest {
protected:
    void SetUp() override {
        setenv("no_proxy", "127.0.0.1", 1);
        startCoroutineTick();
        g_config.remoteConfigUrl = server.url("/version.json");
    }
    void TearDown() override {
        host::resourcesUpdate().reset();
        g_config = buildVariantConfig();
    }
    // Runs the update scene; the main module shows a plain scene.
    void runSplash() {
        auto splash = clsSplashscene::create([this] {
            ++mainModuleLoads;
            engine::ScenePtr next = std::make_shared<engine::Scene>();
            // The plain pointer is taken before the move gives the scene to the director; it
            // serves only for comparing identities later.
            mainScene = next.get();
            engine::director().replaceScene(std::move(next));
        });
        bed.run(splash);
        splash->startUpdate();
    }
    // Frames until the main module loaded (the HTTP stub answers in between).
    void frames(int count) {
        // The count is an upper bound, as the loop ends with the first load. A test that runs the
        // splash again must first set mainModuleLoads back to 0, or no frame would run.
        for (int i = 0; i < count && mainModuleLoads == 0; ++i) {
            server.poll();
            bed.advance(1.0 / 60);
        }
    }
    std::optional<std::string> installed(const std::string& path) const {
        return host::readFile(host::fileUtils().downloadedResourcePath() + path);
    }
    std::string progressText() const { return bed.text("pnl_gengxin/img_ditu/lbt_jindu").value_or(""); }

    test::HttpStub server;
    int mainModuleLoads = 0;
    engine::Scene* mainScene = nullptr;
};

TEST_F(SplashTest, UpdatesTheResourcesThenLoadsTheMainModuleOnce) {
    server.serve("/version.json", versionFile("100012", "res/UI/a.json", "{}"));
    server.serve("/res/UI/a.json", "{}");
    runSplash();
    EXPECT_EQ(progressText(), kTextChecking);
    frames(200000);
    ASSERT_EQ(mainModuleLoads, 1);
    EXPECT_EQ(installed("res/UI/a.json"), "{}");
    EXPECT_EQ(g_localRepository.get("resversion"), Value("100012"));
    bed.advance(0.1);
    EXPECT_EQ(bed.scene(), mainScene);
}

TEST_F(SplashTest, AFailedUpdateKeepsTheOldResourcesAndRetriesUntilItSucceeds) {
    server.serve("/version.json", versionFile("100012", "res/UI/a.json", "{}"));
    server.serve("/res/UI/a.json", "{}");
    runSplash();
    frames(200000);
    ASSERT_EQ(mainModuleLoads, 1);
    bed.advance(0.1);

    // The next version's file arrives damaged: the installed one stays, the scene says so and
    // tries again a second later, for as long as it takes.
    mainModuleLoads = 0;
    // The version file declares the 9 bytes of {"v": 13}, while the stub serves only 7, so neither
    // size nor checksum can match.
    server.serve("/version.json", versionFile("100013", "res/UI/a.json", "{\"v\": 13}"));
    server.serve("/res/UI/a.json", "{\"v\": 1");
    runSplash();
    // Waits on the text, since the main module does not load while the update keeps failing; the
    // bound stops the test from hanging if the text never comes.
    for (int i = 0; i < 200000 && progressText() != "更新发生错误:[5],请检查网络状况"; ++i) {
        server.poll();
        bed.advance(1.0 / 60);
    }
    EXPECT_EQ(progressText(), "更新发生错误:[5],请检查网络状况");
    EXPECT_EQ(installed("res/UI/a.json"), "{}");
    EXPECT_EQ(host::resourcesUpdate().installedVersion(), "100012");
    // Only the bed advances here. The stub is not polled, so the new attempt has no answer yet and
    // the text stays at the checking stage.
    bed.advance(kUpdateRetrySeconds);
    EXPECT_EQ(progressText(), kTextChecking);

    server.serve("/res/UI/a.json", "{\"v\": 13}");
    frames(200000);
    EXPECT_EQ(mainModuleLoads, 1);
    EXPECT_EQ(installed("res/UI/a.json"), "{\"v\": 13}");
}

TEST(UpdateTexts, ShowTheDownloadInItsUnit) {
    // Units step by 1024: 1250000 / 1048576 gives 1.19MB and 2500 / 1024 gives 2.44KB, while 450
    // stays in bytes.
    EXPECT_EQ(downloadProgressText(1250000, 2500000), "正在更新资源:1.19MB/2.38MB");
    EXPECT_EQ(downloadProgressText(2500, 5000), "正在更新资源:2.44KB/4.88KB");
    EXPECT_EQ(downloadProgressText(450, 900), "正在更新资源:450B/900B");
    // At 990 of 1000 the text has already changed to unpacking, before the last byte is in.
    EXPECT_EQ(downloadProgressText(990, 1000), "正在解压资源,请稍后");
}

class ForcedUpdateTest : public test::ClientTest {
protected:
    void TearDown() override {
        g_config = buildVariantConfig();
        g_appChannel.reset();
    }
};

TEST_F(ForcedUpdateTest, OnlyANewerVersionOnTheOwnChannelBlocksTheLogin) {
    g_appChannel = kOwnChannel;
    struct Case {
        std::optional<std::string> newest;
        bool blocks;
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{"2.0.1", false}, Case{"2.0.0", false},
                          Case{"2.0.10", true}, Case{"2.1", true}, Case{"2.0.1.0", false}}) {
        g_config.GongGaoList = c.newest;
        // Tips accumulate over the loop, so they are cleared for the count below to belong to this
        // case.
        bed.clearTips();
        EXPECT_EQ(checkUpdateVersion(), c.blocks) << c.newest.value_or("absent");
        ASSERT_EQ(bed.tips().size(), c.blocks ? 1U : 0U) << c.newest.value_or("absent");
        if (c.blocks) {
            EXPECT_EQ(bed.tips().back().id, kTipNewClientVersion);
            EXPECT_TRUE(bed.tips().back().hasConfirm);
        }
    }
    // 9.0 is higher than the versions that blocked above, so the result here comes from the
    // channel alone.
    g_appChannel = "uc";
    g_config.GongGaoList = "9.0";
    EXPECT_FALSE(checkUpdateVersion());
}

} // namespace
