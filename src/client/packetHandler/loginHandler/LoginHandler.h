#pragma once

#include <string>

// The login module: the session's login-scene maker (clsLoginscene) and the five handlers of
// the login answers ("loginResponse", "createPlayerResponse", "loadPlayerinfofinished",
// "completeResponse", "reconnectResponse"). Start-up calls registerLoginModule once.

void registerLoginModule();

// What stands where the main hub will come after a login of an existing player.
inline constexpr const char* kHubStandInText = "Next: the main hub (clsMainScene)";

// The account key of the per-account table: name, "_", server id.
std::string accountIndex(const std::string& name, int serverId);
