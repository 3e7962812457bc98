#pragma once

// The loopback server of a test over the built game data and the shipped sample save, on a
// process clock the test steps, with raw peers (RawPeer) to talk to it.

#include "RawPeer.h"
#include "platform/host/core/Clock.h"
#include "tools/gameServer/GameServer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include <rank.pb.h>

namespace test {

class ServerFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    ServerFixture();
    ~ServerFixture() override;

    // The sample save; the server keeps no frames, as the program does not.
    static loopback::ServerOptions sampleOptions();
    // A peer that has logged in (its login under sequence 1) and taken the record push.
    std::unique_ptr<RawPeer> loggedIn(loopback::GameServer& server);

    // The arena's rivals of `arenaOptions`: a single level-1 partner and a level-90 line-up.
    static constexpr std::int64_t kWeakRival = 30001;
    static constexpr std::int64_t kStrongRival = 30002;
    // The sample save with the player at arena place 6, the weak rival at place 2 and the
    // strong one at `strongPlace`; each rival is named "rival" and its id.
    static loopback::ServerOptions arenaOptions(int strongPlace = 1);
    // The peer challenges that player in the arena; the answer, if one comes.
    static std::optional<rankBattleResponse> challenge(loopback::GameServer& server, RawPeer& peer,
                                                       std::int64_t target, std::uint32_t sequence = 2);

    double now = 1000;

private:
    host::ClockSource previous_;
};

} // namespace test
