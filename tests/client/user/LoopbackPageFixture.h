#pragma once

// A page test against the loopback game server: the device's calendar (and the server's with
// it) held at a start the test gives, a fresh server with the save the test builds, the player
// logged in through the program's own start-up, and the taps, tips, requests and deliveries the
// page tests read.

#include "UserFixture.h"
#include "client/utils/tips/ShowTips.h"
#include "platform/host/core/Clock.h"
#include "tools/gameServer/GameServer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A save's player past the tutorial, named "player".
PlayerInfoMsg& addPlayer(loopback::PlayerSave& save);
// The save's lead hero in the first cell.
HeroMsg& addLead(loopback::PlayerSave& save, InstanceId id, int type, int level);

class LoopbackPageTest : public UserTest {
protected:
    explicit LoopbackPageTest(double calendarStart) : calendar_(calendarStart) {}

public:
    void SetUp() override;
    void TearDown() override;
    // The device's calendar moves on by that much (the server's with it), then a frame passes.
    void passTime(double seconds);
    // The calendar set to that time, with no frame.
    void setCalendar(double at) { calendar_ = at; }
    double calendar() const { return calendar_; }

    // A fresh server with that save; logged in once the condition holds, the tips cleared and
    // the requests counted from here.
    void startServer(loopback::ServerOptions options, const std::function<bool()>& loggedIn);

    // Taps the path and lets the debounce pass.
    void tap(const std::string& path);
    std::vector<TipId> tipIds() const;
    // Every request since startServer(), by name, or as `describe` words it.
    std::vector<std::string> sent() const;
    std::vector<std::string>
    sent(const std::function<std::string(const loopback::Received&)>& describe) const;
    // Delivers what the server sent until the condition holds.
    void deliver(const std::function<bool()>& condition);

    std::unique_ptr<loopback::GameServer> server;

private:
    std::size_t framesBefore_ = 0;
    double calendar_;
    host::ClockSource previousCalendar_;
};

} // namespace test
