/*
 * Turns a distribution channel's login into the LoginParams that startLoginWork sends.
 * thirdpartyLogin looks up the rule of g_appChannel, which picks the route: the aggregator's
 * manager, the device's SDK bridge or, with no rule, an immediate login with empty fields. When an
 * SDK route calls back, channelLoginParams gathers the identity from the handed-over value, the
 * device or the manager. If that identity is missing it shows a tip and returns nothing, so no
 * login starts.
 */
#include "client/scene/login/ChannelLogin.h"

#include "CH/services/RuleServices.h"
#include "client/ReturnToLogin.h"
#include "client/scene/login/AggregatorMgr.h"
#include "client/scene/login/StoredAccount.h"
#include "client/user/ClientUser.h"
#include "client/utils/Timers.h"
#include "client/utils/tips/ShowTips.h"
#include "platform/bridge/Device.h"
#include "platform/bridge/SdkSettings.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/core/Log.h"

#include <charconv>
#include <map>

namespace {

constexpr int kTipNoSyncAccount = 101;
constexpr int kTipNoAccount = 104;
// The aggregator's plugin that shows its tool bar as the login ends.
constexpr const char* kToolBarPlugin = "9";
// Work started from a native callback runs at the next frame.
constexpr double kCallbackDelay = 0.01;

struct ChannelRule {
    bridge::ChannelSdk sdk;
    int source;
};

// The channels whose login goes through an SDK, with their nSource.
const std::map<std::string, ChannelRule, std::less<>>& channelRules() {
    static const std::map<std::string, ChannelRule, std::less<>> rules = {
        {"tb", {bridge::ChannelSdk::Tb, 1000}},       {"hm", {bridge::ChannelSdk::Hm, 1010}},
        {"xy", {bridge::ChannelSdk::Xy, 1001}},       {"pp", {bridge::ChannelSdk::Pp, 104}},
        {"I4", {bridge::ChannelSdk::I4, 104}},        {"uc", {bridge::ChannelSdk::Uc, 1003}},
        {"Baidu", {bridge::ChannelSdk::Baidu, 1004}}, {"Qixiazi", {bridge::ChannelSdk::Qixiazi, 1005}},
    };
    return rules;
}

// The aggregator's channel name comes from the settings and is tested first, so it wins over an
// equal name in the table. Its source 0 is a filler: the aggregator's nSource is its plugin id.
// Names match exactly, case included: "Baidu" is found, "baidu" is not.
std::optional<ChannelRule> ruleOf(const std::string& channel) {
    if (channel == bridge::sdkSettings().aggregator.channel) {
        return ChannelRule{bridge::ChannelSdk::Aggregator, 0};
    }
    const auto rule = channelRules().find(channel);
    return rule == channelRules().end() ? std::nullopt : std::optional<ChannelRule>(rule->second);
}

// An SDK answer that is present but empty counts as no answer, so callers have one case to test.
std::optional<std::string> nonEmpty(std::optional<std::string> text) {
    return text && !text->empty() ? text : std::nullopt;
}

// A plugin id as nSource; none when it is not a whole number.
std::optional<int> numberOf(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "9" gives 9, while "9a", an empty text or a number too
    // large for int gives none.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

bool isThirdpartyPlatform() {
    // An absent channel yields false before it is dereferenced. A name without a rule still counts
    // as third party.
    return g_appChannel && *g_appChannel != "appstore" && *g_appChannel != "Dovran";
}

std::optional<LoginParams> channelLoginParams(const std::string& channel,
                                              const std::optional<std::string>& handedOver) {
    LoginParams params;
    // Set to empty rather than left absent, so the request carries both fields.
    params.username = "";
    params.password = "";
    const std::optional<ChannelRule> rule = ruleOf(channel);
    if (!rule) {
        return params;
    }
    bridge::Device* device = host::installedService<bridge::Device>().get();
    // Both lookups capture by reference and run only within this call. Without a device they
    // report a missing id.
    const auto userId = [&] {
        return device ? nonEmpty(device->sdkUserId(rule->sdk)) : std::nullopt;
    };
    const auto sessionId = [&] {
        return device ? nonEmpty(device->sdkSessionId(rule->sdk)) : std::nullopt;
    };
    switch (rule->sdk) {
    case bridge::ChannelSdk::Tb:
    case bridge::ChannelSdk::Hm:
    case bridge::ChannelSdk::Xy: {
        std::optional<std::string> user = userId();
        if (!user) {
            showTips(kTipNoSyncAccount);
            return std::nullopt;
        }
        // The xy channel's ids get a prefix: user "42" is sent as "xy42".
        params.tbUserID = rule->sdk == bridge::ChannelSdk::Xy ? "xy" + *user : *user;
        // For hm the session field stays absent from the request; tb and xy send it even when it
        // is empty.
        if (rule->sdk != bridge::ChannelSdk::Hm) {
            params.tbSessionID = sessionId().value_or("");
        }
        break;
    }
    case bridge::ChannelSdk::Pp:
    case bridge::ChannelSdk::I4:
    case bridge::ChannelSdk::Uc:
    case bridge::ChannelSdk::Baidu: {
        // The token (pp, I4) or session id (uc, Baidu) is checked by the game server.
        const std::optional<std::string> token = nonEmpty(handedOver);
        if (!token) {
            showTips(kTipNoAccount);
            return std::nullopt;
        }
        params.tbUserID = "";
        params.tbSessionID = *token;
        break;
    }
    case bridge::ChannelSdk::Qixiazi: {
        // Here the handed-over text is the user id, so the two fields are filled the other way
        // round from the token channels.
        const std::optional<std::string> user = nonEmpty(handedOver);
        if (!user) {
            showTips(kTipNoAccount);
            return std::nullopt;
        }
        params.tbUserID = *user;
        params.tbSessionID = "";
        break;
    }
    case bridge::ChannelSdk::Aggregator: {
        const std::string plugin = g_aggregatorMgr.getPluginId();
        if (plugin == kToolBarPlugin) {
            g_aggregatorMgr.showToolBar();
        }
        const std::optional<std::string> user = nonEmpty(g_aggregatorMgr.getUserID());
        if (!user) {
            showTips(kTipNoAccount);
            return std::nullopt;
        }
        params.tbUserID = std::string(bridge::sdkSettings().aggregator.userIdPrefix) + *user;
        params.tbSessionID = plugin;
        params.nSource = numberOf(plugin);
        // Returns here because the shared assignment below would replace the plugin's number with
        // the rule's 0.
        return params;
    }
    }
    params.nSource = rule->source;
    return params;
}

void thirdpartyLogin() {
    const std::string channel = g_appChannel.value_or("");
    const std::optional<ChannelRule> rule = ruleOf(channel);
    bridge::Device* device = host::installedService<bridge::Device>().get();
    if (!rule || device == nullptr) {
        if (rule) {
            host::logLine("channel login: no device for the " + channel + " SDK");
            return;
        }
        // With no rule there is no SDK to ask, and channelLoginParams returns the empty name and
        // password, so the login starts at once.
        if (std::optional<LoginParams> params = channelLoginParams(channel, std::nullopt)) {
            startLoginWork(std::move(*params));
        }
        return;
    }
    if (rule->sdk == bridge::ChannelSdk::Aggregator) {
        // The glue calls back at the next frame after the plugin's login.
        g_aggregatorMgr.login([channel] {
            // Nothing is handed over on this route; channelLoginParams reads the user id from the
            // manager.
            if (std::optional<LoginParams> params = channelLoginParams(channel, std::nullopt)) {
                startLoginWork(std::move(*params));
            }
        });
        return;
    }
    // Channel and answer are captured by value, since the scheduled work runs after this function
    // and the callback have returned.
    device->loginSdk(rule->sdk, [channel](std::optional<std::string> handedOver) {
        scheduleOnce(
            [channel, handedOver] {
                if (std::optional<LoginParams> params = channelLoginParams(channel, handedOver)) {
                    startLoginWork(std::move(*params));
                }
            },
            kCallbackDelay);
    });
}

void switchAccount() {
    scheduleOnce(
        [] {
            // Cleared before returnToLogin, so that code reading the stored account from then on
            // no longer finds the old one.
            clearStoredAccount();
            g_User.isCompleteAccount = 0;
            returnToLogin();
        },
        kCallbackDelay);
}
