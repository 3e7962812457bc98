// The SDK aggregator's glue on the recording device: its start, its login and logout callbacks,
// the toasts of the user plugin's results, the back key, and the channel login through it.

#include "CH/services/RuleServices.h"
#include "LoginFixture.h"
#include "client/scene/login/AggregatorMgr.h"
#include "client/scene/login/ChannelLogin.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/login/StoredAccount.h"
#include "client/units/Popup.h"
#include "platform/bridge/SdkSettings.h"
#include "platform/engine/Director.h"
#include "platform/engine/Keyboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <login.pb.h>

namespace {

using bridge::AggregatorResult;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The manager is a global that outlives a single test, so it is reset on both sides. The reset in
// TearDown comes before the base class removes the device service.
class AggregatorTest : public test::LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        g_aggregatorMgr.reset();
    }
    void TearDown() override {
        g_aggregatorMgr.reset();
        LoginTest::TearDown();
    }
    // Starts the glue and has the plugin report its start. The bed does not poll the device:
    // each test delivers the plugin's results with poll().
    void started() {
        g_aggregatorMgr.init({});
        // A failed ASSERT in this helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(device->aggregatorResult(AggregatorResult::InitSucceeded, 0));
        device->poll();
        // Polling alone isn't enough: the manager acts on a result at the next frame, so one short
        // step follows before inited() is checked.
        bed.advance(0.02);
        ASSERT_TRUE(g_aggregatorMgr.inited());
        // Drops the recorded start call, so that the tests can list exactly the calls they cause
        // themselves.
        device->clear();
    }
    // Looks only at the direct children of the running scene, and gives an empty list when no
    // scene runs.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        if (engine::Scene* scene = engine::director().runningScene()) {
            for (const engine::NodePtr& child : scene->children()) {
                if (auto* toast = dynamic_cast<clsPopup*>(child.get())) {
                    texts.push_back(toast->label().string());
                }
            }
        }
        return texts;
    }
};

TEST_F(AggregatorTest, ItStartsOnceAndCallsBackAtOnceWhenStarted) {
    showLogin();
    int first = 0;
    int second = 0;
    g_aggregatorMgr.init([&] { ++first; });
    // The second init arrives while the first is still waiting for the plugin's answer, so it must
    // not start the plugin again.
    g_aggregatorMgr.init([&] { ++second; });
    EXPECT_THAT(device->calls(), ElementsAre("startAggregator")) << "started once";
    ASSERT_TRUE(device->aggregatorResult(AggregatorResult::InitSucceeded, 0));
    device->poll();
    bed.advance(0.02);
    // Exactly one of the two waiting callbacks may run; the sum leaves open which one.
    EXPECT_EQ(first + second, 1);
    int third = 0;
    // No poll or frame lies between this call and the check, so the callback has to run inside
    // init itself.
    g_aggregatorMgr.init([&] { ++third; });
    EXPECT_EQ(third, 1) << "at once once started";
    EXPECT_THAT(device->calls(), ElementsAre("startAggregator"));
}

TEST_F(AggregatorTest, EachReportedResultShowsItsToastWithItsCodeAtTheNextFrame) {
    showLogin();
    started();
    // Every result is sent with code 7, which must appear after the text: LoginFailed with 7 shows
    // "登录失败 7".
    const struct {
        AggregatorResult result;
        const char* shown;
    } cases[] = {
        {AggregatorResult::InitFailed, "初始失败 7"},
        {AggregatorResult::LoginNetworkError, "登陆网络错误 7"},
        {AggregatorResult::NoLoginNeeded, "无需登陆 7"},
        {AggregatorResult::LoginFailed, "登录失败 7"},
        {AggregatorResult::LoginCancelled, "登录取消 7"},
        {AggregatorResult::LogoutFailed, "登出失败 7"},
        {AggregatorResult::PlatformEntered, "进入平台中心 7"},
        {AggregatorResult::PlatformLeft, "退出平台中心 7"},
        {AggregatorResult::AntiAddictionQuery, "防沉迷查询 7"},
        {AggregatorResult::RealNameRegistration, "实名认真 7"},
        {AggregatorResult::AccountSwitchFailed, "切换账号失败 7"},
    };
    for (const auto& each : cases) {
        ASSERT_TRUE(device->aggregatorResult(each.result, 7));
        device->poll();
        // Checked between the poll and the frame, which proves that the toast is put off rather
        // than made during delivery.
        EXPECT_THAT(toasts(), Not(Contains(each.shown))) << "not inside the native call";
        bed.advance(0.02);
        EXPECT_THAT(toasts(), Contains(each.shown));
        // Two seconds let the toast go away. The empty check at the end of the test depends on no
        // earlier toast being left.
        bed.advance(2);
    }
    // PagePaused is delivered the same way but must show nothing.
    ASSERT_TRUE(device->aggregatorResult(AggregatorResult::PagePaused, 7));
    device->poll();
    bed.advance(0.02);
    EXPECT_THAT(toasts(), IsEmpty());
}

