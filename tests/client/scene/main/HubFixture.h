#pragma once

// The record's bed (started from the program's start-up, so the hub opens the pages the program
// registers), the device calendar fixed (at 0 unless a test moves it, so every event window is
// closed) in the zone CST-8, the tutorial finished, and helpers that build the hub and address its widgets.

#include "UserFixture.h"
#include "client/scene/main/MainScene.h"
#include "platform/host/core/Clock.h"

#include <memory>
#include <string>

namespace test {

class HubTest : public UserTest {
protected:
    // Under the running scene's tag, the hub's widget tree.
    static constexpr const char* kRoot = "pnl_root/";
    static constexpr const char* kBuildings = "pnl_root/pnl_world/pnl_orgin/img_world/";

    void SetUp() override;
    void TearDown() override;

    // Builds the hub and runs it.
    std::shared_ptr<clsMainScene> runHub();
    // The device calendar at that local time.
    void setDeviceTime(const CalendarRecord& moment);
    // The lead hero in the line-up at that level.
    static void setPlayerLevel(int level);
    // Lets the shared debounce pass before the next tap.
    void pause() { bed.advance(0.2); }

    host::ClockSource previousCalendar;
};

} // namespace test
