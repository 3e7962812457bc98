// The heartbeat against the loopback game server with the client's own handler: the server's
// heartbeats keep an idle link open; a silent server gets it cut once 6 s pass without a byte.

#include "SessionFixture.h"
#include "client/GlobalTick.h"
#include "client/Session.h"
#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/Handlers.h"

#include <heartbeat.pb.h>

namespace {

constexpr double kStep = 0.1;

loopback::ServerOptions beatingServer() {
    loopback::ServerOptions options;
    options.heartbeatInterval = loopback::GameServer::kDefaultHeartbeatInterval;
    return options;
}

class HeartbeatTest : public test::SessionTest {
protected:
    HeartbeatTest() : SessionTest(beatingServer()) {}

    void SetUp() override {
        SessionTest::SetUp();
        handled.push_back("heartbeat");
        addTypedHandler<heartbeat>("heartbeat", onHeartbeat);
    }

    // Steps the bed and the server, nothing sent but what the heartbeat does.
    void idleFor(double seconds) {
        for (double left = seconds; left > kStep / 2; left -= kStep) {
            advance(kStep);
        }
    }
};

TEST_F(HeartbeatTest, TheServersHeartbeatsKeepAnIdleLinkOpen) {
    idleFor(20);
    EXPECT_TRUE(net->isConnected());
    EXPECT_FALSE(log.contains("超时断开"));
    EXPECT_GE(server.heartbeatAnswers(), 9) << "every 2 s, each answered";
}

TEST_F(HeartbeatTest, ASilentServerGetsTheLinkCutAfterTheIdleLimit) {
    server.silent(true);
    idleFor(kIdleLimitSeconds - 0.2);
    EXPECT_TRUE(net->isConnected()) << "not before the limit";
    idleFor(0.5);
    EXPECT_TRUE(log.contains("超时断开"));
    EXPECT_TRUE(net->isDisconnected());
    EXPECT_EQ(server.heartbeatAnswers(), 0);
}

} // namespace