TEST_F(AggregatorTest, ALogoutOrSwitchOutsideTheGameLeavesTheAccountAndReturnsToLogin) {
    showLogin();
    started();
    int loggedOut = 0;
    // With a logout asked for by the game, the result goes to this callback. The loop below sends
    // results that nobody asked for.
    g_aggregatorMgr.logout([&] { ++loggedOut; });
    ASSERT_TRUE(device->aggregatorResult(AggregatorResult::LogoutSucceeded, 0));
    device->poll();
    bed.advance(0.02);
    EXPECT_EQ(loggedOut, 1) << "the caller's callback instead";

    for (AggregatorResult result : {AggregatorResult::LogoutSucceeded, AggregatorResult::AccountSwitched}) {
        // Each round begins with a freshly started manager, a stored account and the guest flag
        // off, so the changes checked afterwards come from this one result.
        g_aggregatorMgr.reset();
        started();
        storeAccount("tester", "pw");
        setGuestAccount(false);
        // Kept because a login scene is already running: the type check alone would pass even if
        // nothing had been replaced.
        engine::Scene* before = engine::director().runningScene();
        ASSERT_TRUE(device->aggregatorResult(result, 0));
        device->poll();
        bed.advance(0.1);
        EXPECT_TRUE(isGuestAccount());
        EXPECT_EQ(storedAccount().name, "");
        EXPECT_NE(engine::director().runningScene(), before) << "a new login scene";
        EXPECT_TRUE(running<clsLoginscene>());
    }
}

TEST_F(AggregatorTest, TheBackKeyEndsTheApplicationThroughThePluginWhenItCan) {
    showLogin();
    started();
    engine::director().keyboard().keyReleased(engine::Key::Back);
    EXPECT_THAT(device->calls(), ElementsAre("exitApp"));
    device->clear();
    // The last field lists the functions the plugin offers. With "exit" among them the back key
    // calls the plugin, while the first press above ended the application directly.
    device->setAggregator({false, std::nullopt, std::nullopt, "", {"exit"}});
    engine::director().keyboard().keyReleased(engine::Key::Back);
    EXPECT_THAT(device->calls(), ElementsAre("aggregatorCall exit"));
}

TEST_F(AggregatorTest, TheChannelLoginGoesThroughThePluginAndSendsItsIdentity) {
    showLogin();
    // The channel login takes the plugin's path when the application's channel is the aggregator's
    // own, so this is set before thirdpartyLogin.
    g_appChannel = std::string(bridge::sdkSettings().aggregator.channel);
    device->setAggregator({false, "u7", "9", "000009", {"showToolBar"}});
    started();
    thirdpartyLogin();
    // At this point only the plugin has been asked; the request to the server is awaited after the
    // plugin reports success.
    EXPECT_THAT(device->calls(), ElementsAre("aggregatorLogin 1000"));
    ASSERT_TRUE(device->aggregatorResult(AggregatorResult::LoginSucceeded, 0));
    device->poll();
    bool sent = false;
    // The flag remembers a request once seen, because settle evaluates its condition again after
    // the loop, when expect need not find the same request a second time.
    ASSERT_TRUE(settle([&] { return sent = sent || server.expect("loginRequest").has_value(); }))
        << ::testing::PrintToString(device->calls()) << " tips " << bed.tips().size();
    // The plugin "9" shows its bar as the login ends, the channel "000009" at login success.
    EXPECT_THAT(device->calls(), ElementsAre("aggregatorLogin 1000", "aggregatorCall showToolBar 1",
                                             "aggregatorCall showToolBar 1"));
}

TEST_F(AggregatorTest, ALoggedInPluginLogsInAtOnceAndOneWithoutAUserShowsTip104) {
    showLogin();
    g_appChannel = std::string(bridge::sdkSettings().aggregator.channel);
    // The first field marks the plugin as already logged in, so the parameters are available
    // without any login call.
    device->setAggregator({true, "u7", "000023", "", {}});
    started();
    const std::optional<LoginParams> params = channelLoginParams(*g_appChannel, std::nullopt);
    ASSERT_TRUE(params);
    EXPECT_EQ(params->tbUserID, std::string(bridge::sdkSettings().aggregator.userIdPrefix) + "u7");
    EXPECT_EQ(params->tbSessionID, "000023");
    // The source is the plugin id read as a number: "000023" becomes 23, while the session id
    // keeps its zeros.
    EXPECT_EQ(params->nSource, 23);

    // A plugin that is logged in but has no user id yields no parameters, and the player gets tip
    // 104 instead.
    device->setAggregator({true, std::nullopt, "12", "", {}});
    EXPECT_FALSE(channelLoginParams(*g_appChannel, std::nullopt));
    EXPECT_TRUE(tipShown(104));

    int called = 0;
    device->setAggregator({true, std::nullopt, std::nullopt, "", {}});
    // For a plugin already logged in, login runs its callback at once and makes no native login
    // call, even with no user id to offer.
    g_aggregatorMgr.login([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_THAT(device->calls(), Not(Contains("aggregatorLogin 1000")));
}

} // namespace
