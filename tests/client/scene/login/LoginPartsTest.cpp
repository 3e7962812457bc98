// The parts of the login on their own: the stored server, the error-log upload, the channel
// logins against the recording device and the story's waits.

#include "CH/services/RuleServices.h"
#include "LoginFixture.h"
#include "client/scene/battle/BattlesceneProlog.h"
#include "client/scene/login/ChannelLogin.h"
#include "client/scene/login/ErrorLogUpload.h"
#include "client/scene/login/StoredServer.h"
#include "client/scene/login/WebService.h"
#include "client/scene/main/MainScene.h"
#include "client/scene/story/StoryScene.h"
#include "client/user/ClientUser.h"
#include "common/json/Json.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/battle/PrologBattle.h"
#include "platform/bridge/SdkSettings.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/files/FileUtils.h"
#include "support/bridge/RecordingDevice.h"
#include "support/client/ClientBed.h"

#include <filesystem>

namespace {

using test::ClientTest;

// --- the stored server ---

class StoredServerTest : public ClientTest {
protected:
    // The channel is a global that outlives the test; left set, it would change the candidates for
    // whichever test runs next.
    void TearDown() override { g_appChannel.reset(); }
};

// Each row is the stored entry as JSON and whether it must be read as none. An entry counts only
// with a non-empty address, a numeric port and an id: "70x1" fails on its port, the row after it
// on the missing ServerID.
TEST_F(StoredServerTest, AnEmptyOrBrokenStoredServerIsNoneAndTheBuiltInDefaultApplies) {
    g_appChannel = "xy";
    const std::vector<ServerInfo> candidates = serverCandidates();
    // The later comparisons with candidates[0] mean something only while this channel offers
    // exactly one server.
    ASSERT_EQ(candidates.size(), 1u);
    const struct {
        const char* stored;
        bool none;
    } cases[] = {
        {"null", true},
        {"{}", true},
        {R"("garbage")", true},
        {R"({"ServerAddress": "", "ServerPort": "7001", "ServerID": 3})", true},
        {R"({"ServerAddress": "10.0.0.1", "ServerPort": "70x1", "ServerID": 3})", true},
        {R"({"ServerAddress": "10.0.0.1", "ServerPort": 7001})", true},
        {R"({"ServerAddress": "10.0.0.1", "ServerPort": 7001, "ServerID": 3})", false},
    };
    for (const auto& each : cases) {
        g_localRepository.set("lastServerInfo", jsonDecode(each.stored).value);
        const std::optional<ServerInfo> stored = storedServer();
        EXPECT_EQ(!stored, each.none) << each.stored;
        const std::optional<ServerInfo> selected = selectServer(candidates, stored);
        ASSERT_TRUE(selected) << each.stored;
        // Holds for the valid last row too: a stored server that is read correctly still does not
        // bring its own address into play, since the selection hands out entries of the candidate
        // list.
        EXPECT_EQ(selected->ServerID, candidates[0].ServerID) << each.stored;
    }
}

TEST_F(StoredServerTest, AListedStoredServerTakesItsFreshEntryAndNoDefaultSelectsNothing) {
    // Neither entry is a default server at first, which the unlisted id below depends on.
    std::vector<ServerInfo> list = {{"10.0.0.1", "7001", 1, "一区", 0, 0, {}},
                                    {"10.0.0.2", "7001", 2, "二区", 1, 0, {}}};
    ServerInfo old = list[1];
    old.ServerAddress = "10.9.9.9";
    EXPECT_EQ(selectServer(list, old)->ServerAddress, "10.0.0.2");
    // Id 9 is not in the list and there is no default to fall back on, so the result is empty.
    // Once the first entry is made the default, the same stored server leads to id 1.
    old.ServerID = 9;
    EXPECT_FALSE(selectServer(list, old));
    list[0].defaultServer = 1;
    EXPECT_EQ(selectServer(list, old)->ServerID, 1);
}

// --- the error-log upload ---

class ErrorLogTest : public ClientTest {
protected:
    // setWebService returns the service it replaces; TearDown puts that one back so that later
    // tests do not post into this recorder.
    void SetUp() override { previous = setWebService(web); }
    void TearDown() override { setWebService(previous); }
    std::filesystem::path logFile() const { return host::fileUtils().writablePathFor("error.txt"); }
    void writeLog(const std::string& text) const {
        // writeFileAtomically reports an error as text, so the empty string means success.
        ASSERT_EQ(host::writeFileAtomically(logFile(), text), "");
    }

