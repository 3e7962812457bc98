/*
 * Runs a GameConnection against a scripted server on loopback, both in the test's own thread.
 * Neither end moves by itself: until pumps the server and then lets the connection process
 * packets, round after round, while the packet handler collects what arrives in received. Time
 * limits, idle time and reconnect waits follow the member now, which tests step by hand, so waits
 * of seconds pass at once. Many checks read the captured log, which is cleared where an older line
 * could satisfy them.
 */
#include "platform/host/net/GameConnection.h"

#include "platform/host/core/Clock.h"
#include "support/LogCapture.h"
#include "tools/gameServer/GameServer.h"

#include <arpa/inet.h>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using host::Frame;
using host::GameConnection;

// Real sockets on loopback, virtual process time.
class Connection : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is replaced before the connection starts, so that all its times come from now.
        previousClock_ = host::setProcessClock([this] { return now; });
        // The connection's own tests script every frame the server sends.
        server.silent(true);
        net.start();
        net.setPacketHandler([this](std::string_view name, std::string_view body, std::uint32_t) {
            // The views are copied into strings to outlast the call. The sequence number is
            // dropped, so each entry in received has sequence 0.
            received.push_back({std::string(name), 0, std::string(body)});
            return 0;
        });
    }
    // The installed clock captures this fixture, so it has to be gone before the fixture is
    // destroyed.
    void TearDown() override { host::setProcessClock(std::move(previousClock_)); }

    // Polls both ends until the condition holds; the server's pump waits on its sockets.
    bool until(const std::function<bool()>& condition) {
        // The limit is a number of rounds because virtual time stands still here. The condition is
        // read after a round, so even one that already holds costs one pump and one processPacket.
        for (int i = 0; i < 5000; ++i) {
            server.pump();
            net.processPacket();
            if (condition()) {
                return true;
            }
        }
        return false;
    }

    // A failed ASSERT in this helper or in dropAndSeeIt returns from the helper only; the test
    // that called it goes on.
    void connectAndAccept() {
        ASSERT_TRUE(net.connect("127.0.0.1", server.port(), true));
        ASSERT_TRUE(server.acceptClient(net));
    }

    void dropAndSeeIt() {
        server.close();
        ASSERT_TRUE(until([this] { return net.isDisconnected(); }));
    }

    // Counts since the last log.clear(), not since the start of the test.
    int attemptsLogged() const {
        int count = 0;
        for (const std::string& line : log.lines()) {
            count += line.find("reconnect attempt") != std::string::npos;
        }
        return count;
    }

    double now = 100;
    // Members are destroyed in reverse order, so the log outlives both the connection and the
    // server and can still take their last lines.
    test::LogCapture log;
    loopback::GameServer server;
    GameConnection net;
    std::vector<Frame> received;

private:
    host::ClockSource previousClock_;
};

} // namespace

TEST_F(Connection, SendsAndReceivesFrames) {
    connectAndAccept();
    EXPECT_FALSE(net.isConnecting());
    EXPECT_FALSE(net.isDisconnected());

    EXPECT_TRUE(net.sendMessage("loginRequest", "\x0a\x01u", 3));
    EXPECT_EQ(net.lastSequence(), 1u);
    EXPECT_TRUE(net.sendMessage("heartbeat", nullptr, 0));
    // The resend repeats number 1 and takes no new one, so lastSequence stays at the heartbeat's
    // 2.
    EXPECT_TRUE(net.resendMessage(1, "loginRequest", "\x0a\x01u", 3)) << "a resend keeps its number";
    EXPECT_EQ(net.lastSequence(), 2u);
    ASSERT_TRUE(until([this] { return server.frames().size() == 3; }));
    EXPECT_EQ(server.frames()[0], (Frame{"loginRequest", 1, "\x0a\x01u"}));
    EXPECT_EQ(server.frames()[1], (Frame{"heartbeat", 2, ""}));
    EXPECT_EQ(server.frames()[2], (Frame{"loginRequest", 1, "\x0a\x01u"}));

    // Two frames in one write, then one in two writes.
    const std::string third = *host::encodeFrame("loadPlayerinfofinished", 0, "");
    server.sendRaw(*host::encodeFrame("loginResponse", 1, "ok") + *host::encodeFrame("asynInfo", 0, "push"));
    // Seven bytes hold the length, the name length and two letters of the name. The connection
    // must keep them and still deliver the two whole frames before them.
    server.sendRaw(third.substr(0, 7));
    ASSERT_TRUE(until([this] { return received.size() == 2; }));
    server.sendRaw(third.substr(7));
    ASSERT_TRUE(until([this] { return received.size() == 3; }));
    EXPECT_EQ(received[0].name, "loginResponse");
    EXPECT_EQ(received[0].body, "ok");
    EXPECT_EQ(received[1].name, "asynInfo");
    EXPECT_EQ(received[2].name, "loadPlayerinfofinished");
}

