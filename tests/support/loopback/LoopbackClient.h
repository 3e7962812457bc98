#pragma once

// The client's connection (`net`) to a loopback game server of the test, with the dispatcher as
// its packet handler, and the polling that moves frames both ways.

#include "tools/gameServer/GameServer.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

// Server options holding the shipped sample save (tools/gameServer/saves/sample.json).
[[nodiscard]] loopback::ServerOptions sampleServerOptions();

// A new started connection in `net`, connected to the server and accepted by it.
[[nodiscard]] bool connectToLoopback(loopback::GameServer& server);
// Sends "loginRequest" under the name; true once the server has it.
[[nodiscard]] bool loginToLoopback(loopback::GameServer& server, const std::string& username = "player");
// Polls the server and delivers what the client received until the condition holds (a bounded
// number of rounds); answers whether it did.
[[nodiscard]] bool deliverUntil(loopback::GameServer& server, const std::function<bool()>& condition);

// The frames the server received from the client since the first `from` of them, heartbeats
// left out, each as `describe` words it. A heartbeat answer goes last and is not answered: once
// the server has it, it has everything sent before.
[[nodiscard]] std::vector<std::string>
requestsSince(loopback::GameServer& server, std::size_t from,
              const std::function<std::string(const loopback::Received&)>& describe);

// The last request of that name the server received, decoded (empty when none came).
template <class Message>
Message lastRequest(const loopback::GameServer& server, const std::string& name) {
    Message body;
    for (const host::Frame& frame : server.frames()) {
        if (frame.name == name) {
            body.ParseFromString(frame.body);
        }
    }
    return body;
}

} // namespace test
