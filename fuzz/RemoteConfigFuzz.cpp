// Feeds arbitrary bytes to fillRemoteConfig as the remote version file: it takes the file or
// refuses it whole, never crashes or converts a number it cannot hold; a taken file keeps the
// record's build values and a refused one leaves the record as it was.

#include "QuietLog.h"
#include "client/config/BuildConfig.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    g_config = buildVariantConfig();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!fillRemoteConfig(text)) {
        if (g_config.Current_Version || !g_config.ServerList.empty() || !g_config.rawValue.isNil()) {
            __builtin_trap();
        }
        return 0;
    }
    if (g_config.AppVersion != buildVariantConfig().AppVersion || !g_config.rawValue.isTable()) {
        __builtin_trap();
    }
    return 0;
}
