/*
 * Runs a real client against a plain server through a FaultProxy and checks what survives a
 * planned fault. A test starts the proxy with a plan, connects, sends frames and pumps proxy,
 * server and client in turn until a condition holds. The process clock reads the member now, so a
 * timed hold runs out only when a test adds to it. A table covers single faults in either
 * direction; the later tests cover group timing, byte-wise splitting, a stall without an end,
 * reconnecting and an unreachable server.
 */
#include "tools/faultProxy/FaultProxy.h"

#include "FrameServer.h"
#include "platform/host/core/Clock.h"
#include "platform/host/net/GameConnection.h"
#include "support/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using faultProxy::Direction;
using faultProxy::Fault;
using faultProxy::FaultKind;
using faultProxy::FaultPlan;
using faultProxy::FaultProxy;
using faultProxy::SessionEnd;
using host::Frame;

// Each side sends three frames; the first of the server's is 20 bytes.
const std::vector<Frame> kServerFrames = {
    {"asynInfo", 0, "one"}, {"asynInfo", 0, "two"}, {"asynInfo", 0, "three"}};
// The number is the one the client gives its messages, counted from 1, so that whole frames can be
// compared with what the server got.
const std::vector<Frame> kClientFrames = {
    {"chatRequest", 1, "a"}, {"chatRequest", 2, "b"}, {"chatRequest", 3, "c"}};

// A real client and a plain server with the proxy between them; real sockets on loopback,
// virtual process time.
class ThroughTheProxy : public ::testing::Test {
protected:
    // The clock is replaced before client.start(), so the running client goes by virtual time.
    // Received frames are stored with number 0, as in kServerFrames, so that they compare equal.
    void SetUp() override {
        previousClock_ = host::setProcessClock([this] { return now; });
        client.start();
        client.setPacketHandler([this](std::string_view name, std::string_view body, std::uint32_t) {
            received.push_back({std::string(name), 0, std::string(body)});
            return 0;
        });
    }
    // The installed clock captures this, so it must be taken out before the fixture is destroyed.
    void TearDown() override { host::setProcessClock(std::move(previousClock_)); }

    void startProxy(FaultProxy::PlanSource plans) {
        proxy.emplace("127.0.0.1", server.port(), std::move(plans));
        ASSERT_TRUE(proxy->listening());
    }
    void startProxy(std::vector<Fault> faults) {
        startProxy([faults](std::size_t) { return FaultPlan{0, faults}; });
    }

    // One round of every party; the proxy's pump waits a millisecond at most.
    void pumpAll() {
        proxy->pump();
        server.pump();
        client.processPacket();
    }
    bool until(const std::function<bool()>& condition) {
        // The bound ends a wait whose condition never comes; the proxy's share of it is five
        // seconds at most.
        for (int i = 0; i < 5000; ++i) {
            pumpAll();
            if (condition()) {
                return true;
            }
        }
        return false;
    }
    void pumpFor(int rounds) {
        for (int i = 0; i < rounds; ++i) {
            pumpAll();
        }
    }

    void connectThroughTheProxy() {
        ASSERT_TRUE(client.connect("127.0.0.1", proxy->port(), true));
        // The client's own connect ends at the proxy, so the server must be seen to have its
        // client too.
        ASSERT_TRUE(until([this] { return server.hasClient() && client.isConnected(); }));
    }
    // No round runs between the sends, so later frames can already be waiting when a fault acts on
    // an earlier one.
    void exchangeFrames() {
        for (const Frame& frame : kClientFrames) {
            ASSERT_TRUE(client.sendMessage(frame.name, frame.body.data(), frame.body.size()));
        }
        for (const Frame& frame : kServerFrames) {
            server.send(frame.name, frame.body);
        }
    }
    std::string clientLine(const std::string& what) const {
        return "game connection 127.0.0.1:" + std::to_string(proxy->port()) + ": " + what;
    }

    // Virtual seconds; they pass only when a test adds to them.
    double now = 100;
    test::LogCapture log;
    test::FrameServer server;
    std::optional<FaultProxy> proxy;
    host::GameConnection client;
    std::vector<Frame> received;

private:
    host::ClockSource previousClock_;
};

