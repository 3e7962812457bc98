// The login against the loopback game server: an existing player reaches the hub
// with the record filled, a new account goes through role creation and the story to the
// prologue, and a refused, unanswered or unconnected login leaves a usable login scene.

#include "LoginFixture.h"
#include "client/CoroutineMgr.h"
#include "client/Session.h"
#include "client/packetHandler/loginHandler/LoginHandler.h"
#include "client/scene/battle/BattlesceneProlog.h"
#include "client/scene/createrole/CreateroleScene.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/login/LoginWork.h"
#include "client/scene/login/StoredServer.h"
#include "client/scene/main/MainScene.h"
#include "client/scene/story/StoryScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/response/EventResponse.h"
#include "common/localRepository/LocalRepository.h"
#include "platform/bridge/CredentialStore.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/files/UserDefault.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/SaveFile.h"

#include <login.pb.h>

namespace {

// Runs logins on the client bed from the scene to their outcome. Apart from the password migration
// test, each one shows the login scene, starts a login through the fixture's steps and lets settle
// step the bed and the server until the client gets where it should. Results are then read from
// globals such as g_User, g_isLogined and net, from the stores on disk and from what the server
// recorded. Where no answer or a hand-made one is wanted, the server has to be silent before the
// login starts, or its own answer would come first.
loopback::ServerOptions sampleServer() {
    loopback::ServerOptions options = test::sampleServerOptions();
    return options;
}

class ExistingPlayerTest : public test::LoginTest {
protected:
    // The server is a member of the base class built from these options, so the save is settled
    // before SetUp and cannot depend on it.
    ExistingPlayerTest() : LoginTest(sampleServer()) {}
};

TEST_F(ExistingPlayerTest, ATypedAccountReachesTheHubWithTheRecordAndKeepsItsPasswordInTheStoreOnly) {
    showLogin();
    ASSERT_TRUE(running<clsLoginscene>());
    // A fatal assertion inside the helper returns only from the helper; the wrapper is what stops
    // the test here instead of letting it wait for a hub that cannot come.
    ASSERT_NO_FATAL_FAILURE(loginWithAccount("tester", "pw-7f3k2"));
    ASSERT_TRUE(settle([this] { return running<clsMainScene>() != nullptr; }, 5));

    EXPECT_EQ(GetMainScene(), running<clsMainScene>());
    EXPECT_TRUE(g_isLogined);
    EXPECT_EQ(g_User.name, "青云试剑");
    EXPECT_EQ(g_User.serverid, 7);
    EXPECT_FALSE(g_eventResponse.isPending("loginResponse"));
    const std::optional<loopback::Received> sent = server.expect("loginRequest");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->body<loginRequest>()->password(), "pw-7f3k2");
    EXPECT_EQ(sent->body<loginRequest>()->originalserverid(), 7);

    EXPECT_EQ(host::installedService<bridge::CredentialStore>()->load("tester"), "pw-7f3k2");
    // Writes out what the repository still holds in memory, so the search below reads the current
    // content. A file that does not exist counts as empty and so as free of the password.
    g_localRepository.flush();
    EXPECT_EQ(host::readFile(g_localRepository.path()).value_or("").find("pw-7f3k2"), std::string::npos);
    EXPECT_EQ(host::readFile(host::userDefault().filePath()).value_or("").find("pw-7f3k2"),
              std::string::npos);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("pw-7f3k2"), std::string::npos) << line;
    }
    // The player's record is kept per account and server: name "tester" and server id 7 give the
    // key "tester_7".
    EXPECT_TRUE(g_localRepository.get("tester_7").isTable());
}

TEST_F(ExistingPlayerTest, APlainPasswordOfAnEarlierVersionMovesIntoTheCredentialStore) {
    g_localRepository.set("name", "tester");
    g_localRepository.set("password", "old-plain");
    // The two old places hold different values to show which one wins: the user default's
    // "device-plain" reaches the credential store, "old-plain" is dropped, and both plain copies
    // are gone afterwards. Showing the scene is enough, no login is needed.
    host::userDefault().setStringForKey("password", "device-plain");
    showLogin();
    EXPECT_EQ(host::installedService<bridge::CredentialStore>()->load("tester"), "device-plain");
    EXPECT_TRUE(g_localRepository.get("password").isNil());
    EXPECT_FALSE(host::userDefault().hasKey("password"));
}

class NewAccountTest : public test::LoginTest {};

