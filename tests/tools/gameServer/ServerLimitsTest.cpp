// The limits of the loopback server's connections: a peer that does not read is closed at the
// output cap, one that floods gets its budget per round and no more, answers made before a
// half-close still go out, no descriptors left stops accepting without a spin, a crowd of
// connects fits the backlog, and an idle server sleeps until a timer needs it.

#include "ServerFixture.h"
#include "support/LogCapture.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chat.pb.h>
#include <heartbeat.pb.h>
#include <login.pb.h>

namespace {

using loopback::GameServer;
using test::RawPeer;

class ServerLimitsTest : public test::ServerFixture {};

// Uploads a clip of `bytes` and answers its id.
std::string uploadClip(GameServer& server, RawPeer& peer, std::uint32_t& sequence, std::size_t bytes) {
    EXPECT_TRUE(peer.send("msgvoiceBegin", msgvoiceBegin{}, ++sequence));
    for (std::size_t sent = 0; sent < bytes; sent += 30000) {
        msgvoiceContent chunk;
        chunk.set__data(std::string(std::min<std::size_t>(30000, bytes - sent), 'v'));
        EXPECT_TRUE(peer.send("msgvoiceContent", chunk, ++sequence));
        server.pump(std::chrono::milliseconds(0));
    }
    msgvoiceEnd end;
    end.set_len(30);
    EXPECT_TRUE(peer.send("msgvoiceEnd", end, ++sequence));
    const auto line = peer.awaitBody<msgrecevicechat>(server, "msgrecevicechat");
    return line ? line->voiceid() : std::string{};
}

TEST_F(ServerLimitsTest, APeerThatDoesNotReadIsClosedAtTheOutputCap) {
    GameServer server(sampleOptions());
    auto peer = loggedIn(server);
    std::uint32_t sequence = 1;
    const std::string clip = uploadClip(server, *peer, sequence, 1024 * 1024);
    test::LogCapture log;
    for (int ask = 0; ask < 16 && server.connections() > 0; ++ask) {
        requestVoice request;
        request.set_id(clip);
        peer->send("requestVoice", request, ++sequence); // never read
        for (int round = 0; round < 5; ++round) {
            server.pump(std::chrono::milliseconds(0));
        }
    }
    EXPECT_EQ(server.connections(), 0u);
    EXPECT_TRUE(log.contains("bytes wait for a client that does not read"));
}

TEST_F(ServerLimitsTest, AFloodingPeerGetsItsBudgetPerRoundAndAFreshLoginIsAnsweredAtOnce) {
    GameServer server(sampleOptions());
    auto flood = loggedIn(server);
    // Heartbeat answers: no answer each, so nothing holds the flood back but the budget.
    std::string frames;
    for (std::uint32_t n = 2; frames.size() < 256 * 1024; ++n) {
        frames += *host::encodeFrame("heartbeat", n, heartbeat{}.SerializeAsString());
    }
    const ssize_t queued = ::send(flood->fd(), frames.data(), frames.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ASSERT_GT(queued, 64 * 1024);
    server.pump(std::chrono::milliseconds(0));
    const int afterOne = server.heartbeatAnswers();
    EXPECT_LE(afterOne, GameServer::kFrameBudget);

    RawPeer fresh(server.port());
    loginRequest login;
    ASSERT_TRUE(fresh.send("loginRequest", login, 1));
    EXPECT_TRUE(fresh.await(server, "loginResponse", 3)) << "answered within three rounds";
    EXPECT_LE(server.heartbeatAnswers() - afterOne, 4 * GameServer::kFrameBudget);
    EXPECT_TRUE(server.frames().empty()) << "handled frames are not kept";
}

// A peer that asks, closes its side at once and reads slowly still gets every answer: the
// server sends what it made before it closes the socket.
TEST_F(ServerLimitsTest, AnswersMadeBeforeAHalfCloseAreSentBeforeTheSocketCloses) {
    GameServer server(sampleOptions());
    for (int attempt = 0; attempt < 20; ++attempt) {
        RawPeer peer(server.port());
        loginRequest login;
        ASSERT_TRUE(peer.send("loginRequest", login, 1));
        peer.halfClose();
        EXPECT_TRUE(peer.await(server, "loadPlayerinfofinished")) << "attempt " << attempt;
        EXPECT_TRUE(peer.closedByServer(server));
    }
    auto uploader = loggedIn(server);
    std::uint32_t sequence = 1;
    const std::string clip = uploadClip(server, *uploader, sequence, 1000000);
    RawPeer slow(server.port(), 4096);
    loginRequest login;
    ASSERT_TRUE(slow.send("loginRequest", login, 1));
    for (std::uint32_t ask = 2; ask < 5; ++ask) {
        requestVoice request;
        request.set_id(clip);
        ASSERT_TRUE(slow.send("requestVoice", request, ask));
    }
    slow.halfClose();
    for (int round = 0; round < 50; ++round) {
        server.pump(std::chrono::milliseconds(0)); // the slow peer reads nothing yet
    }
    ASSERT_TRUE(slow.closedByServer(server));
    EXPECT_EQ(
        std::ranges::count_if(slow.frames(), [](const host::Frame& f) { return f.name == "msgvoiceEnd"; }),
        3);
}

TEST_F(ServerLimitsTest, OutOfDescriptorsItStopsAcceptingUntilOneIsFree) {
    GameServer server(sampleOptions());
    auto first = std::make_unique<RawPeer>(server.port());
    server.pump(std::chrono::milliseconds(0));
    ASSERT_EQ(server.accepted(), 1);
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    const int highest = ::dup(0);
    ::close(highest);
    const rlimit tight{static_cast<rlim_t>(highest + 8), limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    RawPeer waiting(server.port());
    std::vector<int> taken; // every descriptor left, so the server has none to accept with
    for (int fd = ::dup(0); fd >= 0; fd = ::dup(0)) {
        taken.push_back(fd);
    }
    test::LogCapture log;
    for (int round = 0; round < 20; ++round) {
        server.pump(std::chrono::milliseconds(0));
    }
    EXPECT_EQ(server.accepted(), 1);
    EXPECT_EQ(std::ranges::count_if(log.lines(),
                                    [](const std::string& line) {
                                        return line.find("out of descriptors") != std::string::npos;
                                    }),
              1);
    EXPECT_GE(server.nextWake().count(), 500) << "it rests rather than waking for the listener";
    for (const int fd : taken) {
        ::close(fd);
    }
    ::setrlimit(RLIMIT_NOFILE, &limit);
    first->halfClose();
    ASSERT_TRUE(first->closedByServer(server));
    first.reset();
    server.pump(std::chrono::milliseconds(0));
    EXPECT_EQ(server.accepted(), 2) << "a freed descriptor lets it accept again";
}

TEST_F(ServerLimitsTest, ThreeHundredConnectsAtOnceAllCompleteWithoutARetransmit) {
    GameServer server(sampleOptions());
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int i = 0; i < 300; ++i) {
        peers.push_back(std::make_unique<RawPeer>(server.port()));
    }
    // The handshakes complete in the kernel, into the backlog, while the server does nothing.
    std::vector<pollfd> entries;
    for (const auto& peer : peers) {
        entries.push_back({peer->fd(), POLLOUT, 0});
    }
    int connected = 0;
    for (int round = 0; round < 20 && connected < 300; ++round) {
        ::poll(entries.data(), entries.size(), 10);
        connected = static_cast<int>(
            std::ranges::count_if(entries, [](const pollfd& e) { return e.revents & POLLOUT; }));
    }
    EXPECT_EQ(connected, 300);
}

TEST_F(ServerLimitsTest, AnIdleServerSleepsUntilItsNextTimer) {
    loopback::ServerOptions options = sampleOptions();
    EXPECT_EQ(GameServer(options).nextWake().count(), 60000) << "nothing to do: the longest rest";
    options.heartbeatInterval = 2;
    GameServer server(std::move(options));
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < 50; ++i) {
        idle.push_back(std::make_unique<RawPeer>(server.port()));
    }
    server.pump(std::chrono::milliseconds(0));
    EXPECT_EQ(server.connections(), 50u);
    now += 0.5;
    EXPECT_EQ(server.nextWake().count(), 1500) << "until the next heartbeat";
}

} // namespace
