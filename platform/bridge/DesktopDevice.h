#pragma once

// The device of a desktop build: no channel SDK, no notification centre, no film player and no
// picture picker. It answers at the next poll as the phone would when nothing happens (so no
// scene waits), keeps pushes in memory and writes the rest to the log; secrets never go there.

#include "platform/bridge/CallbackQueue.h"
#include "platform/bridge/Device.h"

#include <map>
#include <string>

namespace bridge {

class DesktopDevice : public Device {
public:
    // The channel comes from the build setting; an empty text means none.
    DesktopDevice();
    explicit DesktopDevice(std::string channel);

    std::size_t poll() override { return answers_.poll(); }

    std::optional<std::string> appChannel() override;
    void initSdk(ChannelSdk sdk, SdkInitHandlers handlers) override;
    void loginSdk(ChannelSdk sdk, SdkLoginDone done) override;
    std::optional<std::string> sdkUserId(ChannelSdk sdk) override;
    std::optional<std::string> sdkSessionId(ChannelSdk sdk) override;
    void showSdkCenter(ChannelSdk sdk) override;
    void logoutSdk(ChannelSdk sdk) override;

    // No aggregator on the desktop: its start and its login succeed with no user.
    void startAggregator(const AggregatorSettings& settings, AggregatorResults results) override;
    bool aggregatorLoggedIn() override { return false; }
    void aggregatorLogin(int parameter) override;
    bool aggregatorSupports(const std::string&) override { return false; }
    void aggregatorCall(const std::string& function, const PluginParameter& parameter) override;
    std::optional<std::string> aggregatorUserId() override { return std::nullopt; }
    std::optional<std::string> aggregatorPluginId() override { return std::nullopt; }
    std::string aggregatorChannelId() override { return {}; }

    void addPush(const LocalPush& push) override;
    void cancelPush(const std::string& name) override;
    // The pushes added and not cancelled, by name.
    const std::map<std::string, LocalPush>& scheduledPushes() const { return pushes_; }

    void playVideo(const VideoRequest& request, std::function<void()> finished) override;

    void checkpoint(CheckpointStage stage, const std::string& name) override;
    void playerIdentity(const PlayerIdentity& player) override;
    void currencySpending(const CurrencySpending& spending) override;

    void pickAvatar(int width, int height, std::function<void(bool picked)> done) override;

    void openDownloadPage(const std::string& address) override;
    void exitApp() override;
    // Set once the client asked to end; the run loop ends the program.
    bool exitRequested() const { return exitRequested_; }

private:
    std::string channel_;
    CallbackQueue answers_;
    std::map<std::string, LocalPush> pushes_;
    bool exitRequested_ = false;
    AggregatorResults aggregatorResults_;
};

} // namespace bridge