TEST_F(Connection, TheHeartbeatHandlerAnswersFromInsideProcessPacket) {
    connectAndAccept();
    // This replaces the fixture's handler, so received stays empty. The answer is sent while
    // processPacket is still running, which sendMessage and heartBeat have to allow.
    net.setPacketHandler([this](std::string_view name, std::string_view, std::uint32_t) {
        if (name != "heartbeat") {
            return -1;
        }
        net.sendMessage("heartbeat", "\x08\x00", 2);
        net.heartBeat();
        return 0;
    });
    server.sendFrame("heartbeat", "\x08\x01");
    ASSERT_TRUE(until([this] { return server.frames().size() == 1; }));
    EXPECT_EQ(server.frames()[0], (Frame{"heartbeat", 1, std::string("\x08\x00", 2)}));
}

// Virtual time runs far ahead of the wall clock, so the server's frames must not wait for the
// client's delayed acknowledgement (Nagle's hold), which the client starts once it answers.
TEST_F(Connection, EveryServerFrameArrivesAtOnceAfterTheClientResent) {
    connectAndAccept();
    ASSERT_TRUE(net.sendMessage("loginAwardRequest", nullptr, 0));
    // Five polls of about a millisecond each are far fewer than until allows. A frame held back
    // for a delayed acknowledgement, typically tens of milliseconds, would miss them and fail the
    // test.
    const auto heartbeatArrivesAtOnce = [this] {
        const std::size_t before = received.size();
        server.sendFrame("heartbeat", "");
        for (int poll = 0; poll < 5 && received.size() == before; ++poll) {
            server.pump(); // waits a millisecond at most
            net.processPacket();
        }
        return received.size() == before + 1;
    };
    ASSERT_TRUE(heartbeatArrivesAtOnce());
    ASSERT_TRUE(net.resendMessage(1, "loginAwardRequest", nullptr, 0));
    ASSERT_TRUE(until([this] { return server.frames().size() == 2; }));
    for (int beat = 1; beat <= 5; ++beat) {
        EXPECT_TRUE(heartbeatArrivesAtOnce()) << "heartbeat " << beat << " after the resend";
    }
}

TEST_F(Connection, PortAsDigitsAndAWaitingConnect) {
    // No pump is needed before this returns: the kernel completes the handshake for a listening
    // socket before the server accepts the client.
    ASSERT_TRUE(net.connect("127.0.0.1", std::to_string(server.port()), false));
    EXPECT_TRUE(net.isConnected()) << "a connect that is not asynchronous has finished on return";
}

// A server entry may name its host. The lookup runs away from the caller, and each of the
// name's addresses is tried in turn ("localhost" may give ::1 first, where the server does
// not listen); a connect that waits looks the name up itself.
TEST_F(Connection, AHostNameIsLookedUpAndEachOfItsAddressesTried) {
    ASSERT_TRUE(net.connect("localhost", server.port(), true));
    // Nothing reaches the server until the connection is polled with the lookup's answer.
    ASSERT_TRUE(until([this] { return net.isConnected(); }));
    ASSERT_TRUE(server.acceptClient(net));
    EXPECT_TRUE(log.contains("game connection localhost:" + std::to_string(server.port()) + ": connected"));

    net.disconnect();
    ASSERT_TRUE(net.connect("localhost", std::to_string(server.port()), false));
    EXPECT_TRUE(net.isConnected());

    log.clear();
    // A connect that waits does its own lookup, so a name that cannot be resolved is already a
    // false return here.
    EXPECT_FALSE(net.connect("", server.port(), false));
    EXPECT_TRUE(log.contains("cannot connect: \"\" cannot be resolved")) << log.lines().back();
    EXPECT_TRUE(net.isDisconnected());
}