    std::shared_ptr<test::RecordingWebService> web = std::make_shared<test::RecordingWebService>();
    std::shared_ptr<WebService> previous;
};

TEST_F(ErrorLogTest, TheWholeLogGoesEscapedAndOnlyOkRemovesWhatWasSent) {
    // The first eight characters hold the ones that would break a form (ampersand, equals sign,
    // percent, space, newline); the 30000 after them would show any cut in length.
    const std::string text = "a&b=c %\n" + std::string(30000, 'x');
    writeLog(text);
    g_localRepository.set("name", "tester");
    uploadErrorLog();
    ASSERT_EQ(web->forms.size(), 1u);
    EXPECT_EQ(web->paths[0], "/errorLog");
    // Traced through the escaping: & becomes %26, = becomes %3D, the space %20 and not a plus, %
    // becomes %25 and the newline %0A. The letters stay as they are.
    EXPECT_EQ(web->forms[0], "content=a%26b%3Dc%20%25%0A" + std::string(30000, 'x') + "&name=tester");

    // Arrives between the request and its answer. Only the 30008 bytes that were sent may go on
    // "ok"; deleting the whole file would lose this line unsent.
    host::fileUtils().appendFile("error.txt", "later\n");
    web->replies[0]("ok");
    EXPECT_EQ(host::readFile(logFile()), "later\n");

    uploadErrorLog();
    web->replies[1]("ok");
    // This time the answer covers all that the file holds, so the file itself is removed and not
    // left behind empty.
    EXPECT_FALSE(std::filesystem::exists(logFile()));
    uploadErrorLog();
    EXPECT_EQ(web->forms.size(), 2u) << "no log, no request";
}

TEST_F(ErrorLogTest, AnyOtherAnswerKeepsTheLog) {
    writeLog("trace\n");
    // The empty optional is a reply without any text; it must be handled like "fail", since only
    // "ok" proves that the log arrived.
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>("fail"), std::optional<std::string>()}) {
        // The second round can send again because the first one kept the log, and an unsuccessful
        // upload does not block the next.
        uploadErrorLog();
        web->replies.back()(reply);
        EXPECT_EQ(host::readFile(logFile()), "trace\n");
    }
}

// --- the channel logins ---

class ChannelLoginTest : public ClientTest {
protected:
    void SetUp() override { host::installService<bridge::Device>(device); }
    void TearDown() override {
        // The device is installed for the whole process, so it is taken out again before the next
        // test.
        host::installService<bridge::Device>(nullptr);
        g_appChannel.reset();
    }
    std::shared_ptr<test::RecordingDevice> device = std::make_shared<test::RecordingDevice>();
};

// Three patterns run through the rows. With tb, hm and xy the user comes from the SDK, and xy adds
// its prefix: "u1" becomes "xyu1". With pp, I4, uc and Baidu the handed-over token becomes the
// session and the user is sent empty. Qixiazi is the reverse: the handed-over value is the user
// and the session is empty.
TEST_F(ChannelLoginTest, EachChannelSendsItsIdentityAndATokenForTheServerToCheck) {
    using bridge::ChannelSdk;
    // Taken from the settings and not written out, so the aggregator's row stays right when its
    // channel or prefix changes.
    const std::string aggregator(bridge::sdkSettings().aggregator.channel);
    const std::string prefix(bridge::sdkSettings().aggregator.userIdPrefix);
    const struct {
        std::string channel;
        ChannelSdk sdk;
        std::optional<std::string> handedOver;
        std::optional<std::string> userId;
        std::optional<std::string> tbUserID;
        std::optional<std::string> tbSessionID;
        std::optional<int> nSource;
    } cases[] = {
        {"tb", ChannelSdk::Tb, {}, "u1", "u1", "s1", 1000},
        {"hm", ChannelSdk::Hm, {}, "u1", "u1", {}, 1010},
        {"xy", ChannelSdk::Xy, {}, "u1", "xyu1", "s1", 1001},
        {"pp", ChannelSdk::Pp, "tok", {}, "", "tok", 104},
        {"I4", ChannelSdk::I4, "tok", {}, "", "tok", 104},
        {"uc", ChannelSdk::Uc, "sid", {}, "", "sid", 1003},
        {"Baidu", ChannelSdk::Baidu, "sid", {}, "", "sid", 1004},
        {"Qixiazi", ChannelSdk::Qixiazi, "q7", {}, "q7", "", 1005},
        // The aggregator's user plugin: its user and its plugin id (as session and source).
        {aggregator, ChannelSdk::Aggregator, {}, "u1", prefix + "u1", "12", 12},
        {"other", ChannelSdk::Tb, {}, {}, {}, {}, {}},
    };
    device->setAggregator({false, "u1", "12", "", {}});
    for (const auto& each : cases) {
        // The session "s1" is there for every row. That hm expects no session therefore shows that
        // it is left out, and "tok" or "sid" shows that the handed-over value is used instead.
        device->setSdkIdentity(each.sdk, each.userId, "s1");
        const std::optional<LoginParams> params = channelLoginParams(each.channel, each.handedOver);
        ASSERT_TRUE(params) << each.channel;
        EXPECT_EQ(params->username, "") << each.channel;
        EXPECT_EQ(params->password, "") << each.channel;
        // Compares optionals: an empty string in the table means sent but empty, an empty optional
        // means not set at all, as with the channel "other".
        EXPECT_EQ(params->tbUserID, each.tbUserID) << each.channel;
        EXPECT_EQ(params->tbSessionID, each.tbSessionID) << each.channel;
        EXPECT_EQ(params->nSource, each.nSource) << each.channel;
    }
}

