// The loopback game server as a program: loopback-game-server [--port N] [--save FILE]
// Listens on 127.0.0.1 (port 7001 unless given), answers from the save (every change is
// written back to it) and checks campaign battles against the built game data. Runs until
// interrupted.

#include "common/logic/config/LoadConfigs.h"
#include "platform/host/core/Log.h"
#include "tools/gameServer/GameServer.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
    g_stop = 1;
}

int usage() {
    std::fputs("usage: loopback-game-server [--port N] [--save FILE]\n", stderr);
    return 2;
}

std::optional<int> portOf(std::string_view digits) {
    int port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (error != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535) {
        return std::nullopt;
    }
    return port;
}

} // namespace

int main(int argc, char** argv) {
    loopback::ServerOptions options;
    options.port = loopback::GameServer::kDefaultPort;
    options.heartbeatInterval = loopback::GameServer::kDefaultHeartbeatInterval;
    options.recordFrames = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (i + 1 >= argc) {
            return usage();
        }
        if (argument == "--port") {
            const std::optional<int> port = portOf(argv[++i]);
            if (!port) {
                std::fprintf(stderr, "loopback-game-server: port \"%s\" is not 1 to 65535\n", argv[i]);
                return 2;
            }
            options.port = *port;
        } else if (argument == "--save") {
            options.savePath = argv[++i];
        } else {
            return usage();
        }
    }
    if (options.savePath) {
        std::optional<loopback::PlayerSave> save = loopback::loadSave(*options.savePath);
        if (!save) {
            return 1;
        }
        options.save = std::move(*save);
    }
    if (!loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT))) {
        host::logLine("loopback game server: the game data does not load from " +
                      std::string(IC_RESOURCE_ROOT));
        return 1;
    }
    loopback::GameServer server(std::move(options));
    if (!server.listening()) {
        return 1;
    }
    host::logLine("loopback game server: listening on 127.0.0.1:" + std::to_string(server.port()));
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Sleeps until a socket or a timer needs it; a signal cuts the wait short.
    while (g_stop == 0) {
        server.pump(server.nextWake());
    }
    return 0; // the server's end writes what the save still waits for
}
