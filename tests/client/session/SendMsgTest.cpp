/*
 * Follows a request from sendMsg to its answer, or to the network alert when none comes in time. A
 * sent request is awaited under the name of its answer and shown by the indicator; expiry swaps
 * the indicator for an alert whose OK takes up the await again and now and then sends a copy.
 * Sequence numbers tie an answer to its request, so repeated copies keep the first number. The
 * remaining tests remove the connection, let two awaits expire together or pass a wrong body.
 */
#include "client/SendMsg.h"

#include "SessionFixture.h"
#include "client/Session.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/RegisterPb.h"

namespace {

using test::SessionTest;
using Sequences = std::vector<std::uint32_t>;

constexpr double kPastTheLimit = 3.1;

TEST_F(SessionTest, AnAnswerWithinTheLimitEndsTheAwaitWithoutAnAlert) {
    request("loginAward");
    EXPECT_TRUE(indicatorShown());
    EXPECT_EQ(received("loginAwardRequest"), Sequences{1});

    advance(2);
    server.sendFrame("loginAwardResponse", "", 1);
    advance(0.1);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(indicatorShown());
    EXPECT_FALSE(g_eventResponse.isPending("loginAwardResponse"));

    advance(5);
    EXPECT_TRUE(tipIds().empty());
}

TEST_F(SessionTest, TheAlertsOkResendsOnEveryThirdPressUnderTheFirstNumber) {
    request("newYearAward"); // takes number 1, so the request goes out under 2
    request("loginAward");
    // Ends the other await, so that the alerts below belong to loginAward alone.
    server.sendFrame("newYearAwardResponse", "", 1);
    advance(0.1);
    ASSERT_EQ(received("loginAwardRequest"), Sequences{2});

    // After each press: the copies the server has.
    const std::vector<Sequences> afterPress = {{2}, {2}, {2, 2}, {2, 2}, {2, 2}, {2, 2, 2}};
    // Presses 3 and 6 send a copy, the others only wait again: one frame becomes two, then three,
    // all under number 2.
    for (std::size_t press = 0; press < afterPress.size(); ++press) {
        // Six waits of 3.1 s exceed the idle limit by far; without heartbeats the link would be
        // cut midway.
        advanceWithHeartbeats(kPastTheLimit);
        ASSERT_TRUE(networkAlertShown()) << "before press " << press + 1;
        EXPECT_FALSE(indicatorShown());
        pressOk();
        EXPECT_EQ(received("loginAwardRequest"), afterPress[press]) << "after press " << press + 1;
        EXPECT_TRUE(g_eventResponse.isPending("loginAwardResponse"));
    }
    EXPECT_EQ(tipIds(), std::vector<int>(afterPress.size(), kTipNetworkError));
}

// The server answers a resent copy again; that late answer must not end the next request's
// await, whose answer comes under its own number. Pushes (0) still pass.
TEST_F(SessionTest, AnAnswerIsMatchedToItsRequestBySequenceNumber) {
    request("loginAward");
    server.sendFrame("loginAwardResponse", "", 1);
    advance(0.1);
    ASSERT_EQ(answers, 1);
    request("loginAward");
    ASSERT_EQ(received("loginAwardRequest"), (Sequences{1, 2}));

    server.sendFrame("loginAwardResponse", "", 1); // the copy's answer, late
    advance(0.1);
    EXPECT_EQ(answers, 1) << "not handled";
    EXPECT_TRUE(g_eventResponse.isPending("loginAwardResponse"));
    EXPECT_TRUE(log.contains("loginAwardResponse under 1 answers no request awaited now, dropped"));

    server.sendFrame("loginAwardResponse", "", 2);
    advance(0.1);
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(g_eventResponse.isPending("loginAwardResponse"));

    request("loginAward");
    server.sendFrame("loginAwardResponse", "", 0);
    advance(0.1);
    EXPECT_EQ(answers, 3) << "a push of the name answers any request";
    EXPECT_FALSE(g_eventResponse.isPending("loginAwardResponse"));
}

TEST_F(SessionTest, ASendThatFailedGoesOnTheFirstOkAndNeverThroughAMissingConnection) {
    server.close();
    // The drop must be noticed first, so that the request below fails to go out instead of being
    // written to a dying link.
    ASSERT_TRUE(until([] { return net->isDisconnected(); }));
    request("loginAward");
    advance(kPastTheLimit);
    ASSERT_TRUE(networkAlertShown());

    // Keeps the connection object alive while the global pointer is empty, so it can be put back
    // later.
    const auto connection = net;
    net.reset();
    pressOk();
    EXPECT_TRUE(log.contains("sendMsg: no connection, loginAwardRequest not sent"));
    // The press without a connection sent nothing but renewed the await, which therefore expires
    // into another alert.
    advance(kPastTheLimit);
    ASSERT_TRUE(networkAlertShown()) << "the request is still awaited";

    net = connection;
    // Connected by hand, because the tick does not repair a drop while logged out.
    ASSERT_TRUE(net->connect("127.0.0.1", server.port(), true));
    ASSERT_TRUE(server.acceptClient(*net));
    pressOk();
    // This is the first copy the server gets, and it goes on the first press after the reconnect,
    // not the third.
    EXPECT_EQ(received("loginAwardRequest"), Sequences{1});
}

TEST_F(SessionTest, SimultaneousExpiriesRaiseOneAlertPerTick) {
    request("loginAward");
    request("newYearAward");
    // Stops just short of the alert, then goes frame by frame to catch the very tick in which the
    // first one appears.
    advance(3);
    while (tipIds().empty()) {
        advance(test::ClientBed::kFrameSeconds);
    }
    EXPECT_EQ(tipIds().size(), 1u);
    advance(test::ClientBed::kFrameSeconds);
    // The second await expires one frame later, with its own alert.
    EXPECT_EQ(tipIds(), (std::vector<int>{kTipNetworkError, kTipNetworkError}));
    EXPECT_TRUE(g_eventResponse.list().empty());
}

TEST_F(SessionTest, ARetapWhileTheAnswerIsAwaitedSendsNothing) {
    request("loginAward");
    // Awaits are unique by answer name, so this request is refused before anything is written.
    request("loginAward");
    EXPECT_EQ(received("loginAwardRequest"), Sequences{1});
    EXPECT_TRUE(log.contains("loginAwardResponse is awaited already"));
}

TEST_F(SessionTest, AnUnrelatedAnswerClosingTheAlertKeepsItsRequestAwaited) {
    request("loginAward");
    advance(kPastTheLimit);
    ASSERT_TRUE(networkAlertShown());

    // Its handler runs although nothing awaits it, and the open alert closes. The request behind
    // that alert must go back to being awaited, or its answer would be lost.
    server.sendFrame("newYearAwardResponse", "");
    advance(0.1);
    EXPECT_FALSE(networkAlertShown());
    EXPECT_TRUE(g_eventResponse.isPending("loginAwardResponse"));
    advance(kPastTheLimit);
    EXPECT_TRUE(networkAlertShown()) << "it expires into the alert again";

    // The await has already expired into the alert, yet number 1 is still accepted as the answer
    // to it.
    server.sendFrame("loginAwardResponse", "", 1);
    advance(0.1);
    EXPECT_FALSE(networkAlertShown()) << "its own late answer closes it";
    EXPECT_TRUE(g_eventResponse.list().empty());
}

TEST_F(SessionTest, WithoutAConnectionTheAlertsOkSendsOnceWithoutAnAwait) {
    const auto connection = net;
    net.reset();
    request("loginAward");
    // With no connection the alert comes at once, without the wait for an expiry.
    ASSERT_TRUE(networkAlertShown());
    EXPECT_FALSE(g_eventResponse.isPending("loginAwardResponse"));

    net = connection;
    pressOk();
    EXPECT_EQ(received("loginAwardRequest"), Sequences{1});
    EXPECT_FALSE(indicatorShown());
    // No await was set up by this press, so nothing can expire and the single tip stays the only
    // one.
    advance(5);
    EXPECT_EQ(tipIds().size(), 1u);
}

TEST_F(SessionTest, ABodyOfAnotherTypeIsNotSent) {
    // The body's type is compared with the request name before sending, so neither a frame nor an
    // await results.
    const auto body = pbRegistry().newMessage("heartbeat");
    sendMsg("loginAwardRequest", *body, "loginAwardResponse");
    EXPECT_TRUE(received("loginAwardRequest").empty());
    EXPECT_FALSE(g_eventResponse.isPending("loginAwardResponse"));
    EXPECT_TRUE(log.contains("the body of loginAwardRequest is a heartbeat"));
}

TEST(SendMsgCondition, PreChecksNeverHoldARequestWhileTheServerDecides) {
    // Both argument values and the default give false.
    EXPECT_FALSE(checkSendMsgCondition(true));
    EXPECT_FALSE(checkSendMsgCondition(false));
    EXPECT_FALSE(checkSendMsgCondition());
}

} // namespace
