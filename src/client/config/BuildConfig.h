#pragma once

// The build configuration record g_config: what the build variant sets before anything else
// runs, and what the remote version file adds once the updater has fetched it.

#include "CH/ch_serverList/ServerInfo.h"
#include "common/base/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct clsBuildConfig {
    // The remote version file; empty when the build has no update server.
    std::string remoteConfigUrl;
    // A notice web page; nothing reads it.
    std::string GongGaoUrl;
    std::string AppVersion = "2.0.1";
    // 0.8 of the design size; nothing reads them.
    double windwoswidth = 512;
    double windwosheight = 908.8;
    // Absent: tall phone; "ipad": tablet; "iphone4": 2:3 phone.
    std::optional<std::string> formType;
    // Sent as `version` in every login request.
    int internalVersion = 1000004;
    // The game's web service (port 8004): the error-log upload goes there.
    std::string webServiceHost = "127.0.0.1";

    // From the version file (fillRemoteConfig); absent or empty until it was read.
    Value rawValue;
    std::vector<ServerInfo> ServerList;
    std::vector<ServerInfo> TestServerList;
    // The newest application version.
    std::optional<std::string> GongGaoList;
    // The current resource version, in its digits when the file gives a number.
    std::optional<std::string> Current_Version;
};

extern clsBuildConfig g_config;
// The build variant's address of the version file.
extern const char* const kRemoteConfigUrl;
// The build variant's download page of the game's own package.
extern const char* const kOwnDownloadAddress;

// The build variant's record: every field at its build value, nothing from a version file.
clsBuildConfig buildVariantConfig();

std::string getAppVersion();

// Takes the version file's text into g_config. False, with one log line naming the place,
// when the text is no JSON object or a key the client reads has the wrong shape; then
// g_config keeps what it had.
bool fillRemoteConfig(std::string_view json);
