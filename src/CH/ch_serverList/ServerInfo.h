#pragma once

// One game server of the server lists (the remote version file's, the built-in one) and of
// the stored last server. Field names are those of the version file and the local store.

#include <optional>
#include <ostream>
#include <string>

struct ServerInfo {
    std::string ServerAddress;
    // Digits as text; the version file may carry a number, which its reader writes as digits.
    std::string ServerPort;
    int ServerID = 0;
    std::string ServerName;
    // 1 busy, 2 recommended, 3 under maintenance (no login); other values show no badge.
    int ServerState = 0;
    // 1 marks the default selection.
    int defaultServer = 0;
    // Only in the remote test list: the distribution channel that sees this entry.
    std::optional<std::string> channel;

    friend bool operator==(const ServerInfo&, const ServerInfo&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const ServerInfo& server) {
    return out << '{' << server.ServerID << ' ' << server.ServerName << ' ' << server.ServerAddress << ':'
               << server.ServerPort << '}';
}
