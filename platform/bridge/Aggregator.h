#pragma once

// The SDK aggregator of one Android channel: a vendor's manager that fronts many stores through
// plugins, of which the client uses the user plugin (login, logout, the tool bar, the
// platform centre). The client's glue is g_aggregatorMgr (client/scene/login/AggregatorMgr.h).

#include "platform/bridge/SdkSettings.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace bridge {

// What the user plugin reports of its actions.
enum class AggregatorResult {
    InitSucceeded,
    InitFailed,
    LoginSucceeded,
    LoginNetworkError,
    NoLoginNeeded,
    LoginFailed,
    LoginCancelled,
    LogoutSucceeded,
    LogoutFailed,
    PlatformEntered,
    PlatformLeft,
    PagePaused,
    ExitPage,
    AntiAddictionQuery,
    RealNameRegistration,
    AccountSwitched,
    AccountSwitchFailed,
};

// A plugin function's parameter: none, a number, or a record of named texts (a role).
using PluginParameter = std::variant<std::monostate, int, std::map<std::string, std::string>>;

using AggregatorResults = std::function<void(AggregatorResult result, int code)>;

class Aggregator {
public:
    virtual ~Aggregator() = default;
    // Starts the manager with the build's keys, loads all its plugins and takes the user
    // plugin; each result of the user plugin's actions comes to `results` (at a poll).
    virtual void startAggregator(const AggregatorSettings& settings, AggregatorResults results) = 0;
    virtual bool aggregatorLoggedIn() = 0;
    virtual void aggregatorLogin(int parameter) = 0;
    // Whether the user plugin has the function, and a call of it.
    virtual bool aggregatorSupports(const std::string& function) = 0;
    virtual void aggregatorCall(const std::string& function, const PluginParameter& parameter) = 0;
    // The user plugin's user and plugin ids; absent before a login or when it names none.
    virtual std::optional<std::string> aggregatorUserId() = 0;
    virtual std::optional<std::string> aggregatorPluginId() = 0;
    virtual std::string aggregatorChannelId() = 0;
};

} // namespace bridge