TEST_F(Connection, ConnectsThatCannotBeginAreRefusedWithALogLine) {
    // start is never called on this one, and connect has to refuse for that reason although its
    // address is good.
    GameConnection unstarted;
    EXPECT_FALSE(unstarted.connect("127.0.0.1", server.port(), true));
    EXPECT_TRUE(log.contains("connect before start"));

    const std::string port = std::to_string(server.port());
    struct Case {
        std::function<bool()> connect;
        const char* line;
    };
    // A port given as text must be digits first and in range second: "-1" fails the first check,
    // while "70000" passes it and fails the second, being above 65535. The time limit cases use
    // the server's real port, so only the limit can be at fault; 1e12 is finite but above the 3600
    // s allowed.
    const std::vector<Case> cases = {
        {[&] { return net.connect("127.0.0.1", "", true); }, "port \"\" is not digits"},
        {[&] { return net.connect("127.0.0.1", "70a", true); }, "port \"70a\" is not digits"},
        {[&] { return net.connect("127.0.0.1", "-1", true); }, "port \"-1\" is not digits"},
        {[&] { return net.connect("127.0.0.1", "70000", true); }, "port 70000 is out of range"},
        {[&] { return net.connect("127.0.0.1", 0, true); }, "port 0 is out of range"},
        {[&] { return net.connect("127.0.0.1", port, true, 0); }, "time limit must be a positive number"},
        {[&] { return net.connect("127.0.0.1", port, true, 1e12); },
         "positive number of seconds, at most 3600 s"},
        {[&] { return net.connect("127.0.0.1", port, true, std::numeric_limits<double>::infinity()); },
         "time limit must be a positive number"},
    };
    for (const Case& c : cases) {
        log.clear();
        EXPECT_FALSE(c.connect()) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
        EXPECT_TRUE(net.isDisconnected()) << c.line;
    }
}

TEST_F(Connection, AConnectThatDoesNotCompleteEndsAtItsTimeLimit) {
    // With a backlog of 0 the kernel takes one connection and ignores the next one's SYN.
    loopback::ServerOptions backlogOfNone;
    backlogOfNone.backlog = 0;
    loopback::GameServer full(backlogOfNone);
    // This plain socket takes the one place in the queue. Its connect succeeds although nothing
    // pumps the server, and full must not be pumped later either, since accepting the filler would
    // free the place.
    const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(full.port()));
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    ASSERT_TRUE(net.connect("127.0.0.1", full.port(), true, 2.5));
    // However often the state is asked, the attempt stays open while virtual time stands still.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(net.isConnecting());
    }
    // At 2.49 s the attempt is still open; the next step brings it to the limit of 2.5 s. No
    // processPacket is called in between, so asking for the state is enough to end the attempt.
    now += 2.49;
    EXPECT_TRUE(net.isConnecting());
    now += 0.01;
    EXPECT_TRUE(net.isDisconnected());
    EXPECT_TRUE(log.contains("connect timed out after 2.5 s"));
    ::close(filler);
}

