/*
 * Binds a page test to a game server it owns and to a calendar it sets by hand. SetUp() installs
 * the calendar, startServer() logs in and remembers how many frames the login took, and tap(),
 * deliver() and sent() then work on that connection. startServer() has to come before deliver()
 * and sent(), which dereference the server it creates.
 */
#include "LoopbackPageFixture.h"

#include "client/Session.h"
#include "client/utils/response/EventResponse.h"
#include "support/loopback/LoopbackClient.h"

namespace test {

PlayerInfoMsg& addPlayer(loopback::PlayerSave& save) {
    PlayerInfoMsg& info = save.playerinfo.emplace();
    info.set_guiderecordflags(kTutorialFinished);
    info.set_name("player");
    return info;
}

HeroMsg& addLead(loopback::PlayerSave& save, InstanceId id, int type, int level) {
    HeroMsg& lead = save.heroes.emplace_back();
    lead.set_id(id);
    lead.set_type(type);
    lead.set_postion(1);
    lead.set_level(level);
    return lead;
}

void LoopbackPageTest::SetUp() {
    UserTest::SetUp();
    // The clock reads calendar_ at each call, so a later change shows at once. It captures this
    // fixture, so TearDown() has to put the previous clock back.
    previousCalendar_ = host::setCalendarClock([this] { return calendar_; });
}

void LoopbackPageTest::TearDown() {
    g_eventResponse.clear();
    // The client side is dropped while the server still exists.
    net.reset();
    server.reset();
    host::setCalendarClock(std::move(previousCalendar_));
    UserTest::TearDown();
}

void LoopbackPageTest::passTime(double seconds) {
    calendar_ += seconds;
    bed.advance(0.1);
}

void LoopbackPageTest::startServer(loopback::ServerOptions options, const std::function<bool()>& loggedIn) {
    g_eventResponse.clear();
    net.reset();
    resetUser();
    server = std::make_unique<loopback::GameServer>(std::move(options));
    ASSERT_NO_FATAL_FAILURE(enterGame(*server, loggedIn));
    // Frames up to here belong to the login, so sent() starts after them.
    framesBefore_ = server->frames().size();
    bed.clearTips();
}

void LoopbackPageTest::tap(const std::string& path) {
    ASSERT_TRUE(bed.tap(path)) << bed.missing();
    bed.advance(0.3);
}

std::vector<TipId> LoopbackPageTest::tipIds() const {
    std::vector<TipId> ids;
    for (const ShownTip& tip : bed.tips()) {
        ids.push_back(tip.id);
    }
    return ids;
}

std::vector<std::string> LoopbackPageTest::sent() const {
    return sent([](const loopback::Received& received) { return received.frame.name; });
}

std::vector<std::string>
LoopbackPageTest::sent(const std::function<std::string(const loopback::Received&)>& describe) const {
    return requestsSince(*server, framesBefore_, describe);
}

void LoopbackPageTest::deliver(const std::function<bool()>& condition) {
    ASSERT_TRUE(deliverUntil(*server, condition));
    bed.advance(0.1);
}

} // namespace test
