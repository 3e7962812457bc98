// The client's session against the loopback game server: login and the record push, a resend
// the server applies once, resuming after a drop and its refusal, and the battle check.

#include "SessionFixture.h"
#include "client/GlobalTick.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/battle/messages/BattleMessages.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>

#include <battle.pb.h>
#include <login.pb.h>
#include <playerinfo.pb.h>

namespace {

// Seconds after which an unanswered request has raised the network alert; slightly over 3 so that
// frame steps cannot fall short of it.
constexpr double kPastTheLimit = 3.1;
constexpr int kCheckpoint = 10102;

// Heartbeats are switched on so that the link is not cut as idle while a test waits.
loopback::ServerOptions sampleServer() {
    loopback::ServerOptions options = test::sampleServerOptions();
    options.heartbeatInterval = loopback::GameServer::kDefaultHeartbeatInterval;
    return options;
}

// Logs in to a server that holds a sample player and keeps the answers for the tests. Each handler
// stores its message in a member, and the tests step the bed until that member is filled. Answers
// that can come more than once are collected in vectors, the others overwrite the previous value.
class GameServerTest : public test::SessionTest {
protected:
    GameServerTest() : SessionTest(sampleServer()) {}

    void SetUp() override {
        SessionTest::SetUp();
        bed.loadGameData(); // the server starts and checks battles over it
        on("loginResponse", [this](const google::protobuf::Message& message) {
            login = test::typed<loginResponse>(message);
            // The token and the login flag together let the connection tick resume the session
            // after a drop; without the flag a lost connection is left alone.
            net->setSessionToken(login->sessiontoken());
            g_isLogined = true;
        });
        on("asynInfo",
           [this](const google::protobuf::Message& message) { record = test::typed<asynInfo>(message); });
        on("reconnectResponse", [this](const google::protobuf::Message& message) {
            resumeErrors.push_back(test::typed<reconnectResponse>(message).errorid());
        });
        on("battleResponse", [this](const google::protobuf::Message& message) {
            battle = test::typed<battleResponse>(message);
        });
        on("battleCheckResponse", [this](const google::protobuf::Message& message) {
            checks.push_back(test::typed<battleCheckResponse>(message));
        });
    }
    // Steps the bed until the condition holds, at most a second.
    bool settle(const std::function<bool()>& condition) {
        for (int i = 0; i < 20 && !condition(); ++i) {
            advance(0.05);
        }
        // Tested once more after the last step, so a condition that comes true only there still
        // counts. It is called many times and must not change anything.
        return condition();
    }

    void logIn() {
        loginRequest request;
        request.set_username("tester");
        sendMsg("loginRequest", request, "loginResponse");
        // The record is a push of its own behind the login answer, so both are waited for.
        ASSERT_TRUE(settle([this] { return login && record; }));
    }

    void askForBattle() {
        battleRequest request;
        request.set_checkpoint(kCheckpoint);
        sendMsg("battleRequest", request, "battleResponse");
    }

    std::optional<loginResponse> login;
    std::optional<asynInfo> record;
    std::vector<int> resumeErrors;
    std::optional<battleResponse> battle;
    std::vector<battleCheckResponse> checks;
};

TEST_F(GameServerTest, TheLoginAnswersWithATokenAndThePlayerRecordFollows) {
    logIn();
    const std::optional<loopback::Received> sent = server.expect("loginRequest");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->frame.sequence, 1u);
    EXPECT_EQ(sent->body<loginRequest>()->username(), "tester");
    EXPECT_EQ(login->result(), 0);
    EXPECT_TRUE(login->hasplayer());
    EXPECT_FALSE(login->sessiontoken().empty());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->playerinfo().name(), "青云试剑");
    EXPECT_EQ(record->playerinfo().gold(), 12000);
    ASSERT_EQ(record->heroinfo().heros_size(), 3);
    EXPECT_EQ(record->heroinfo().heros(0).postion(), 5);
    EXPECT_FALSE(record->heroinfo().heros(2).has_postion());
    ASSERT_EQ(record->iteminfo().items_size(), 1);
    EXPECT_EQ(record->iteminfo().items(0).count(), 5);
    EXPECT_EQ(received("loadPlayerinfofinished").size(), 0u) << "a push, not a request";
    // No handler is registered for this name, so the dispatcher's complaint is the evidence that
    // the push came.
    EXPECT_TRUE(log.contains("找不到处理函数loadPlayerinfofinished")) << "it arrived after the record";
}

