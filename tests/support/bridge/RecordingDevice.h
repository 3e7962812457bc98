#pragma once

// A device for tests: it records every call, in order, as one line, keeps the client's
// callbacks, and lets the test answer them; answers wait for poll() as the device's do.
// Lines: "initSdk <sdk>", "loginSdk <sdk>", "sdkUserId <sdk>", "sdkSessionId <sdk>",
// "showSdkCenter <sdk>", "logoutSdk <sdk>",
// "addPush <name> <delay> <text>", "cancelPush <name>", "playVideo <path> <caption> <w>x<h>",
// "checkpoint <stage> <name>", "playerIdentity <level> <name> <platform>",
// "currencySpending <item> <amount> <price>", "pickAvatar <w>x<h>", "openDownloadPage <address>",
// "exitApp", "startAggregator", "aggregatorLogin <parameter>", "aggregatorCall <function>" (with
// " <number>" or " role" when it has a parameter). appChannel and the aggregator's queries are not
// recorded.

#include "platform/bridge/CallbackQueue.h"
#include "platform/bridge/Device.h"

#include <map>
#include <set>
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

    // What the aggregator's user plugin says of itself.
    struct AggregatorState {
        bool loggedIn = false;
        std::optional<std::string> userId;
        std::optional<std::string> pluginId;
        std::string channelId;
        std::set<std::string> functions;
    };
    void setAggregator(AggregatorState state) { aggregator_ = std::move(state); }
    // A result of the user plugin, delivered at the next poll; false before startAggregator.
    bool aggregatorResult(bridge::AggregatorResult result, int code);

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
    void startAggregator(const bridge::AggregatorSettings& settings,
                         bridge::AggregatorResults results) override;
    bool aggregatorLoggedIn() override { return aggregator_.loggedIn; }
    void aggregatorLogin(int parameter) override;
    bool aggregatorSupports(const std::string& function) override {
        return aggregator_.functions.count(function) > 0;
    }
    void aggregatorCall(const std::string& function, const bridge::PluginParameter& parameter) override;
    std::optional<std::string> aggregatorUserId() override { return aggregator_.userId; }
    std::optional<std::string> aggregatorPluginId() override { return aggregator_.pluginId; }
    std::string aggregatorChannelId() override { return aggregator_.channelId; }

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
    AggregatorState aggregator_;
    bridge::AggregatorResults aggregatorResults_;
};

} // namespace test