TEST_F(NewAccountTest, AGuestCreatesARoleAndWatchesTheStoryBeforeThePrologue) {
    bed.loadGameData(); // the prologue's checkpoint
    showLogin();
    ASSERT_TRUE(enterAsGuest());
    ASSERT_TRUE(settle([this] { return running<clsCreaterolescene>() != nullptr; }, 5));
    // A guest login leaves the name field unset, which is not the same as sending an empty name.
    EXPECT_FALSE(server.expect("loginRequest")->body<loginRequest>()->has_username());
    ASSERT_TRUE(startWithTheChosenRole());
    ASSERT_TRUE(settle([this] { return running<clsStoryScene>() != nullptr; }, 5));
    // The test picks no role itself, so the save gets the one the scene has selected, role 1.
    EXPECT_EQ(server.save().playerinfo->role(), 1);
    // No tap is made on the story, so it has to play to its end by itself within the 15 seconds.
    EXPECT_TRUE(settle([this] { return running<clsBattlesceneProlog>() != nullptr; }, 15));
    EXPECT_NE(GetMainScene(), nullptr) << "the hub waits under the prologue";
}

class RefusedLoginTest : public test::LoginTest {};

TEST_F(RefusedLoginTest, ARefusalShowsItsTipAndTheButtonsWorkAgain) {
    showLogin();
    ASSERT_NO_FATAL_FAILURE(refuseGuestLogin(1014));
    expectUsableLoginScene();
    EXPECT_TRUE(tipShown(1014));
    EXPECT_FALSE(g_isLogined);
    // A second login in the same scene, answered by the server this time, proves that the refusal
    // left nothing behind that blocks a retry.
    ASSERT_TRUE(enterAsGuest());
    EXPECT_TRUE(settle([this] { return running<clsCreaterolescene>() != nullptr; }, 5));
}

TEST_F(RefusedLoginTest, AnUnansweredLoginDropsTheConnectionAfterTenSeconds) {
    showLogin();
    server.silent(true);
    ASSERT_TRUE(enterAsGuest());
    // A silent server still counts the request as applied. Waiting for it makes sure that the
    // connection stood and only the answer is missing, so the timeout under test is the one for
    // the answer.
    ASSERT_TRUE(settle([this] { return server.applied("loginRequest") == 1; }));
    // One second more than the ten of the timeout. The result is not used because the next line
    // checks net itself.
    settle([] { return net == nullptr; }, 11);
    EXPECT_EQ(net, nullptr);
    EXPECT_TRUE(tipShown(kTipLoginFailed));
    expectUsableLoginScene();
}

TEST_F(RefusedLoginTest, AFailedConnectEndsTheLoginWithoutARequest) {
    ServerInfo nowhere = loopbackEntry();
    {
        // Opened only to learn a port that was free to bind. The server is gone at the end of the
        // block, so nothing listens there when the client connects.
        loopback::GameServer closed;
        nowhere.ServerPort = std::to_string(closed.port());
    }
    showLogin();
    // Replaces the loopback server as the stored one before the login starts.
    storeServer(nowhere);
    ASSERT_TRUE(enterAsGuest());
    // Waits for the tip and not for net, which can be null before a connection was ever made and
    // would end the wait too early.
    settle([this] { return tipShown(kTipLoginFailed); }, 6);
    EXPECT_TRUE(tipShown(kTipLoginFailed));
    EXPECT_EQ(net, nullptr);
    expectUsableLoginScene();
}

// A name the server sends that is not UTF-8 (here GBK) would make the JSON stores fail to write.
TEST_F(RefusedLoginTest, ANameThatIsNotUtf8IsStoredRepairedWithALogLine) {
    showLogin();
    server.silent(true);
    ASSERT_TRUE(enterAsGuest());
    ASSERT_TRUE(settle([this] { return server.applied("loginRequest") == 1; }));
    loginResponse answer;
    answer.set_result(0);
    answer.set_username("\xC7\xE0\xD4\xC6");
    answer.set_hasplayer(false);
    server.send("loginResponse", answer);
    ASSERT_TRUE(settle([] { return g_isLogined; }));

    // Each of the four bytes starts a sequence that the next byte does not continue (C7 is
    // followed by E0, and C6 by nothing), so each becomes its own U+FFFD, written EF BF BD: four
    // bytes in, twelve out.
    const std::string repaired = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";
    EXPECT_EQ(g_localRepository.get("name").asText(), repaired);
    EXPECT_EQ(host::userDefault().getStringForKey("name"), repaired);
    g_localRepository.flush();
    // Finding the repaired name in the file shows that the write itself succeeded, not just the
    // change in memory.
    EXPECT_NE(host::readFile(host::userDefault().filePath()).value_or("").find(repaired), std::string::npos);
    EXPECT_TRUE(log.contains("server text: loginResponse.username is not UTF-8"));
}

} // namespace
