/*
 * Feeds server messages to the client and checks what the player is left with: a tip, a dialog,
 * another scene or an answer on the wire. The first two tests hand a built message to the
 * fixture's feed, while the heartbeat test goes through a loopback connection. The wait table and
 * the login flag are globals, so a test has to watch what it leaves in them.
 */
#include "HookPage.h"
#include "client/ReturnToLogin.h"
#include "client/Session.h"
#include "client/utils/response/EventResponse.h"
#include "platform/engine/Director.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/GameServer.h"

#include <heartbeat.pb.h>
#include <other.pb.h>

namespace {

using test::PushTest;

messageResponse result(int id) {
    messageResponse message;
    message.set_msgid(id);
    return message;
}

TEST_F(PushTest, ARoleNameRefusalEndsTheRoleCreationWaitOtherCodesOnlyShowTheirTip) {
    struct Case {
        int msgid;
        bool creating;
        bool waitEnds;
    };
    const Case cases[] = {
        {1012, true, true}, {1013, true, true},   {1030, true, true},
        {1011, true, true}, {1012, false, false}, {20112, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msgid);
        bed.clearTips();
        // The row {1012, false, false} skips this, so its tip must come up with no wait to end.
        if (c.creating) {
            await("createPlayerResponse");
        }
        feed(result(c.msgid));
        EXPECT_EQ(tipIds(), std::vector<int>{c.msgid});
        // Only the 20112 row expects true here: a wait was begun and the code does not end it.
        EXPECT_EQ(g_eventResponse.isPending("createPlayerResponse"), c.creating && !c.waitEnds);
        // The 20112 row leaves its wait pending, and this keeps it from reaching whatever runs
        // next.
        g_eventResponse.clear();
    }
}

TEST_F(PushTest, LoggedInElsewhereLeavesThePlayerAtTheLoginSceneAfterOk) {
    auto login = std::make_shared<engine::Scene>();
    setLoginSceneMaker([login] { return login; });
    g_isLogined = true;
    feed(result(1023));
    ASSERT_EQ(presenter->dialogs.size(), 1u);
    EXPECT_EQ(bed.tips().at(0).id, 1023);
    EXPECT_TRUE(bed.tips().at(0).hasConfirm);
    EXPECT_EQ(engine::director().runningScene(), bed.scene()) << "nothing happens before OK";
    presenter->dialogs[0].first();
    bed.advance(0.1);
    EXPECT_EQ(engine::director().runningScene(), login.get());
    EXPECT_FALSE(g_isLogined);
    // The maker's lambda holds a reference to the login scene; an empty maker lets go of it.
    setLoginSceneMaker({});
}

// The heartbeat's answer goes out on a real connection to the loopback game server.
TEST_F(PushTest, AHeartbeatIsAnsweredWithTimestampZero) {
    loopback::GameServer server;
    ASSERT_TRUE(test::connectToLoopback(server));
    heartbeat ping;
    ping.set_timestamp(12345);
    ASSERT_TRUE(server.send("heartbeat", ping));
    ASSERT_TRUE(test::deliverUntil(server, [&] { return server.heartbeatAnswers() > 0; }));
    const auto answer = server.expect("heartbeat");
    ASSERT_TRUE(answer);
    const auto body = answer->body<heartbeat>();
    ASSERT_TRUE(body);
    // An unset field can read as 0 too, so presence is checked apart from the value.
    EXPECT_TRUE(body->has_timestamp());
    EXPECT_EQ(body->timestamp(), 0);
    EXPECT_EQ(server.heartbeatAnswers(), 1);
    net.reset();
}

} // namespace
