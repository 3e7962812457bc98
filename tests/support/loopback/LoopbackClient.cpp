/*
 * Drives the client side of a loopback session through the global net. connectToLoopback() comes
 * first, since deliverUntil() works on the connection it puts there; the login and the closing
 * heartbeat are sent with sendMsg() and awaited with server.expect().
 */
#include "support/loopback/LoopbackClient.h"

#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include <heartbeat.pb.h>
#include <login.pb.h>

namespace test {

loopback::ServerOptions sampleServerOptions() {
    loopback::ServerOptions options;
    std::optional<loopback::PlayerSave> save = loopback::loadSave(LOOPBACK_SAMPLE_SAVE);
    EXPECT_TRUE(save) << "the shipped sample save loads";
    // EXPECT does not stop the function, so a failed load goes on with a default-made save.
    options.save = save.value_or(loopback::PlayerSave{});
    return options;
}

bool connectToLoopback(loopback::GameServer& server) {
    net = std::make_shared<host::GameConnection>();
    net->start();
    net->setPacketHandler(&deliverServerFrame);
    return net->connect("127.0.0.1", server.port(), true) && server.acceptClient(*net);
}

bool loginToLoopback(loopback::GameServer& server, const std::string& username) {
    loginRequest login;
    login.set_username(username);
    sendMsg("loginRequest", login);
    return server.expect("loginRequest").has_value();
}

bool deliverUntil(loopback::GameServer& server, const std::function<bool()>& condition) {
    constexpr int kRounds = 2000;
    for (int i = 0; i < kRounds; ++i) {
        // The server moves first so that what it sends can be delivered in the same round; the
        // condition is asked after both.
        server.pump();
        net->processPacket();
        if (condition()) {
            return true;
        }
    }
    return false;
}

std::vector<std::string>
requestsSince(loopback::GameServer& server, std::size_t from,
              const std::function<std::string(const loopback::Received&)>& describe) {
    heartbeat marker;
    marker.set_timestamp(0);
    sendMsg("heartbeat", marker);
    EXPECT_TRUE(server.expect("heartbeat"));
    std::vector<std::string> lines;
    const std::vector<host::Frame>& frames = server.frames();
    // from counts heartbeats too: it is an index into frames(), not into the returned lines.
    for (std::size_t i = from; i < frames.size(); ++i) {
        if (frames[i].name != "heartbeat") {
            lines.push_back(describe(loopback::Received{frames[i]}));
        }
    }
    return lines;
}

} // namespace test
