// Every request that changes the player changes the save: its effect is in the file after a
// clean stop, and, in the program, after kill -9 once the save's write interval has passed.

#include "ServerFixture.h"
#include "platform/host/core/FileIo.h"
#include "support/TempDir.h"

#include <arpa/inet.h>
#include <csignal>
#include <ctime>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <heartbeat.pb.h>
#include <heroinfo.pb.h>
#include <item.pb.h>
#include <login.pb.h>
#include <other.pb.h>
#include <task.pb.h>

namespace {

using loopback::GameServer;
using loopback::PlayerSave;

// The sample player with enough of everything for each request to go through. Its shops are
// rolled already and stay so for this day, and its cornucopia event runs: a roll or an event
// started at login is set by the clock, so two servers a second apart would save them apart.
PlayerSave richSave() {
    // The entries match the requests in changes(): item 1 is used, item 2 feeds the practice of
    // hero 2, hero 3 is decomposed or reborn, the wash result waits to be saved and task 9001 to
    // be completed. Changing an id here means changing the table too.
    PlayerSave save = *loopback::parseSave(R"({
      "playerinfo": {"playerid": 10001, "name": "青云试剑", "role": 1, "gold": 1000000, "gem": 10000,
                     "soul": 500, "rock": 100000, "stamina": 60, "vigour": 20, "bFirstChangedName": true,
                     "shopRefreshCD": 4102444800, "cornucopiaCD": 4102444800},
      "shops": {"goodsBuyRecord": {}, "giftBagBuyRecord": {},
                "specialShop": {"refreshPrice": 60, "shopItems": [{"id": 3001}, {"id": 3002}]},
                "soulShop": {"refreshPrice": 60, "shopItems": [{"id": 1001}, {"id": 1002}]}},
      "heroes": [
        {"id": 1, "type": 50000, "postion": 5, "level": 12, "exp": 0, "star": 1},
        {"id": 2, "type": 10100, "postion": 2, "level": 10, "exp": 0, "star": 1},
        {"id": 3, "type": 10200, "level": 3, "exp": 0, "star": 1}
      ],
      "items": [{"id": 1, "type": 5001, "count": 5}, {"id": 2, "type": 5103, "count": 20},
                {"id": 3, "type": 5002, "count": 500}, {"id": 4, "type": 5201, "count": 3}],
      "prolog": true,
      "washLeadResult": {"hp": 10},
      "tasks": {"taskInfo": [{"id": 9001, "complete": false, "awardItems": [{"type": 2, "count": 5}]}]}
    })",
                                           "rich");
    // The number of whole days since the epoch, so login finds the shops already rolled for today
    // and leaves them alone.
    save.shopDay = std::time(nullptr) / 86400;
    return save;
}

// The state a request needs before it can change something. Creating a player needs an empty save,
// and washing the lead starts from one without a result still waiting.
enum class Start { rich, noRole, noPendingWash };

// One request and the state it starts from. The body is a function, so the message is built when
// it is sent.
struct Change {
    const char* name;
    std::function<std::string()> body;
    Start start = Start::rich;
    bool drawn = false; // its outcome is drawn at random, so no second run gives the same
};

PlayerSave startOf(Start start) {
    PlayerSave save = start == Start::noRole ? PlayerSave{} : richSave();
    if (start == Start::noPendingWash) {
        save.washLeadResult.reset();
    }
    return save;
}

template <class Message>
std::function<std::string()> bodyOf(std::function<void(Message&)> fill) {
    // The message type must be named at each use, as it cannot be deduced from a generic lambda.
    // `fill` is captured by copy because the returned function outlives this call, and each call
    // fills a fresh message.
    return [fill] {
        Message message;
        fill(message);
        return message.SerializeAsString();
    };
}

