#pragma once

// The record's bed with the server clock set to a local time of the device's zone (CST-8)
// and a recording device for the local pushes.

#include "UserFixture.h"
#include "common/base/Value.h"
#include "platform/host/core/Clock.h"
#include "support/bridge/RecordingDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

class ReminderTest : public UserTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The device clock at that local time of 2024-06-<day> (the 2nd is a Sunday), with the
    // server clock `serverAhead` seconds ahead of it.
    void setDeviceTime(int day, int hour, int minute, double serverAhead = 0);
    // The lead hero in the line-up at that level, so features open by level.
    static void setPlayerLevel(int level);
    // The account's table of the store (under its index), created when missing.
    static Value accountTable();

    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    host::ClockSource previousCalendar;
};

} // namespace test
