#include "ServerFixture.h"

#include "common/logic/config/LoadConfigs.h"
#include "platform/host/core/Clock.h"

#include <login.pb.h>

namespace test {

void ServerFixture::SetUpTestSuite() {
    ASSERT_TRUE(loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT))) << "the built tables do not load";
}

ServerFixture::ServerFixture() : previous_(host::setProcessClock([this] { return now; })) {}

ServerFixture::~ServerFixture() {
    host::setProcessClock(previous_);
}

loopback::ServerOptions ServerFixture::sampleOptions() {
    loopback::ServerOptions options;
    options.save = *loopback::loadSave(IC_SAMPLE_SAVE);
    options.recordFrames = false;
    return options;
}

std::unique_ptr<RawPeer> ServerFixture::loggedIn(loopback::GameServer& server) {
    auto peer = std::make_unique<RawPeer>(server.port());
    loginRequest login;
    login.set_username("tester");
    EXPECT_TRUE(peer->send("loginRequest", login, 1));
    EXPECT_TRUE(peer->await(server, "loadPlayerinfofinished")) << "the login and its record";
    return peer;
}

} // namespace test