// The tip tells which source was missing: 101 where the SDK should have known the user, 104 where
// a token should have been handed over.
TEST_F(ChannelLoginTest, AMissingIdentityShowsItsTipAndStartsNothing) {
    const struct {
        const char* channel;
        bridge::ChannelSdk sdk;
        int tip;
    } cases[] = {{"tb", bridge::ChannelSdk::Tb, 101},
                 {"xy", bridge::ChannelSdk::Xy, 101},
                 {"pp", bridge::ChannelSdk::Pp, 104},
                 {"uc", bridge::ChannelSdk::Uc, 104},
                 {"Qixiazi", bridge::ChannelSdk::Qixiazi, 104}};
    for (const auto& each : cases) {
        device->setSdkIdentity(each.sdk, std::nullopt, std::nullopt);
        // Without this the tips of earlier rows would add up and the count of one would fail from
        // the second row on.
        bed.clearTips();
        EXPECT_FALSE(channelLoginParams(each.channel, std::nullopt)) << each.channel;
        ASSERT_EQ(bed.tips().size(), 1u) << each.channel;
        EXPECT_EQ(bed.tips()[0].id, each.tip) << each.channel;
    }
}

TEST_F(ChannelLoginTest, TheSdkLoginRunsAtTheNextFrameAfterItsAnswer) {
    g_appChannel = "uc";
    EXPECT_TRUE(isThirdpartyPlatform());
    thirdpartyLogin();
    ASSERT_EQ(device->calls(), std::vector<std::string>{"loginSdk uc"});
    // Answers without a token, so the login ends at tip 104 and the test needs no server.
    ASSERT_TRUE(device->answerLogin(bridge::ChannelSdk::Uc, std::nullopt));
    device->poll();
    // The answer takes two steps: poll hands it over, and the login it leads to runs in the frame
    // that follows.
    bed.advance(0.05);
    ASSERT_EQ(bed.tips().size(), 1u);
    EXPECT_EQ(bed.tips()[0].id, 104);
    for (const char* own : {"appstore", "Dovran"}) {
        g_appChannel = own;
        EXPECT_FALSE(isThirdpartyPlatform()) << own;
    }
}

// --- the story's waits ---

TEST_F(ClientTest, LeavingTheStoryEarlyCancelsItsWaitsAndTheFastForward) {
    auto story = std::make_shared<clsStoryScene>();
    bed.run(story);
    // Gives the scene its first frames; the taps below count only once it is ready.
    bed.advance(0.1);
    ASSERT_TRUE(story->isReady());
    story->tap();
    EXPECT_EQ(story->movement(), 2);
    story->tap(); // a fast-forward while movement 2 plays
    // The time scale belongs to the director's scheduler and not to the scene, so a story left in
    // fast-forward would speed up whatever runs next.
    EXPECT_EQ(engine::director().scheduler().timeScale(), clsStoryScene::kFastForward);
    const engine::ScenePtr after = std::make_shared<engine::Scene>();
    bed.run(after);
    // Drops the test's own reference, so the waits are checked with the scene no longer held here.
    story.reset();
    // Long enough for a wait that survived the scene to fire and bring up the prologue.
    bed.advance(20);
    EXPECT_EQ(bed.scene(), after.get()) << "no prologue follows";
    EXPECT_EQ(engine::director().scheduler().timeScale(), 1);
}

TEST_F(ClientTest, TheStoryAdvancesOnItsOwnAndStartsThePrologueOnce) {
    bed.loadGameData(); // the prologue's checkpoint
    auto story = std::make_shared<clsStoryScene>();
    bed.run(story);
    // Starts at 2 because movement 1 is already playing. Each round passes the automatic advance
    // by 0.1 seconds, which is enough for one step and not for two.
    for (int movement = 2; movement <= clsStoryScene::kMovements; ++movement) {
        bed.advance(0.1 + clsStoryScene::kAutoAdvanceSeconds);
        EXPECT_EQ(story->movement(), movement);
    }
    bed.advance(0.1);
    // Two quick taps on the last movement could each ask for the prologue; the movement must stay
    // at 6 and only one start may follow.
    story->tap();
    story->tap();
    EXPECT_EQ(story->movement(), 6);
    bed.advance(5);
    EXPECT_NE(dynamic_cast<clsBattlesceneProlog*>(bed.scene()), nullptr) << "the prologue battle runs";
    // The cast gives null both for a missing battle and for one of another kind, so either shows
    // up as a failed check and not as a crash.
    EXPECT_NE(dynamic_cast<clsPrologBattle*>(g_User.battle.get()), nullptr);
    EXPECT_NE(GetMainScene(), nullptr) << "the hub waits under the prologue";
}

} // namespace