TEST_F(Connection, IdleTimeCountsFromTheLastByteReceived) {
    EXPECT_EQ(net.getIdleTime(), 0) << "not connected";
    connectAndAccept();
    now += 2;
    EXPECT_EQ(net.getIdleTime(), 2);
    EXPECT_TRUE(net.sendMessage("heartbeat", nullptr, 0));
    EXPECT_EQ(net.getIdleTime(), 2) << "sending is not traffic from the server";
    server.sendRaw(std::string("\0\0", 2)); // half a length field is still a byte received
    // Idle time stood at 2, so a return to 0 without a clock step shows that the two bytes were
    // counted.
    ASSERT_TRUE(until([this] { return net.getIdleTime() == 0; }));
    now += 6.5;
    EXPECT_EQ(net.getIdleTime(), 6.5);
    net.disconnect();
    EXPECT_EQ(net.getIdleTime(), 0);
    EXPECT_TRUE(net.isDisconnected());
}

TEST_F(Connection, ADropIsSeenAndWhatCameBeforeItIsStillDelivered) {
    connectAndAccept();
    server.sendFrame("asynInfo", "last");
    dropAndSeeIt();
    EXPECT_TRUE(log.contains("127.0.0.1:" + std::to_string(server.port()) + ": dropped"));
    EXPECT_FALSE(net.sendMessage("heartbeat", nullptr, 0));
    // Whether the frame was delivered while the drop was being noticed or only by this call, it
    // must arrive exactly once.
    net.processPacket();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, "last");
}

TEST_F(Connection, ABadFrameClosesTheConnection) {
    // This frame takes 4 + 1 + 8 + 4 = 17 bytes, which is why the bad one after it is reported at
    // byte 17.
    const std::string good = *host::encodeFrame("asynInfo", 0, "");
    struct Case {
        std::string bytes;
        const char* line;
    };
    // The first length is 0x00100001 = 1048577, one above the cap. The second claims 8 bytes but
    // sends only the name length and one bad name byte, so the connection closes without waiting
    // for the rest.
    const std::vector<Case> cases = {
        {std::string("\x00\x10\x00\x01", 4),
         "closed on a bad frame: frame 2 at byte 17: length 1048577 over the cap"},
        {std::string("\x00\x00\x00\x08\x02\x01", 6),
         "closed on a bad frame: frame 2 at byte 17: name byte 1 is not printable"},
    };
    for (const Case& c : cases) {
        log.clear();
        received.clear();
        // Both cases expect frame 2 at byte 17, so the count of frames and bytes has to begin
        // again with each new connection.
        connectAndAccept();
        server.sendRaw(good + c.bytes);
        ASSERT_TRUE(until([this] { return net.isDisconnected(); })) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
        EXPECT_EQ(received.size(), 1u) << "the good frame before it is kept";
    }
}

TEST_F(Connection, AReconnectResumesTheSessionWithItsToken) {
    connectAndAccept();
    net.setSessionToken("s3cret-t0ken");
    EXPECT_TRUE(net.sendMessage("loginRequest", "a", 1));
    ASSERT_TRUE(until([this] { return server.frames().size() == 1; }));
    dropAndSeeIt();
    EXPECT_FALSE(net.isSetupConnectionError());

    net.reconnect();
    net.reconnect(); // in flight: nothing more
    ASSERT_TRUE(until([this] { return net.isConnected() && server.frames().size() == 2; }));
    net.reconnect(); // connected: nothing
    // These extra pumps would accept any further connection the repeated calls had opened. The
    // total of 2 is the first connect and one reconnect.
    for (int i = 0; i < 20; ++i) {
        server.pump();
    }
    EXPECT_EQ(server.accepted(), 2);
    EXPECT_EQ(attemptsLogged(), 1);
    // The resume frame carries sequence 0 and uses up no number, so the heartbeat after it gets 2,
    // following the loginRequest's 1.
    EXPECT_EQ(server.frames()[1], (Frame{"#resume", 0, "s3cret-t0ken"}));

    EXPECT_TRUE(net.sendMessage("heartbeat", nullptr, 0));
    ASSERT_TRUE(until([this] { return server.frames().size() == 3; }));
    EXPECT_EQ(server.frames()[2].sequence, 2u) << "numbers go on across the reconnect";
    // The session token must not appear in any log line, including those about resuming.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    }
}

