/*
 * Checks what happens to incoming packets on their way from the connection through the dispatcher
 * to a named handler: undecodable or unclaimed ones are dropped, and a handler may end the whole
 * session while more packets are queued. The last test follows the connection tick, which cuts a
 * silent link and reconnects only when logged in.
 */
#include "SessionFixture.h"
#include "client/ReturnToLogin.h"
#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/utils/response/EventResponse.h"
#include "platform/engine/Director.h"

#include <google/protobuf/message.h>

namespace {

using test::SessionTest;

class DispatchTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // "heartbeat" has a schema; "loginAward" has a handler but no schema of that name.
        for (const char* name : {"heartbeat", "loginAward"}) {
            handlerT.add(name, [this](const google::protobuf::Message& message) {
                handled.push_back(message.GetDescriptor()->full_name());
            });
        }
    }
    // The handlers capture this and live in a global table, so they must be gone before the
    // fixture is destroyed.
    void TearDown() override {
        handlerT.remove("heartbeat");
        handlerT.remove("loginAward");
        setLoginSceneMaker({});
        SessionTest::TearDown();
    }

    // Hides the base fixture's member of the same name, so the base TearDown does not remove
    // handlers by this list.
    std::vector<std::string> handled;
};

TEST_F(DispatchTest, PacketsNobodyCanTakeAreLoggedAndDroppedAndTheConnectionStays) {
    struct Case {
        const char* name;
        std::string body;
        const char* logged;
    };
    const Case cases[] = {
        {"noSuchPush", "", "找不到处理函数noSuchPush"},
        {"heartbeat", "\x08", "消息包heartbeatdecode发生错误"},
        {"loginAward", "", "消息包loginAwarddecode发生错误"},
    };
    for (const Case& c : cases) {
        // Each packet goes in twice, first directly for its return value, then as a frame over the
        // real connection.
        EXPECT_EQ(spt_OnPacketHandler(c.name, c.body), -1) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
        server.sendFrame(c.name, c.body);
    }
    server.sendFrame("heartbeat", "");
    advance(0.1);
    EXPECT_EQ(handled, std::vector<std::string>{"heartbeat"}) << "the push after them still arrives";
    EXPECT_TRUE(net->isConnected());
    EXPECT_EQ(spt_OnPacketHandler("heartbeat", ""), 0);
}

TEST_F(DispatchTest, ReturningToLoginEndsTheSessionSoNoPushOfItArrivesLater) {
    auto login = std::make_shared<engine::Scene>();
    setLoginSceneMaker([login] { return login; });
    g_isLogined = true;
    // Leaves an await pending and the indicator showing, so that the checks below prove that
    // returning to login clears both.
    request("loginAward");
    handlerT.remove("heartbeat");
    handlerT.add("heartbeat", [this](const google::protobuf::Message&) {
        // Ends the session from inside the handler. The second frame is already sent by then, and
        // must not reach the handler, hence the size of 1.
        handled.push_back("heartbeat");
        returnToLogin();
    });
    server.sendFrame("heartbeat", "");
    server.sendFrame("heartbeat", "");
    advance(0.1);
    EXPECT_EQ(handled.size(), 1u);
    EXPECT_FALSE(net);
    EXPECT_FALSE(g_isLogined);
    EXPECT_TRUE(g_eventResponse.list().empty());
    EXPECT_FALSE(indicatorShown());
    advance(0.1);
    EXPECT_EQ(engine::director().runningScene(), login.get());
    EXPECT_TRUE(until([this] { return !server.hasClient() || server.accepted() == 1; }));
}

TEST_F(DispatchTest, TheTickClosesASilentConnectionAndRepairsADropOnlyWhileLoggedIn) {
    net->setSessionToken("token");
    // No byte arrives for 6.2 s, which is past the 6 s idle limit.
    advance(6.2);
    EXPECT_TRUE(log.contains("超时断开"));
    EXPECT_TRUE(net->isDisconnected());
    advance(1);
    EXPECT_EQ(server.accepted(), 1) << "not logged in: left alone";

    g_isLogined = true;
    advance(0.1);
    EXPECT_TRUE(until([this] { return server.accepted() == 2; })) << "logged in: reconnected";
}

} // namespace
