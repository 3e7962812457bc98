#include "support/loopback/LoopbackClient.h"

#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"

#include <memory>

#include <login.pb.h>

namespace test {

bool connectToLoopback(loopback::GameServer& server) {
    net = std::make_shared<host::GameConnection>();
    net->start();
    net->setPacketHandler(&spt_OnPacketHandler);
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
        server.pump();
        net->processPacket();
        if (condition()) {
            return true;
        }
    }
    return false;
}

} // namespace test
