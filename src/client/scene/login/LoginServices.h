#pragma once

// What the login flow reads from the rest of the program: the settings start-up fills in from
// the build and the remote version file, the device's bridges and the credential store of the
// account password. Start-up installs the device and the store with host::installService.

#include "CH/ch_serverList/ServerInfo.h"
#include "platform/bridge/CredentialStore.h"
#include "platform/bridge/Device.h"

#include <optional>
#include <string>
#include <vector>

struct LoginConfig {
    // The version file's lists; ServerList absent while no version file was read.
    std::optional<std::vector<ServerInfo>> ServerList;
    std::vector<ServerInfo> TestServerList;
    std::string AppVersion = "2.0.1";
    std::string Current_Version; // the resource version
    int internalVersion = 1000004;
    // The game's web service (port 8004): the error-log upload goes there.
    std::string webServiceHost = "127.0.0.1";
};

// Start-up fills it before the first login scene is built.
extern LoginConfig g_loginConfig;

// The installed device and credential store; nullptr while none is installed (logged by
// the callers that need one).
bridge::Device* loginDevice();
bridge::CredentialStore* credentialStore();