TEST_F(GameServerTest, ResendsOfTheAlertsOkCarryTheFirstNumberAndAreAppliedOnce) {
    logIn();
    // Silenced only after the login, which needs its answers. The server still reads and applies
    // what it receives.
    server.silent(true);
    askForBattle();
    const std::vector<std::uint32_t> first = received("battleRequest");
    ASSERT_EQ(first.size(), 1u);
    // Only every third press sends a copy, so presses 1 and 2 leave the server with one frame and
    // press 3 makes it two, both under the first number. That number is how the server can tell
    // the copy from a new request: it applies one and counts one duplicate.
    for (int press = 1; press <= 3; ++press) {
        advanceWithHeartbeats(kPastTheLimit);
        ASSERT_TRUE(networkAlertShown()) << "before press " << press;
        if (press == 3) {
            server.silent(false); // so the copy is answered
        }
        pressOk();
    }
    EXPECT_EQ(received("battleRequest"), std::vector<std::uint32_t>(2, first[0]));
    EXPECT_EQ(server.applied("battleRequest"), 1);
    EXPECT_EQ(server.duplicates(), 1);
    ASSERT_TRUE(settle([this] { return battle.has_value(); }))
        << "the copy is answered with the first answer";
    EXPECT_EQ(battle->randomseed(), 1);
    EXPECT_FALSE(g_eventResponse.isPending("battleResponse"));
}

TEST_F(GameServerTest, ADropWhileLoggedInResumesTheSession) {
    logIn();
    // The client is logged in, so its tick reconnects without help; error 0 is the server
    // accepting the resume.
    server.close();
    ASSERT_TRUE(settle([this] { return !resumeErrors.empty(); }));
    EXPECT_EQ(resumeErrors, std::vector<int>{0});
    EXPECT_EQ(server.resumed(), 1);
    askForBattle();
    // A battle is granted without a second login request.
    EXPECT_TRUE(settle([this] { return battle.has_value(); })) << "the resumed session is logged in";
    EXPECT_TRUE(tipIds().empty());
}

TEST_F(GameServerTest, ARefusedResumeEndsInTheSetUpErrorTip) {
    logIn();
    // The sessions must be forgotten before the drop, so that the token the client offers on
    // reconnecting is unknown and the attempts are refused.
    server.forgetSessions();
    server.close();
    // Allows up to 20 s of bed time for the client to use up its reconnect attempts; the tip comes
    // only after them.
    for (int i = 0; i < 200 && tipIds().empty(); ++i) {
        advance(0.1);
    }
    EXPECT_EQ(tipIds(), std::vector<int>{kTipSetupError});
    EXPECT_EQ(server.refusedResumes(), host::GameConnection::kMaxReconnectAttempts);
    EXPECT_FALSE(resumeErrors.empty());
    // The count of refusals equals the number of answers, so no attempt was answered with anything
    // but error 1.
    EXPECT_EQ(std::count(resumeErrors.begin(), resumeErrors.end(), 1), std::ssize(resumeErrors));
}

TEST_F(GameServerTest, AClaimedBattleThatMatchesPassesTheCheckAndATamperedOneFails) {
    logIn();
    // Built from the server's own save, so that the client's battle starts from the same heroes as
    // the one the server checks against.
    const BattlePlayer player = loopback::battlePlayerOf(server.save());
    const auto claimOfABattle = [&] {
        // Without the reset, the wait below would be satisfied at once by the answer to the
        // previous battle.
        battle.reset();
        askForBattle();
        EXPECT_TRUE(settle([this] { return battle.has_value(); }));
        // The battle is played on the client from the server's answer, which carries the random
        // seed, and run to its end before the claim is taken.
        const auto client = startBattle(battle.value_or(battleResponse{}), player);
        client->setAutoUseSkill(true);
        client->runToEnd();
        return client->claim();
    };
    const auto check = [&](const BattleClaim& claim) {
        // Answers pile up in checks, so the new one is recognised by the growing size.
        const std::size_t before = checks.size();
        sendMsg("battleCheck", *checkMessage({"battleCheck", claim, "battleCheckResponse"}),
                "battleCheckResponse");
        EXPECT_TRUE(settle([&] { return checks.size() > before; }));
    };

    const BattleClaim fair = claimOfABattle();
    check(fair);
    check(fair); // checked once: no battle is started any more
    // A new battle is needed because the first was used up by its check. With one running,
    // flipping the lowest bit of the digest gives error 1 for a mismatch, not error 2 for no
    // battle.
    BattleClaim tampered = claimOfABattle();
    *tampered.digest ^= 1;
    check(tampered);

    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0].errorid(), 0);
    EXPECT_EQ(checks[0].result(), fair.result);
    EXPECT_EQ(checks[1].errorid(), 2);
    EXPECT_FALSE(checks[1].has_result());
    EXPECT_EQ(checks[2].errorid(), 1);
}

} // namespace