const std::vector<Change>& changes() {
    // Built once and shared by both restart tests. The name is the frame name the server receives.
    // The order counts in the kill test, where the requests follow each other on one player and a
    // later one works on what the earlier ones left.
    static const std::vector<Change> table = {
        {"createPlayerRequest", bodyOf<createPlayerRequest>([](auto& m) {
             m.set_playername("新人");
             m.set_role(1);
         }),
         Start::noRole},
        {"completeProlog", bodyOf<completeProlog>([](auto&) {})},
        {"guideRecordRequest", bodyOf<guideRecordRequest>([](auto& m) { m.set_guiderecordflags(12345); })},
        {"CDKeyRequest", bodyOf<CDKeyRequest>([](auto& m) { m.set_cdkey("XIAN2026"); })},
        {"msgUseItem", bodyOf<msgUseItem>([](auto& m) { m.set_id(1); })},
        {"heroFormationRequest", bodyOf<heroFormationRequest>([](auto& m) {
             m.set_heromember1(3);
             m.set_heromember2(2);
             m.set_heromember5(1);
         })},
        {"requestRecruit", bodyOf<requestRecruit>([](auto& m) { m.set_type(3); }), Start::rich, true},
        {"washLeadRequest", bodyOf<washLeadRequest>([](auto& m) { m.set_isten(true); }), Start::noPendingWash,
         true},
        {"msgdecompose", bodyOf<msgdecompose>([](auto& m) { m.add_heros(3); })},
        {"rebirthHero", bodyOf<rebirthHero>([](auto& m) { m.set_heroid(3); })},
        {"practiceHero", bodyOf<practiceHero>([](auto& m) {
             m.set_heroid(2);
             m.set_itemid(2);
         })},
        {"saveWashLeadRequest", bodyOf<saveWashLeadRequest>([](auto& m) { m.set_issave(true); })},
        {"updateMatrixRequest", bodyOf<updateMatrixRequest>([](auto& m) { m.set_matrixid(1); })},
        {"loginAwardRequest", bodyOf<loginAwardRequest>([](auto&) {})},
        {"completeTask", bodyOf<completeTask>([](auto& m) {
             m.set_tasktype(3);
             m.set_id(9001);
         })},
        {"renameRequest", bodyOf<renameRequest>([](auto& m) { m.set_newname("新名字"); })},
    };
    return table;
}

// A heartbeat that asks for the time: its answer comes once everything before it is handled.
std::string barrier() {
    heartbeat ask;
    ask.set_timestamp(1);
    return ask.SerializeAsString();
}

class RestartTest : public test::ServerFixture {};

// Gives each request a server of its own, so a change missing from the file points to that request
// alone. The state is noted while the server lives and compared with the file once it has been
// destroyed.
TEST_F(RestartTest, EachChangeIsInTheSaveAfterACleanStop) {
    test::TempDir folder;
    const std::filesystem::path file = folder / "save.json";
    for (const Change& change : changes()) {
        const PlayerSave start = startOf(change.start);
        // The file begins with the starting state, so it can only match the changed one if the
        // server wrote it.
        ASSERT_TRUE(loopback::writeSave(file, start));
        std::string kept;
        {
            loopback::ServerOptions options;
            options.save = start;
            options.savePath = file;
            options.recordFrames = false;
            GameServer server(std::move(options));
            auto peer = std::make_unique<test::RawPeer>(server.port());
            ASSERT_TRUE(peer->send("loginRequest", loginRequest{}, 1));
            // The table's bodies are already serialized, so the frame is encoded here instead of
            // going through send().
            ASSERT_TRUE(peer->sendBytes(*host::encodeFrame(change.name, 2, change.body())));
            ASSERT_TRUE(peer->sendBytes(*host::encodeFrame("heartbeat", 3, barrier())));
            // Waiting for the heartbeat ensures that the change has been handled before the state
            // is noted.
            ASSERT_TRUE(peer->await(server, "heartbeat")) << change.name;
            kept = loopback::saveText(server.save());
            EXPECT_NE(kept, loopback::saveText(start)) << change.name << " changed nothing: fix the table";
        } // a clean stop
        // Leaving the block destroyed the peer first and then the server, in reverse order of
        // declaration. The server's stop is what wrote the file.
        const std::optional<PlayerSave> written = loopback::loadSave(file);
        ASSERT_TRUE(written) << change.name;
        EXPECT_EQ(loopback::saveText(*written), kept) << change.name;
    }
}

