#pragma once

// A device for tests: it records every call, in order, as one line, keeps the client's
// callbacks, and lets the test answer them; answers wait for poll() as the device's do.
// Lines: "initSdk <sdk>", "loginSdk <sdk>", "sdkUserId <sdk>", "sdkSessionId <sdk>",
// "showSdkCenter <sdk>", "logoutSdk <sdk>",
// "addPush <name> <delay> <text>", "cancelPush <name>", "playVideo <path> <caption> <w>x<h>",
// "checkpoint <stage> <name>", "playerIdentity <level> <name> <platform>",
// "currencySpending <item> <amount> <price>", "pickAvatar <w>x<h>", "openDownloadPage <address>",
// "exitApp". appChannel is not recorded.

#include "platform/bridge/CallbackQueue.h"
#include "platform/bridge/Device.h"

#include <map>
#include <string>
#include <vector>

namespace test {

class RecordingDevice : public bridge::Device {
public:
    const std::vector<std::string>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    void setChannel(std::optional<std::string> channel) { channel_ = std::move(channel); }
    void setSdkIdentity(bridge::ChannelSdk sdk, std::optional<std::string> userId,
                        std::optional<std::string> sessionId);

    // Each answers the latest call of its kind; false when no such call waits.
    bool answerInit(bridge::ChannelSdk sdk, bool succeeded);
    bool answerLogin(bridge::ChannelSdk sdk, std::optional<std::string> handedOver);
    bool logOutOfSdk(bridge::ChannelSdk sdk);
    bool finishVideo();
    bool answerAvatar(bool picked);

    std::size_t poll() override { return answers_.poll(); }

    std::optional<std::string> appChannel() override { return channel_; }
    void initSdk(bridge::ChannelSdk sdk, bridge::SdkInitHandlers handlers) override;
    void loginSdk(bridge::ChannelSdk sdk, bridge::SdkLoginDone done) override;
    std::optional<std::string> sdkUserId(bridge::ChannelSdk sdk) override;
    std::optional<std::string> sdkSessionId(bridge::ChannelSdk sdk) override;
    void showSdkCenter(bridge::ChannelSdk sdk) override;
    void logoutSdk(bridge::ChannelSdk sdk) override;
    void addPush(const bridge::LocalPush& push) override;
    void cancelPush(const std::string& name) override;
    void playVideo(const bridge::VideoRequest& request, std::function<void()> finished) override;
    void checkpoint(bridge::CheckpointStage stage, const std::string& name) override;
    void playerIdentity(const bridge::PlayerIdentity& player) override;
    void currencySpending(const bridge::CurrencySpending& spending) override;
    void pickAvatar(int width, int height, std::function<void(bool picked)> done) override;
    void openDownloadPage(const std::string& address) override;
    void exitApp() override;

private:
    struct Identity {
        std::optional<std::string> userId;
        std::optional<std::string> sessionId;
    };

    std::vector<std::string> calls_;
    bridge::CallbackQueue answers_;
    std::optional<std::string> channel_;
    std::map<bridge::ChannelSdk, Identity> identities_;
    std::map<bridge::ChannelSdk, bridge::SdkInitHandlers> inits_;
    std::map<bridge::ChannelSdk, bridge::SdkLoginDone> logins_;
    std::function<void()> videoFinished_;
    std::function<void(bool)> avatarDone_;
};

} // namespace test
