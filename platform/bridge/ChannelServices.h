#pragma once

// The distribution channel the host names and the channel SDKs behind it.

#include <functional>
#include <optional>
#include <string>

namespace bridge {

// The SDKs the native classes front; Baidu and Qixiazi share one Android login.
enum class ChannelSdk { Tb, Xy, Pp, I4, Hm, Uc, Baidu, Qixiazi, Aggregator };

const char* channelSdkName(ChannelSdk sdk);

struct SdkInitHandlers {
    // The SDK's answer to its initialisation (true when it succeeded); unset for SDKs that do
    // not answer.
    std::function<void(bool succeeded)> initialised;
    // The player logged out inside the SDK's own interface.
    std::function<void()> loggedOut;
};

// What the SDK hands over at the end of its login: a token (pp, I4), a session id (uc, Baidu),
// a user id (Qixiazi), nothing (tb, xy, hm, whose ids are queried afterwards) or nothing at all
// when the login did not complete.
using SdkLoginDone = std::function<void(std::optional<std::string> handedOver)>;

class ChannelServices {
public:
    virtual ~ChannelServices() = default;
    // The channel the app was distributed through; absent when the host names none.
    virtual std::optional<std::string> appChannel() = 0;
    virtual void initSdk(ChannelSdk sdk, SdkInitHandlers handlers) = 0;
    virtual void loginSdk(ChannelSdk sdk, SdkLoginDone done) = 0;
    // The SDK's logged-in user and session; absent before a login.
    virtual std::optional<std::string> sdkUserId(ChannelSdk sdk) = 0;
    virtual std::optional<std::string> sdkSessionId(ChannelSdk sdk) = 0;
    // The SDK's own user centre (pp, I4: s_PP_ShowCenter, s_I4_ShowCenter).
    virtual void showSdkCenter(ChannelSdk sdk) = 0;
    // Leaves the SDK's account: tb, pp, hm switch accounts (s_*_SwitchAccount), uc logs out
    // (s_UC_logout), Baidu and Qixiazi through their shared login (s_sdk_logout), the
    // aggregator through its glue's logout().
    virtual void logoutSdk(ChannelSdk sdk) = 0;
};

} // namespace bridge
