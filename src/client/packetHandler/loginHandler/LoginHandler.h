#pragma once

#include <string>

// The login module: the session's login-scene maker (clsLoginscene) and the five handlers of
// the login answers ("loginResponse", "createPlayerResponse", "loadPlayerinfofinished",
// "completeResponse", "reconnectResponse"). Start-up calls registerLoginModule once.

void registerLoginModule();

// The account key of the per-account table: name, "_", server id.
std::string accountIndex(const std::string& name, int serverId);