// Leaves the other fields at their defaults; the helpers below return a changed copy, so calls
// nest in the table.
Fault fault(FaultKind kind, Direction direction, std::uint32_t atFrame) {
    Fault made;
    made.kind = kind;
    made.direction = direction;
    made.atFrame = atFrame;
    return made;
}
Fault withSeconds(Fault made, double seconds) {
    made.seconds = seconds;
    return made;
}
Fault withFrames(Fault made, std::uint32_t frames) {
    made.frames = frames;
    return made;
}
// The bytes count from the start of the fault's own frame: 7 cuts inside it, 0 just before it.
Fault keeping(Fault made, std::uint32_t bytes) {
    made.keepBytes = bytes;
    return made;
}
Fault withGarbage(Fault made, std::string bytes) {
    made.garbage = std::move(bytes);
    return made;
}

constexpr int kAny = -1;

struct FaultCase {
    const char* name;
    std::optional<Fault> fault;
    // Frames the client and the server have before virtual time moves on (kAny: not checked).
    int clientEarly;
    int serverEarly;
    // Frames each has in the end, the first ones of what the other sent, in order.
    int clientFinal;
    int serverFinal;
    bool clientDropped;
    SessionEnd end;
    // The client's log line after "game connection <address>: ", or empty.
    std::string clientLog;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class FaultTable : public ThroughTheProxy, public ::testing::WithParamInterface<FaultCase> {};

} // namespace

TEST_P(FaultTable, WhatTheClientSees) {
    const FaultCase& c = GetParam();
    startProxy(c.fault ? std::vector<Fault>{*c.fault} : std::vector<Fault>{});
    connectThroughTheProxy();
    exchangeFrames();

    // With time standing still, whatever is not held gets through; a delay at frame 2 leaves the
    // client with 1, since frame 3 waits behind it.
    pumpFor(50);
    if (c.clientEarly != kAny) {
        EXPECT_EQ(static_cast<int>(received.size()), c.clientEarly) << "before time moved on";
    }
    if (c.serverEarly != kAny) {
        EXPECT_EQ(static_cast<int>(server.frames().size()), c.serverEarly) << "before time moved on";
    }

    // Longer than the longest hold in the table, the stall of 5 seconds.
    now += 10;
    // Counts are compared with >= so that a surplus frame does not keep the wait from ending; the
    // exact comparison comes later.
    const auto settled = [&] {
        return static_cast<int>(received.size()) >= c.clientFinal &&
               (c.serverFinal == kAny || static_cast<int>(server.frames().size()) >= c.serverFinal) &&
               client.isDisconnected() == c.clientDropped && proxy->session(0).end == c.end;
    };
    ASSERT_TRUE(until(settled)) << "client has " << received.size() << ", server " << server.frames().size()
                                << ", client dropped " << client.isDisconnected();
    // Gives a surplus or repeated frame the chance to arrive before the lists are compared.
    pumpFor(20);
    EXPECT_EQ(received, std::vector<Frame>(kServerFrames.begin(), kServerFrames.begin() + c.clientFinal));
    if (c.serverFinal != kAny) {
        EXPECT_EQ(server.frames(),
                  std::vector<Frame>(kClientFrames.begin(), kClientFrames.begin() + c.serverFinal));
    }
    EXPECT_FALSE(server.broken());
    if (!c.clientLog.empty()) {
        EXPECT_TRUE(log.contains(clientLine(c.clientLog))) << c.clientLog;
    }

    const faultProxy::SessionReport& report = proxy->session(0);
    // A fault is reported once however many frames it spans: splitting frames 1 to 3 gives one
    // entry.
    ASSERT_EQ(report.applied.size(), c.fault ? 1u : 0u);
    if (c.fault) {
        EXPECT_EQ(report.applied[0].fault, *c.fault);
        EXPECT_EQ(report.applied[0].planIndex, 0u);
    }
    // After oversize or garbage it is the client that closes, so these do not count as cuts by the
    // proxy.
    EXPECT_EQ(report.cutByProxy(),
              c.end == SessionEnd::resetByProxy || c.end == SessionEnd::truncatedByProxy);
}

