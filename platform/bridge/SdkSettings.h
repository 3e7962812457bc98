#pragma once

// The channel and SDK settings of the build (CMake cache variables, docs/architecture.md), so
// no key or secret is written into the sources.

#include <string_view>

namespace bridge {

struct AggregatorSettings {
    std::string_view channel;      // the value of g_appChannel that selects the aggregator
    std::string_view userIdPrefix; // put before the aggregator's user id at login
    std::string_view appKey;
    std::string_view appSecret;
    std::string_view privateKey;
    std::string_view loginCheckAddress;

    // All four start settings are given.
    bool startable() const;
};

struct SdkSettings {
    std::string_view desktopChannel; // the channel the desktop reports; empty for none
    std::string_view tbAppId;        // the store's application id of the "tb" channel
    AggregatorSettings aggregator;
};

const SdkSettings& sdkSettings();

} // namespace bridge
