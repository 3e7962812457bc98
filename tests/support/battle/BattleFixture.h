#pragma once

// The bed with the hub stand-in running under its cover, the campaign battle module and the
// player-sync push registered, and a logged-in connection to the loopback game server with
// the shipped sample save; the game data and schemas of the build.

#include "support/LogCapture.h"
#include "support/bridge/RecordingDevice.h"
#include "support/client/ClientBed.h"
#include "tools/gameServer/GameServer.h"

#include <functional>
#include <memory>

class clsDialoguePage;

namespace test {

class BattleTest : public ClientTest {
protected:
    BattleTest();
    // The sample save as the test changes it.
    explicit BattleTest(const std::function<void(loopback::PlayerSave&)>& adjustSave);
    void SetUp() override;
    void TearDown() override;

    // Polls the network (both ends, no bed time) until the condition holds.
    bool settle(const std::function<bool()>& condition);
    // Steps the bed and the server in frames.
    void step(double seconds);
    // Steps until the condition holds, at most `seconds`.
    bool stepUntil(const std::function<bool()>& condition, double seconds = 5);
    // Steps frames until no scene change is under way (a switch waiting for its frame, a cover
    // closing or lifting), when a battle may start again.
    bool stepUntilSceneSettles();

    // Asks the server for a campaign battle and waits until its answer was handled.
    void requestBattle(int checkpoint);
    std::vector<int> tipIds() const;

    // The story line showing over the running scene, if any.
    clsDialoguePage* line() const;
    // Taps the line showing away; its id, 0 when none showed.
    int tapLine();

    LogCapture log;
    loopback::GameServer server;
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
};

} // namespace test