TEST_F(RestartTest, ManyChangesInABurstAreOneWriteAndLeftoversOfACutWriteAreRemoved) {
    test::TempDir folder;
    const std::filesystem::path file = folder / "save.json";
    ASSERT_TRUE(loopback::writeSave(file, richSave()));
    // The call returns an error text, so an empty one means that the write succeeded.
    ASSERT_TRUE(host::writeFileAtomically(folder / "elsewhere.json", "{}").empty());
    // These must exist before the server is built, since its start is what removes them. They hold
    // broken JSON, as a write cut short would leave.
    for (const char* leftover : {"save.json.tmp", "save.json.tmp.1"}) {
        std::ofstream(folder / leftover) << "{";
    }
    loopback::ServerOptions options;
    options.save = richSave();
    options.savePath = file;
    GameServer server(std::move(options));
    EXPECT_FALSE(std::filesystem::exists(folder / "save.json.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "save.json.tmp.1"));
    auto peer = loggedIn(server);
    // 298 requests, each with another value and the last with 299, so the file shows whether the
    // latest state was the one written.
    for (std::uint32_t n = 2; n < 300; ++n) {
        guideRecordRequest guide;
        guide.set_guiderecordflags(n);
        ASSERT_TRUE(peer->send("guideRecordRequest", guide, n));
    }
    ASSERT_TRUE(peer->sendBytes(*host::encodeFrame("heartbeat", 300, barrier())));
    ASSERT_TRUE(peer->await(server, "heartbeat"));
    // The fixture's clock has not moved since the changes, so the interval is still open however
    // long the requests really took.
    EXPECT_EQ(server.saveWrites(), 0) << "nothing is written inside the interval";
    // Moving the clock by the interval makes one pump enough for the write to fall due.
    now += loopback::SaveKeeper::kWriteInterval;
    server.pump(std::chrono::milliseconds(0));
    EXPECT_EQ(server.saveWrites(), 1);
    EXPECT_EQ(loopback::loadSave(file)->playerinfo->guiderecordflags(), 299);
}

// The program, killed with SIGKILL after the interval, keeps every change; started again on
// that file, a used gift code stays used.
class Program {
public:
    // Starts the server program as a child on a free port. Binding with port 0 lets the system
    // pick one, getsockname reads it back, and the probe is closed so that the program can take
    // the port itself.
    explicit Program(const std::filesystem::path& save) {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), size);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        ::close(probe);
        pid_ = ::fork();
        // In the child, execl returns only if it failed. _exit then ends the process without
        // running the test program's own exit handlers.
        if (pid_ == 0) {
            const std::string portText = std::to_string(port);
            ::execl(IC_SERVER_PROGRAM, IC_SERVER_PROGRAM, "--port", portText.c_str(), "--save", save.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~Program() { stop(SIGKILL); }
    // Stops it with the signal; its exit status.
    int stop(int signal) {
        // The id is -1 once the child has been stopped, so the destructor does nothing after an
        // explicit stop. Without this check kill would be called with -1, which signals every
        // process the user may signal.
        if (pid_ <= 0) {
            return -1;
        }
        ::kill(pid_, signal);
        // waitpid also reaps the child. The returned value is the raw wait status, to be read with
        // macros such as WIFSIGNALED, and it is 0 only for a normal exit with code 0.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    int port = 0;

private:
    pid_t pid_ = -1;
};

// A blocking exchange with the program: frames out, then frames in until one of that name.
std::optional<host::Frame> ask(int fd, host::FrameDecoder& decoder, const std::string& frames,
                               std::string_view name) {
    ::send(fd, frames.data(), frames.size(), MSG_NOSIGNAL);
    char chunk[4096];
    for (int reads = 0; reads < 200; ++reads) {
        // Frames already decoded come before another recv, because the wanted one may have arrived
        // together with others. The caller owns the decoder, so a frame received in part is not
        // lost between calls.
        while (std::optional<host::Frame> frame = decoder.next()) {
            if (frame->name == name) {
                return frame;
            }
        }
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        // Covers a closed connection, an error and the receive timeout set in connectTo, so a
        // silent program ends the wait.
        if (got <= 0) {
            return std::nullopt;
        }
        decoder.feed(std::string_view(chunk, static_cast<std::size_t>(got)));
    }
    return std::nullopt;
}

// Retries while the program is starting: 200 attempts with 50 ms between them, about 10 s in all,
// then -1. Each attempt uses a new socket and closes it on failure.
int connectTo(int port) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            // Five seconds for each recv, so that a program which stops answering fails the test
            // instead of hanging it.
            timeval limit{5, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            return fd;
        }
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the program loads its data
    }
    return -1;
}

// Runs the same requests twice, once in a server inside this process and once in the program, and
// expects the program's file to hold the state of the first run although it had no chance to stop
// cleanly.
TEST_F(RestartTest, AfterKillNineEveryChangeOfTheIntervalBeforeIsInTheSave) {
    test::TempDir folder;
    const std::filesystem::path file = folder / "save.json";
    const PlayerSave start = richSave();
    ASSERT_TRUE(loopback::writeSave(file, start));
    std::string expected;
    {
        // The same requests in this process give the state the file must hold (those whose
        // outcome is drawn at random are left out).
        loopback::ServerOptions options;
        // No save path is given, as only the state in memory is wanted from this server.
        options.save = start;
        GameServer reference(std::move(options));
        test::RawPeer peer(reference.port());
        loginRequest login;
        ASSERT_TRUE(peer.send("loginRequest", login, 1));
        std::uint32_t sequence = 1;
        for (const Change& change : changes()) {
            // All the requests go to one player who starts from richSave(), so those needing
            // another start are left out. The loop that feeds the program uses the same condition,
            // and the two must stay alike for the states to match.
            if (change.start == Start::rich && !change.drawn) {
                // Login took sequence 1, so the changes count on from 2.
                ASSERT_TRUE(peer.sendBytes(*host::encodeFrame(change.name, ++sequence, change.body())));
            }
        }
        ASSERT_TRUE(peer.sendBytes(*host::encodeFrame("heartbeat", ++sequence, barrier())));
        ASSERT_TRUE(peer.await(reference, "heartbeat"));
        expected = loopback::saveText(reference.save());
    }
    {
        Program program(file);
        const int fd = connectTo(program.port);
        ASSERT_GE(fd, 0) << "the program does not listen";
        host::FrameDecoder decoder;
        // Everything is joined into one buffer and sent at once, with login first and the
        // heartbeat last.
        std::string frames = *host::encodeFrame("loginRequest", 1, loginRequest{}.SerializeAsString());
        std::uint32_t sequence = 1;
        for (const Change& change : changes()) {
            if (change.start == Start::rich && !change.drawn) {
                frames += *host::encodeFrame(change.name, ++sequence, change.body());
            }
        }
        frames += *host::encodeFrame("heartbeat", ++sequence, barrier());
        ASSERT_TRUE(ask(fd, decoder, frames, "heartbeat"));
        // A real sleep, because the program is another process and does not see the fixture's
        // clock. Three intervals leave room for the write to fall due and finish before the kill.
        std::this_thread::sleep_for(std::chrono::duration<double>(3 * loopback::SaveKeeper::kWriteInterval));
        const int status = program.stop(SIGKILL);
        // Shows that the signal ended the program. Had it exited by itself, a clean stop could
        // have written the file and the test would prove nothing about the interval.
        EXPECT_TRUE(WIFSIGNALED(status));
        ::close(fd);
    }
    const std::optional<PlayerSave> written = loopback::loadSave(file);
    ASSERT_TRUE(written);
    // Comparing the whole save as text covers the effect of each request sent, without a check for
    // every field.
    EXPECT_EQ(loopback::saveText(*written), expected);

    // A second program reads the file the killed one left. Its gift code was redeemed among the
    // changes above.
    Program again(file);
    const int fd = connectTo(again.port);
    ASSERT_GE(fd, 0);
    host::FrameDecoder decoder;
    CDKeyRequest code;
    code.set_cdkey("XIAN2026");
    // Login goes first in the same buffer, and ask() passes over its answers until the one for the
    // code comes.
    const std::optional<host::Frame> answer =
        ask(fd, decoder,
            *host::encodeFrame("loginRequest", 1, loginRequest{}.SerializeAsString()) +
                *host::encodeFrame("CDKeyRequest", 2, code.SerializeAsString()),
            "CDKeyResponse");
    ASSERT_TRUE(answer);
    CDKeyResponse refused;
    ASSERT_TRUE(refused.ParseFromString(answer->body));
    EXPECT_EQ(refused.errorid(), 200000) << "a used gift code stays used after a restart";
    // Status 0 means that the program caught SIGTERM and returned normally, since dying from the
    // signal would give another status.
    EXPECT_EQ(again.stop(SIGTERM), 0);
    ::close(fd);
}

} // namespace