// The expected counts follow from where the fault starts: a reset at frame 2 leaves the client 1
// frame, a truncation keeping 0 bytes of frame 3 leaves 2. The oversize error names byte 20
// because the first server frame takes 20 bytes. The garbage string needs its explicit size 8,
// since it starts with zero bytes and would otherwise be empty; its literal is broken up because
// an a or b right after a hex escape would be read as one more digit. Case names become test
// names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTable,
    ::testing::Values(
        FaultCase{"untouched", std::nullopt, 3, 3, 3, 3, false, SessionEnd::open, ""},
        FaultCase{"splitToClient", withFrames(fault(FaultKind::split, Direction::toClient, 1), 3), kAny, 3, 3,
                  3, false, SessionEnd::open, ""},
        FaultCase{"splitToServer", withFrames(fault(FaultKind::split, Direction::toServer, 1), 3), 3, kAny, 3,
                  3, false, SessionEnd::open, ""},
        FaultCase{"coalesceToClient", withFrames(fault(FaultKind::coalesce, Direction::toClient, 1), 3), kAny,
                  3, 3, 3, false, SessionEnd::open, ""},
        FaultCase{"delayToClient", withSeconds(fault(FaultKind::delay, Direction::toClient, 2), 2), 1, 3, 3,
                  3, false, SessionEnd::open, ""},
        FaultCase{"delayToServer", withSeconds(fault(FaultKind::delay, Direction::toServer, 1), 2), 3, 0, 3,
                  3, false, SessionEnd::open, ""},
        FaultCase{"stallToClient", withSeconds(fault(FaultKind::stall, Direction::toClient, 1), 5), 0, 3, 3,
                  3, false, SessionEnd::open, ""},
        FaultCase{"resetToClient", fault(FaultKind::reset, Direction::toClient, 2), kAny, kAny, 1, kAny, true,
                  SessionEnd::resetByProxy, "dropped: recv: Connection reset by peer"},
        FaultCase{"resetToServer", fault(FaultKind::reset, Direction::toServer, 1), kAny, 0, 0, 0, true,
                  SessionEnd::resetByProxy, ""},
        FaultCase{"truncateInsideAFrame", keeping(fault(FaultKind::truncate, Direction::toClient, 2), 7),
                  kAny, kAny, 1, kAny, true, SessionEnd::truncatedByProxy, "dropped: closed by the peer"},
        FaultCase{"truncateAtAFrameBoundary", keeping(fault(FaultKind::truncate, Direction::toClient, 3), 0),
                  kAny, kAny, 2, kAny, true, SessionEnd::truncatedByProxy, "dropped: closed by the peer"},
        FaultCase{"oversizeToClient", fault(FaultKind::oversize, Direction::toClient, 2), kAny, kAny, 1, kAny,
                  true, SessionEnd::clientClosed,
                  "closed on a bad frame: frame 2 at byte 20: length 1048577 over the cap of 1048576"},
        FaultCase{"garbageToClient",
                  withGarbage(fault(FaultKind::garbage, Direction::toClient, 1), std::string("\0\0\0\x0a\x03"
                                                                                             "a\x7f"
                                                                                             "b",
                                                                                             8)),
                  kAny, kAny, 0, kAny, true, SessionEnd::clientClosed,
                  "closed on a bad frame: frame 1 at byte 0: name byte 127 is not printable"}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

TEST_F(ThroughTheProxy, CoalesceHoldsTheGroupUntilItIsWholeOrItsTimeIsUp) {
    // The groups cover frames 1 to 3 and 4 to 6; the second may wait 1 second at most.
    startProxy({withFrames(fault(FaultKind::coalesce, Direction::toClient, 1), 3),
                withSeconds(withFrames(fault(FaultKind::coalesce, Direction::toClient, 4), 3), 1)});
    connectThroughTheProxy();
    server.send("asynInfo", "one");
    server.send("asynInfo", "two");
    pumpFor(100);
    EXPECT_TRUE(received.empty()) << "two of a group of three";
    server.send("asynInfo", "three");
    ASSERT_TRUE(until([this] { return received.size() == 3; }));

    server.send("asynInfo", "four");
    pumpFor(100);
    EXPECT_EQ(received.size(), 3u);
    // Frame 4 is alone in its group, so only the time limit can let it go.
    now += 1;
    ASSERT_TRUE(until([this] { return received.size() == 4; }));
    EXPECT_EQ(received.back().body, "four");
}

TEST_F(ThroughTheProxy, SplitForwardsOneBytePerPump) {
    startProxy({fault(FaultKind::split, Direction::toClient, 1)});
    connectThroughTheProxy();
    server.send("asynInfo", "one");
    server.send("asynInfo", "two");
    const auto forwarded = [this] {
        return proxy->session(0).direction(Direction::toClient).bytesForwarded;
    };
    int pumps = 0;
    // Only the proxy is pumped, so the growth seen is that of a single pump.
    while (forwarded() < 20 && pumps < 1000) {
        const std::uint64_t before = forwarded();
        proxy->pump();
        ++pumps;
        ASSERT_LE(forwarded(), before + 1) << "after pump " << pumps;
    }
    // At one byte per pump 20 bytes need at least 20; pumps that find nothing yet add to that.
    EXPECT_GE(pumps, 20);
    // The second frame was not split: it goes whole in the next pump.
    proxy->pump();
    EXPECT_EQ(forwarded(), 40u);
    ASSERT_TRUE(until([this] { return received.size() == 2; }));
}

TEST_F(ThroughTheProxy, AStallWithoutATimeHoldsUntilReleased) {
    startProxy({fault(FaultKind::stall, Direction::toServer, 2)});
    connectThroughTheProxy();
    exchangeFrames();
    ASSERT_TRUE(until([this] { return server.frames().size() == 1 && received.size() == 3; }));
    // An hour passes without effect, since the stall was given no time.
    now += 3600;
    pumpFor(100);
    EXPECT_EQ(server.frames().size(), 1u);
    proxy->releaseStalls();
    ASSERT_TRUE(until([this] { return server.frames().size() == 3; }));
    EXPECT_EQ(server.frames(), kClientFrames);
}

TEST_F(ThroughTheProxy, EachClientIsASessionWithAPlanAndAReportOfItsOwn) {
    std::vector<std::size_t> asked;
    startProxy([&asked](std::size_t session) {
        asked.push_back(session);
        return session == 0 ? FaultPlan{7, {fault(FaultKind::reset, Direction::toClient, 2)}} : FaultPlan{};
    });
    connectThroughTheProxy();
    // With a token set, reconnect() opens with a #resume frame, checked below.
    client.setSessionToken("token");
    exchangeFrames();
    ASSERT_TRUE(until([this] { return client.isDisconnected() && !proxy->hasOpenSession(); }));

    client.reconnect();
    ASSERT_TRUE(until(
        [this] { return server.accepted() == 2 && client.isConnected() && server.frames().size() == 1; }));
    EXPECT_EQ(server.frames()[0].name, "#resume");
    server.send("asynInfo", "again");
    // One frame is left from the first session, the one ahead of the reset, so this makes two.
    ASSERT_TRUE(until([this] { return received.size() == 2; }));
    EXPECT_EQ(received.back().body, "again");

    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1}));
    ASSERT_EQ(proxy->sessionCount(), 2u);
    const faultProxy::SessionReport& first = proxy->session(0);
    EXPECT_EQ(first.plan.seed, 7u);
    EXPECT_EQ(first.end, SessionEnd::resetByProxy);
    EXPECT_TRUE(first.cutByProxy());
    const faultProxy::DirectionCounts& down = first.direction(Direction::toClient);
    EXPECT_EQ(down.framesReceived, 2u) << "the third came after the reset";
    // Frame 1 alone, 20 bytes; frame 2 set off the reset and was not forwarded.
    EXPECT_EQ(down.bytesForwarded, 20u);
    EXPECT_EQ(first.direction(Direction::toServer).framesReceived, 3u);

    const faultProxy::SessionReport& second = proxy->session(1);
    EXPECT_EQ(second.end, SessionEnd::open);
    EXPECT_TRUE(second.applied.empty());
    // "again" is two bytes longer than "one", so its frame takes 22 bytes.
    EXPECT_EQ(second.direction(Direction::toClient).bytesForwarded, 22u);
    EXPECT_EQ(second.direction(Direction::toServer).bytesForwarded,
              second.direction(Direction::toServer).bytesReceived);
}

TEST_F(ThroughTheProxy, AServerThatCannotBeReachedDropsTheClient) {
    std::uint16_t closedPort = 0;
    {
        // Takes a port from the system and gives it up again at the end of the block, so that
        // nothing should be listening there.
        test::FrameServer gone;
        closedPort = gone.port();
    }
    proxy.emplace("127.0.0.1", closedPort);
    // This succeeds because the proxy itself accepts; the missing server shows only afterwards, as
    // a drop.
    ASSERT_TRUE(client.connect("127.0.0.1", proxy->port(), true));
    ASSERT_TRUE(until([this] { return proxy->sessionCount() == 1 && client.isDisconnected(); }));
    EXPECT_EQ(proxy->session(0).end, SessionEnd::serverUnreachable);
    EXPECT_FALSE(proxy->hasOpenSession());
}