TEST_F(Connection, ReconnectsBackOffUntilTheSetUpError) {
    connectAndAccept();
    net.setSessionToken("token");
    server.refuseNextConnect(5);
    // A dropped attempt still counts as accepted by the server, which is how the total below comes
    // to 1 + 5 = 6.
    dropAndSeeIt();

    // Each attempt connects and is dropped before any heartbeat; the waits grow from its end.
    const std::vector<double> delays = {0, 0.5, 1, 2, 4};
    for (std::size_t attempt = 1; attempt <= delays.size(); ++attempt) {
        const double delay = delays[attempt - 1];
        EXPECT_EQ(GameConnection::reconnectDelay(static_cast<int>(attempt)), delay);
        if (delay > 0) {
            // For attempt 3 the wait is 1 s: at 0.99 s reconnect must do nothing, and after the
            // last 0.01 s it must try. An early call must not restart the wait, or the second call
            // would be too early as well.
            now += delay - 0.01;
            net.reconnect();
            EXPECT_EQ(attemptsLogged(), static_cast<int>(attempt - 1)) << "too early for attempt " << attempt;
            now += 0.01;
        }
        EXPECT_FALSE(net.isSetupConnectionError()) << "before attempt " << attempt;
        net.reconnect();
        EXPECT_EQ(attemptsLogged(), static_cast<int>(attempt));
        ASSERT_TRUE(until([this] { return net.isDisconnected(); })) << "attempt " << attempt;
    }
    // The error is set once the fifth attempt has failed, not before it. From then on waiting does
    // not help, and repeated calls log the refusal a single time.
    EXPECT_TRUE(net.isSetupConnectionError());
    now += 60;
    net.reconnect();
    net.reconnect();
    EXPECT_EQ(attemptsLogged(), 5);
    EXPECT_EQ(server.accepted(), 6);
    int refusals = 0;
    for (const std::string& line : log.lines()) {
        refusals += line.find("cannot reconnect: the last attempts all failed") != std::string::npos;
    }
    EXPECT_EQ(refusals, 1);

    // A new connect starts a new session.
    connectAndAccept();
    EXPECT_FALSE(net.isSetupConnectionError());
}

TEST_F(Connection, AHeartbeatStartsTheCountOfFailedReconnectsAgain) {
    connectAndAccept();
    net.setSessionToken("token");
    server.refuseNextConnect();
    dropAndSeeIt();
    net.reconnect();
    ASSERT_TRUE(until([this] { return net.isDisconnected(); }));
    now += 0.5;
    net.reconnect();
    // The connection can count as connected before the server has accepted it, so the test also
    // waits for hasClient; dropAndSeeIt needs a client to close.
    ASSERT_TRUE(until([this] { return net.isConnected() && server.hasClient(); }));
    EXPECT_EQ(attemptsLogged(), 2);

    // Two attempts have been used by now. The heartbeat resets that count, so the next reconnect
    // is attempt 1 again, with a delay of 0 and no step of the clock.
    net.heartBeat();
    dropAndSeeIt();
    // Without this, the line from the very first attempt would satisfy the check below.
    log.clear();
    net.reconnect();
    EXPECT_TRUE(log.contains("reconnect attempt 1 of 5")) << "at once, counted from one";
}

TEST_F(Connection, WithoutServerOrTokenTheSessionCannotBeSetUpAgain) {
    EXPECT_TRUE(net.isSetupConnectionError()) << "never connected";
    connectAndAccept();
    dropAndSeeIt();
    EXPECT_TRUE(net.isSetupConnectionError());
    net.reconnect();
    EXPECT_TRUE(log.contains("cannot reconnect: no session token"));
    EXPECT_EQ(attemptsLogged(), 0);

    // The token belongs to the session its connect began.
    connectAndAccept();
    net.setSessionToken("token");
    // This connect begins a new session and forgets the token set just before it, so after the
    // drop there is nothing to resume with.
    ASSERT_TRUE(net.connect("127.0.0.1", server.port(), true));
    ASSERT_TRUE(until([this] { return net.isConnected(); }));
    dropAndSeeIt();
    EXPECT_TRUE(net.isSetupConnectionError());
}
