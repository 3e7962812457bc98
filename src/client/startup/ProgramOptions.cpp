/*
 * Walks the arguments once from left to right and fills a ProgramOptions, stopping at the first
 * one it cannot use. A repeated option overwrites the earlier value, and an option not given keeps
 * the struct's default.
 */
#include "client/startup/ProgramOptions.h"

#include <charconv>
#include <cmath>

namespace {

std::optional<ServerInfo> parseServer(const std::string& text) {
    // The last colon splits the text, so a host with colons of its own stays whole: "::1:9000"
    // gives "::1" and "9000".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return std::nullopt;
    }
    const std::string port = text.substr(colon + 1);
    int number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // The number must use up the whole port text, so "80a" is refused, and so is an empty port.
    if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
        return std::nullopt;
    }
    ServerInfo server;
    server.ServerAddress = text.substr(0, colon);
    server.ServerPort = port;
    server.ServerID = 1;
    server.ServerName = "loopback";
    server.defaultServer = 1;
    return server;
}

} // namespace

std::optional<ProgramOptions> parseProgramOptions(const std::vector<std::string>& args, std::string& error) {
    ProgramOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (i + 1 == args.size() ||
            (flag != "--server" && flag != "--version-url" && flag != "--screenshot" && flag != "--after")) {
            error = "unknown option or missing value: " + flag;
            return std::nullopt;
        }
        // The value is taken as it stands, even if it looks like a flag: "--screenshot --headless"
        // names a file "--headless".
        const std::string& value = args[++i];
        if (flag == "--server") {
            options.server = parseServer(value);
            if (!options.server) {
                error = "--server takes HOST:PORT, not " + value;
                return std::nullopt;
            }
        } else if (flag == "--version-url") {
            options.versionUrl = value;
        } else if (flag == "--screenshot") {
            options.screenshot = value;
        } else {
            double seconds = 0;
            const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            // from_chars also reads "inf" and "nan", which the finite check turns away.
            if (failure != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) ||
                seconds < 0) {
                error = "--after takes seconds, not " + value;
                return std::nullopt;
            }
            options.screenshotAfter = seconds;
        }
    }
    return options;
}
