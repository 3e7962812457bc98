#pragma once

// The game servers the client knows by itself, per distribution channel.

#include "CH/ch_serverList/ServerInfo.h"

#include <optional>
#include <string_view>
#include <vector>

// The channel's built-in list, or nullptr for no channel, an empty one or one without a
// list. The list is the sheet's own and the same on every call: callers copy its entries.
const std::vector<ServerInfo>* ch_getServerList(std::optional<std::string_view> channel);
