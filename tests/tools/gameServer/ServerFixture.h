#pragma once

// The loopback server of a test over the built game data and the shipped sample save, on a
// process clock the test steps, with raw peers (RawPeer) to talk to it.

#include "RawPeer.h"
#include "platform/host/core/Clock.h"
#include "tools/gameServer/GameServer.h"

#include <gtest/gtest.h>
#include <memory>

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

    double now = 1000;

private:
    host::ClockSource previous_;
};

} // namespace test
