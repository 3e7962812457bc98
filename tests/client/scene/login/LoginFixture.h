#pragma once

// The login module on the client bed: a recording device, a process-only credential store,
// the login module and the player record's handlers registered, the session ticks running
// and the loopback game server as the stored server.

#include "CH/ch_serverList/ServerInfo.h"
#include "support/LogCapture.h"
#include "support/bridge/RecordingDevice.h"
#include "support/client/ClientBed.h"
#include "tools/gameServer/GameServer.h"

#include <functional>
#include <memory>

namespace test {

class LoginTest : public ClientTest {
protected:
    explicit LoginTest(loopback::ServerOptions options = {}) : server(std::move(options)) {}

    void SetUp() override;
    void TearDown() override;

    ServerInfo loopbackEntry() const;
    // Builds a login scene with the module's maker and runs it.
    void showLogin();
    // Steps the bed and the server until the condition holds, at most `seconds`.
    bool settle(const std::function<bool()>& condition, double seconds = 3);
    template <class Scene>
    Scene* running() const {
        return dynamic_cast<Scene*>(runningNode());
    }
    // The running scene as a node, so the casts above need no null test.
    engine::Node* runningNode() const;
    bool indicatorShown() const;
    // What the stand-in that runs says comes next; empty when none runs.
    std::string nextScene() const;

    LogCapture log;
    loopback::GameServer server;
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
};

} // namespace test
