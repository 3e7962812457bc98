/*
 * Chooses the logout confirmation and carries out the logout, both from one mapping of channel
 * name to SDK. setLogout deals with the local account and the scene before it looks at the
 * channel, so a build without one is logged out locally as well.
 */
#include "client/pages/setting/Logout.h"

#include "CH/services/RuleServices.h"
#include "client/ReturnToLogin.h"
#include "client/scene/login/AggregatorMgr.h"
#include "client/scene/login/StoredAccount.h"
#include "client/user/ClientUser.h"
#include "platform/bridge/Device.h"
#include "platform/bridge/SdkSettings.h"
#include "platform/host/core/InstalledService.h"

namespace {

constexpr int kTipGuestLogout = 400001;
constexpr int kTipLogout = 400002;

// The channels whose SDK has a logout of its own.
std::optional<bridge::ChannelSdk> logoutSdkOf(const std::string& channel) {
    // This name comes from the settings and is compared first, so it wins if it equals one of the
    // fixed names below.
    if (channel == bridge::sdkSettings().aggregator.channel) {
        return bridge::ChannelSdk::Aggregator;
    }
    if (channel == "tb") {
        return bridge::ChannelSdk::Tb;
    }
    if (channel == "pp") {
        return bridge::ChannelSdk::Pp;
    }
    if (channel == "hm") {
        return bridge::ChannelSdk::Hm;
    }
    if (channel == "uc") {
        return bridge::ChannelSdk::Uc;
    }
    if (channel == "Baidu") {
        return bridge::ChannelSdk::Baidu;
    }
    if (channel == "Qixiazi") {
        return bridge::ChannelSdk::Qixiazi;
    }
    return std::nullopt;
}

} // namespace

int logoutTip(const std::optional<std::string>& channel, bool guest) {
    // These channels keep the account in their SDK: there is no guest to warn.
    const std::optional<bridge::ChannelSdk> sdk = channel ? logoutSdkOf(*channel) : std::nullopt;
    // Pp and Hm have an SDK logout but still warn a guest: a guest on "pp" gets 400001, a guest on
    // "uc" gets 400002.
    if (sdk && *sdk != bridge::ChannelSdk::Pp && *sdk != bridge::ChannelSdk::Hm) {
        return kTipLogout;
    }
    return guest ? kTipGuestLogout : kTipLogout;
}

void setLogout() {
    // The account is emptied before the new login scene is made, so that scene does not start from
    // the old one.
    clearStoredAccount();
    g_User.isCompleteAccount = 0;
    returnToLogin();
    if (!g_appChannel) {
        return;
    }
    const std::optional<bridge::ChannelSdk> sdk = logoutSdkOf(*g_appChannel);
    // The aggregator logs out through its own manager; the return keeps the device's SDK call from
    // following it.
    if (sdk == bridge::ChannelSdk::Aggregator) {
        g_aggregatorMgr.logout();
        return;
    }
    // Needs both a channel with an SDK and an installed device service; otherwise the logout ends
    // here.
    if (bridge::Device* device = host::installedService<bridge::Device>().get(); sdk && device) {
        device->logoutSdk(*sdk);
    }
}
