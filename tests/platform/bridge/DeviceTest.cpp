/*
 * Checks the bridge between the game and its device services: the queue that holds answers, the
 * desktop device that stands in where there is no SDK, and the recording device that other tests
 * can steer. A request with a callback does not answer on the spot; the answer is queued and runs
 * when poll is called, so the tests look once before and once after it. The desktop device answers
 * without a user identity and logs what it was asked, while the recording device waits until the
 * test supplies an answer.
 */
#include "platform/bridge/DesktopDevice.h"
#include "support/LogCapture.h"
#include "support/bridge/RecordingDevice.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using bridge::ChannelSdk;

// A poll runs the callbacks that were queued when it began and returns their number. The one
// posted from inside the first waits for the second poll, so a callback that posts itself again
// cannot keep a poll from ending.
TEST(CallbackQueue, RunsOnlyInsidePollAndKeepsLatePostsForTheNextPoll) {
    bridge::CallbackQueue queue;
    std::vector<std::string> ran;
    queue.post([&] {
        ran.push_back("first");
        queue.post([&] { ran.push_back("posted while polling"); });
    });
    queue.post([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());

    EXPECT_EQ(queue.poll(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.poll(), 1u);
    EXPECT_EQ(ran.back(), "posted while polling");
    EXPECT_EQ(queue.poll(), 0u);
}

TEST(DesktopDevice, ReportsTheChannelOfItsSettingAndNoneForAnEmptyOne) {
    EXPECT_EQ(bridge::DesktopDevice("").appChannel(), std::nullopt);
    EXPECT_EQ(bridge::DesktopDevice("uc").appChannel(), "uc");
}

TEST(DesktopDevice, AnswersSdkCallsAtTheNextPollWithNoIdentity) {
    test::LogCapture log;
    bridge::DesktopDevice device("tb");
    // The starting values differ from the expected answers: an empty optional shows that nothing
    // was called yet, and "unset" that the nullopt below really came from the callback.
    std::optional<bool> initialised;
    bool loginAnswered = false;
    std::optional<std::string> handedOver = "unset";
    device.initSdk(ChannelSdk::Uc, {.initialised = [&](bool ok) { initialised = ok; }, .loggedOut = {}});
    device.initSdk(ChannelSdk::Xy, {}); // an SDK that does not answer its initialisation
    device.loginSdk(ChannelSdk::Tb, [&](std::optional<std::string> id) {
        loginAnswered = true;
        handedOver = id;
    });
    EXPECT_FALSE(initialised.has_value());
    EXPECT_FALSE(loginAnswered);

    // Two answers for three requests: the uc initialisation and the tb login. The xy request has
    // no handler, so it queues nothing.
    EXPECT_EQ(device.poll(), 2u);
    EXPECT_EQ(initialised, true);
    EXPECT_TRUE(loginAnswered);
    EXPECT_EQ(handedOver, std::nullopt);
    EXPECT_EQ(device.sdkUserId(ChannelSdk::Tb), std::nullopt);
    EXPECT_EQ(device.sdkSessionId(ChannelSdk::Tb), std::nullopt);
    EXPECT_TRUE(log.contains("no tb SDK on the desktop"));
}

TEST(DesktopDevice, HasNoAggregatorItsStartAndLoginSucceedWithNoUserAndItsKeysStayUntold) {
    test::LogCapture log;
    bridge::DesktopDevice device("aggregator");
    std::vector<bridge::AggregatorResult> results;
    const bridge::AggregatorSettings keys{"aggregator",
                                          "agg",
                                          "0123ABCD-0000-0000-0000-000000000000",
                                          "secretsecretsecretsecretsecret00",
                                          "PRIVATEKEY",
                                          "https://check"};
    device.startAggregator(keys, [&](bridge::AggregatorResult result, int) { results.push_back(result); });
    // The login takes no callback of its own; its result goes to the handler given to
    // startAggregator, after the result of the start.
    device.aggregatorLogin(1000);
    EXPECT_TRUE(results.empty()) << "answers wait for the poll";
    device.poll();
    EXPECT_EQ(results, (std::vector<bridge::AggregatorResult>{bridge::AggregatorResult::InitSucceeded,
                                                              bridge::AggregatorResult::LoginSucceeded}));
    // A successful login result does not mean there is a user: the device still reports nobody
    // logged in and no id.
    EXPECT_FALSE(device.aggregatorLoggedIn());
    EXPECT_EQ(device.aggregatorUserId(), std::nullopt);
    EXPECT_EQ(device.aggregatorPluginId(), std::nullopt);
    EXPECT_FALSE(device.aggregatorSupports("logout"));
    // Searches for fragments rather than whole values, so a key that is logged in part is found
    // too.
    for (const std::string& line : log.lines()) {
        for (const char* secret : {"secretsecret", "PRIVATEKEY", "0123ABCD"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST(DesktopDevice, CallsWithoutACallbackPostNothing) {
    test::LogCapture log;
    struct Case {
        const char* what;
        std::function<void(bridge::DesktopDevice&)> call;
    };
    const std::vector<Case> cases = {
        {"loginSdk",
         [](bridge::DesktopDevice& device) {
             device.loginSdk(ChannelSdk::Tb, {});
         }},
        {"playVideo",
         [](bridge::DesktopDevice& device) {
             device.playVideo(bridge::VideoRequest{"res/cg", "", 0, 0}, {});
         }},
        {"pickAvatar",
         [](bridge::DesktopDevice& device) {
             device.pickAvatar(1, 2, {});
         }},
    };
    for (const Case& c : cases) {
        // A new device for each case, so the count comes from that one call.
        bridge::DesktopDevice device("tb");
        c.call(device);
        // Nothing may be queued when nobody takes the answer, or the poll would have an empty
        // callback to run.
        EXPECT_EQ(device.poll(), 0u) << c.what;
    }
}

TEST(DesktopDevice, KeepsPushesByNameAndLogsNameAndDelayOnly) {
    test::LogCapture log;
    bridge::DesktopDevice device;
    device.addPush({.name = "staminaRemind", .text = "old", .delaySeconds = 60});
    // The same name again replaces the earlier push, so the delay is 5880 and not 60, and one
    // entry remains.
    device.addPush(
        {.name = "staminaRemind", .text = "体力已经满了哦，赶紧进入游戏玩耍吧！", .delaySeconds = 5880});
    device.addPush(
        {.name = "freeStaminaRemind", .text = "神仙果已经熟啦，赶紧进游戏摘取吧！", .delaySeconds = 30});
    device.cancelPush("freeStaminaRemind");
    // Cancelling a name that was not added is harmless and leaves no log line.
    device.cancelPush("neverAdded");

    ASSERT_EQ(device.scheduledPushes().size(), 1u);
    const auto& kept = device.scheduledPushes().at("staminaRemind");
    EXPECT_EQ(kept.delaySeconds, 5880);
    EXPECT_EQ(kept.text, "体力已经满了哦，赶紧进入游戏玩耍吧！");
    EXPECT_TRUE(log.contains("local push staminaRemind in 5880 s"));
    EXPECT_TRUE(log.contains("local push freeStaminaRemind cancelled"));
    EXPECT_FALSE(log.contains("neverAdded"));
    // The message text stays out of the log, which names the push and its delay.
    EXPECT_FALSE(log.contains("体力"));
}

TEST(DesktopDevice, EndsTheVideoAndThePickerAtTheNextPollSoNoSceneWaits) {
    test::LogCapture log;
    bridge::DesktopDevice device;
    int videoEnded = 0;
    std::optional<bool> picked;
    // There is no video to play or picker to show, but a scene may be waiting for either to
    // finish. Both are therefore answered: the video as ended, the picker with false for no
    // picture.
    device.playVideo({.path = "res/cg", .skipCaption = "跳过动画", .width = 640, .height = 1136},
                     [&] { ++videoEnded; });
    device.pickAvatar(130, 130, [&](bool done) { picked = done; });
    EXPECT_EQ(videoEnded, 0);

    device.poll();
    EXPECT_EQ(videoEnded, 1);
    EXPECT_EQ(picked, false);
    // The callback was used up by the first poll, so the count stays at 1.
    device.poll();
    EXPECT_EQ(videoEnded, 1);
}

TEST(DesktopDevice, WritesAnalyticsToTheLogAndRemembersTheExitRequest) {
    test::LogCapture log;
    bridge::DesktopDevice device;
    device.checkpoint(bridge::CheckpointStage::Start, "创建角色");
    device.playerIdentity({.level = 12, .name = "云中君", .platform = "app"});
    device.currencySpending({.item = "商城购买", .amount = "1", .price = "50"});
    device.openDownloadPage("http://example.invalid/store");
    EXPECT_FALSE(device.exitRequested());
    // Only records the request and returns; the process runs on, and the caller finds the wish in
    // exitRequested.
    device.exitApp();

    EXPECT_TRUE(device.exitRequested());
    for (const char* line :
         {"analytics checkpoint start 创建角色", "analytics player 云中君 level 12 on app",
          "analytics spending 商城购买 amount 1 price 50", "download page http://example.invalid/store"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

TEST(RecordingDevice, RecordsCallsAndDeliversTheTestsAnswersAtPoll) {
    test::RecordingDevice device;
    // Identities are kept by SDK: xy has one, so the query for hm below gives nullopt.
    device.setSdkIdentity(ChannelSdk::Xy, "1001", "s-1");
    std::vector<std::string> events;
    device.initSdk(ChannelSdk::Xy, {.initialised = {}, .loggedOut = [&] {
                                        events.push_back("logged out");
                                    }});
    device.loginSdk(ChannelSdk::Pp,
                    [&](std::optional<std::string> token) { events.push_back("token " + *token); });
    device.playVideo({.path = "res/cg", .skipCaption = "跳过动画", .width = 640, .height = 1136},
                     [&] { events.push_back("video"); });
    EXPECT_EQ(device.sdkUserId(ChannelSdk::Xy), "1001");
    EXPECT_EQ(device.sdkSessionId(ChannelSdk::Hm), std::nullopt);

    EXPECT_FALSE(device.answerInit(ChannelSdk::Xy, true)); // xy gave no initialisation handler
    // An answer is refused with false when no request is waiting for it, as for tb, where no login
    // was made.
    EXPECT_FALSE(device.answerLogin(ChannelSdk::Tb, "never asked"));
    EXPECT_TRUE(device.answerLogin(ChannelSdk::Pp, "tok"));
    EXPECT_TRUE(device.finishVideo());
    EXPECT_TRUE(device.logOutOfSdk(ChannelSdk::Xy));
    EXPECT_TRUE(events.empty());
    device.poll();
    // The events follow the order in which the test gave its answers, not that of the requests,
    // where xy came first.
    EXPECT_EQ(events, (std::vector<std::string>{"token tok", "video", "logged out"}));
    // The login handler is used up by its answer, while the logout handler can be called again, as
    // a user may log out more than once.
    EXPECT_FALSE(device.answerLogin(ChannelSdk::Pp, "again")); // one answer per login
    EXPECT_TRUE(device.logOutOfSdk(ChannelSdk::Xy));           // the logout handler stays

    // The list holds requests and identity queries in the order they were made; setting an
    // identity and giving answers leave no entry.
    EXPECT_EQ(device.calls(),
              (std::vector<std::string>{"initSdk xy", "loginSdk pp", "playVideo res/cg 跳过动画 640x1136",
                                        "sdkUserId xy", "sdkSessionId hm"}));
}

} // namespace
