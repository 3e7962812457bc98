#pragma once

// The battle scene on the test bed: campaign battles of the shipped tables with fixed seeds, a
// minimal scene kind (its appearance shows the cards and raises BattleInfo, its dialogue Result, or records a
// wave change), an account table in the local store and frames of any length.

#include "client/scene/battle/Battlescene.h"
#include "common/base/Value.h"
#include "common/logic/battle/PvEBattle.h"
#include "support/client/ClientBed.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

class TestBattleScene : public clsBattlescene {
public:
    // False: the appearance waits for the test.
    explicit TestBattleScene(bool appear) : autoAppear(appear) {}

    bool autoAppear;
    // A wave change goes on to the next wave's banner and fight (without new cards).
    bool continueWaves = false;
    std::vector<std::string> hooks;
    // The battle clock when the dialogue of a wave change was raised.
    double waveChangeAt = -1;

    void doAppearance() override;
    void doDialogue() override;
};

class BattleSceneTest : public ClientTest {
protected:
    static constexpr int kOneWave = 10101;
    static constexpr int kTwoWaves = 10103;
    static constexpr int kThreeWaves = 10105;
    // Three waves that a team of level 3 fights for more than 90 s.
    static constexpr int kLongBattle = 10205;
    static constexpr double kSeed = 7;

    void SetUp() override;
    void TearDown() override;

    // The shared simulation of the checkpoint, as a start response makes it: six partners of
    // the given level (the lead hero at position 1), manual ultimates.
    static std::shared_ptr<clsPvEBattle> campaignBattle(int checkpoint, double level = 1);
    // The battle in g_User.battle and a test scene over a base scene, entered.
    TestBattleScene& enter(std::shared_ptr<clsPvEBattle> battle, bool autoAppear = true);
    // One frame of that many seconds (before the time scale).
    static void frame(double seconds);
    // The lead hero of that level in the player's team (the gates read it).
    static void setLeadLevel(int level);
    static void storeSetting(const char* key, Value value);

    std::shared_ptr<TestBattleScene> scene;
    std::shared_ptr<engine::Scene> base;
};

} // namespace test
