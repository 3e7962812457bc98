#include "client/scene/splash/CheckUpdateVersion.h"

#include "CH/services/RuleServices.h"
#include "client/config/BuildConfig.h"
#include "client/config/VersionOrder.h"
#include "client/utils/tips/ShowTips.h"
#include "platform/bridge/Device.h"
#include "platform/host/core/InstalledService.h"

bool checkUpdateVersion() {
    if (!g_config.GongGaoList || g_appChannel != kOwnChannel) {
        return false;
    }
    // Only a newer version forces the update; one that does not read as a version does not.
    const std::optional<int> order = compareVersions(*g_config.GongGaoList, g_config.AppVersion);
    if (!order || *order <= 0) {
        return false;
    }
    showTips(kTipNewClientVersion, [] {
        if (bridge::Device* device = host::installedService<bridge::Device>().get()) {
            device->openDownloadPage(kOwnDownloadAddress);
        }
    });
    return true;
}
