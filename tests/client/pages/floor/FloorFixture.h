#pragma once

// The tower against the loopback game server: a player logged in from a save with the tower's
// run, best floor, resets used, targets claimed and gems the test gives; the tower opened by a
// tap on the hub's tower building, through the program's own registrations.

#include "LoopbackPageFixture.h"
#include "client/pages/floor/FloorActionPage.h"
#include "client/pages/floor/FloorPage.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

class FloorTest : public LoopbackPageTest {
public:
    FloorTest() : LoopbackPageTest(kCalendarStart) {}

    // 2026-06-01 10:00:00 UTC.
    static constexpr double kCalendarStart = 1780308000;
    static constexpr const char* kView = "kTagFloorActionPage/pnl_root/pnl_xinxi/kTagFloorPage/pnl_root/";

    struct Tower {
        int level = 30;
        int floor = 0;
        int best = 0;
        int resetsUsed = 0;
        std::int64_t gem = 1000;
        std::vector<int> claimed = {};
    };

    void TearDown() override;

    void start(const Tower& tower);
    // Taps the hub's tower building and lets the entrance play.
    void openTower();
    clsFloorPage* view() const { return clsFloorPage::running(); }
    // kView + widget.
    static std::string at(const std::string& widget) { return kView + widget; }

    // Steps virtual time and the connection until the condition holds, at most that long.
    bool stepUntil(const std::function<bool()>& condition, double seconds = 10);
    // Plays the battle to its result page, taps it and waits for the hub.
    void fightToHub();
    // The controls are where they rest: the fight button opaque, the tab bar in place.
    bool controlsBack() const;
    // The reward pop-ups shown so far (each plays its sound when it is asked for).
    std::size_t awardsShown() const;
    // The floorRequest keeperIDs sent, in order.
    std::vector<int> fightsSent() const;
};

} // namespace test
