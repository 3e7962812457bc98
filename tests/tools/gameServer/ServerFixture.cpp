/*
 * Sets up what the loopback server tests share: the built tables, a process clock that reads the
 * fixture's `now`, server options made from the sample save, and raw peers that log in or
 * challenge a rival. The tables load before a suite's first test, while the clock is swapped in
 * and put back around each test. A test takes its options, builds a server from them, then passes
 * that server to the helpers that wait for its answers.
 */
#include "ServerFixture.h"

#include "common/logic/config/LoadConfigs.h"
#include "platform/host/core/Clock.h"
#include "tools/gameServer/OtherPlayers.h"

#include <string>
#include <utility>
#include <vector>

#include <login.pb.h>

namespace test {

namespace {

// Heroes of that level, each (type, position), under ids from 1.
loopback::OtherPlayer rival(std::int64_t id, int arenaRank, int level,
                            const std::vector<std::pair<int, int>>& heroes) {
    loopback::OtherPlayer player;
    player.playerID = id;
    player.name = "rival" + std::to_string(id);
    player.level = level;
    player.arenaRank = arenaRank;
    std::int64_t heroId = 1;
    for (const auto& [type, position] : heroes) {
        HeroMsg& hero = player.lineup.emplace_back();
        hero.set_id(heroId++);
        hero.set_type(type);
        hero.set_postion(position);
        hero.set_level(level);
    }
    return player;
}

} // namespace

void ServerFixture::SetUpTestSuite() {
    ASSERT_TRUE(loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT))) << "the built tables do not load";
}

// `now` is declared before `previous_`, so it already holds 1000 when the clock that reads it is
// installed.
ServerFixture::ServerFixture() : previous_(host::setProcessClock([this] { return now; })) {}

ServerFixture::~ServerFixture() {
    host::setProcessClock(previous_);
}

loopback::ServerOptions ServerFixture::sampleOptions() {
    loopback::ServerOptions options;
    options.save = *loopback::loadSave(IC_SAMPLE_SAVE);
    options.recordFrames = false;
    return options;
}

std::unique_ptr<RawPeer> ServerFixture::loggedIn(loopback::GameServer& server) {
    auto peer = std::make_unique<RawPeer>(server.port());
    loginRequest login;
    login.set_username("tester");
    EXPECT_TRUE(peer->send("loginRequest", login, 1));
    EXPECT_TRUE(peer->await(server, "loadPlayerinfofinished")) << "the login and its record";
    return peer;
}

loopback::ServerOptions ServerFixture::arenaOptions(int strongPlace) {
    loopback::ServerOptions made = sampleOptions();
    made.save.arenaRank = 6;
    // By default the strong rival stands at place 1, above the weak one at 2 and the player at 6.
    made.save.otherPlayers = {rival(kStrongRival, strongPlace, 90, {{50000, 1}, {10100, 2}, {10200, 3}}),
                              rival(kWeakRival, 2, 1, {{10100, 1}})};
    return made;
}

std::optional<rankBattleResponse> ServerFixture::challenge(loopback::GameServer& server, RawPeer& peer,
                                                           std::int64_t target, std::uint32_t sequence) {
    rankBattleRequest request;
    request.set_target(target);
    // A second challenge by the same peer needs another number, or it counts as a copy of the
    // first.
    EXPECT_TRUE(peer.send("rankBattleRequest", request, sequence));
    return peer.awaitBody<rankBattleResponse>(server, "rankBattleResponse");
}

} // namespace test
