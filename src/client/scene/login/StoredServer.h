#pragma once

// The server list of the login scene: the candidates (the version file's test entries for the
// running channel, else the built-in list of the channel, else the version file's list) and
// the stored last server "lastServerInfo" chosen among them.

#include "CH/ch_serverList/ServerInfo.h"

#include <optional>
#include <vector>

// The stored last server; an empty record, or one without an address, a port of digits and
// a server id, is none (logged when it is not empty).
std::optional<ServerInfo> storedServer();
// Stores the entry; none removes the key.
void storeServer(const std::optional<ServerInfo>& server);

std::vector<ServerInfo> serverCandidates();

// The entry the list selects: the stored server's fresh entry when its id is listed, else
// the first default entry when none was stored, else the last default entry; none without
// any default.
std::optional<ServerInfo> selectServer(const std::vector<ServerInfo>& candidates,
                                       const std::optional<ServerInfo>& stored);

// Where a login goes without any stored server.
ServerInfo loopbackServer();
