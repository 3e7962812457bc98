#pragma once

// The command line of the program `client`:
//   --server HOST:PORT      the one game server offered (replaces the server list)
//   --headless              no window: draws offscreen
//   --version-url URL       the version file's address (replaces the build's)
//   --screenshot FILE       with --after: saves the frame as a PNG and ends
//   --after SECONDS         when to take the screenshot (default 1)

#include "CH/ch_serverList/ServerInfo.h"

#include <optional>
#include <string>
#include <vector>

struct ProgramOptions {
    std::optional<ServerInfo> server;
    bool headless = false;
    std::optional<std::string> versionUrl;
    std::string screenshot;
    double screenshotAfter = 1;
};

// Nothing, with the reason in `error`, for a command line it does not take.
std::optional<ProgramOptions> parseProgramOptions(const std::vector<std::string>& args, std::string& error);
