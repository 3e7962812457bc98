/*
 * Looks up a channel's built-in server list, which lives in a function-local static, so the
 * returned pointer stays valid after the call and the caller must not free it.
 */
#include "CH/ch_serverList/ServerList.h"

#include <string>
#include <utility>

namespace {

// Only one channel ships its own list.
const std::vector<ServerInfo>& xyServers() {
    static const std::vector<ServerInfo> servers = {
        {IC_BUILTIN_SERVER_ADDRESS, "7001", 10002, "一区  兜率宫", 2, 1, std::nullopt},
    };
    return servers;
}

} // namespace

const std::vector<ServerInfo>* ch_getServerList(std::optional<std::string_view> channel) {
    // An absent channel compares unequal to any text, so it needs no check of its own.
    if (channel == "xy") {
        return &xyServers();
    }
    return nullptr;
}
