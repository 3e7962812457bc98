/*
 * Answers the client's device requests without any SDK behind them. Where a request brings a
 * callback, a fixed answer is posted to answers_ and runs at a later poll(), not inside the
 * request. The aggregator works differently from the rest: startAggregator keeps one results
 * callback in the object, and later logins answer through that same callback.
 */
#include "platform/bridge/DesktopDevice.h"

#include "platform/bridge/SdkSettings.h"
#include "platform/host/core/Log.h"

#include <utility>

namespace bridge {

namespace {

void logBridge(const std::string& text) {
    host::logLine("bridge: " + text);
}

} // namespace

// The build setting is only a view, so it is copied into a string that the device owns.
DesktopDevice::DesktopDevice() : DesktopDevice(std::string(sdkSettings().desktopChannel)) {}

DesktopDevice::DesktopDevice(std::string channel) : channel_(std::move(channel)) {}

std::optional<std::string> DesktopDevice::appChannel() {
    // An empty channel is reported as absent, so callers need not handle a channel with an empty
    // name.
    if (channel_.empty()) {
        return std::nullopt;
    }
    return channel_;
}

void DesktopDevice::initSdk(ChannelSdk sdk, SdkInitHandlers handlers) {
    // Missing keys only add a log line; the call goes on and still answers true.
    if (sdk == ChannelSdk::Aggregator && !sdkSettings().aggregator.startable()) {
        // Only whether the keys are set is told, never the keys.
        logBridge("the aggregator's keys are not set in this build");
    }
    logBridge(std::string("no ") + channelSdkName(sdk) + " SDK on the desktop; it counts as initialised");
    // Tested first because calling an empty std::function throws. The loggedOut handler is
    // dropped, as no SDK interface exists here to log out from.
    if (handlers.initialised) {
        answers_.post([initialised = std::move(handlers.initialised)] { initialised(true); });
    }
}

void DesktopDevice::loginSdk(ChannelSdk sdk, SdkLoginDone done) {
    logBridge(std::string("no ") + channelSdkName(sdk) + " SDK on the desktop; its login hands over nothing");
    if (done) {
        // The absent value is how SdkLoginDone reports a login that did not complete.
        answers_.post([done = std::move(done)] { done(std::nullopt); });
    }
}

std::optional<std::string> DesktopDevice::sdkUserId(ChannelSdk) {
    return std::nullopt;
}

std::optional<std::string> DesktopDevice::sdkSessionId(ChannelSdk) {
    return std::nullopt;
}

void DesktopDevice::showSdkCenter(ChannelSdk sdk) {
    logBridge(std::string("no ") + channelSdkName(sdk) + " SDK on the desktop; no centre to show");
}

void DesktopDevice::logoutSdk(ChannelSdk sdk) {
    logBridge(std::string("no ") + channelSdkName(sdk) + " SDK on the desktop; nothing to log out of");
}

void DesktopDevice::startAggregator(const AggregatorSettings& settings, AggregatorResults results) {
    if (!settings.startable()) {
        // Only whether the keys are set is told, never the keys.
        logBridge("the aggregator's keys are not set in this build");
    }
    logBridge("no aggregator on the desktop; it counts as started");
    // Stored before posting, because the queued lambda reads the member when it runs, not a copy
    // taken now. If a second start replaces the callback before the poll, both queued answers go
    // to the newer one.
    aggregatorResults_ = std::move(results);
    if (aggregatorResults_) {
        answers_.post([this] { aggregatorResults_(AggregatorResult::InitSucceeded, 0); });
    }
}

void DesktopDevice::aggregatorLogin(int) {
    logBridge("no aggregator on the desktop; its login names no user");
    // Without an earlier start that brought a callback, a login is logged but gets no answer.
    if (aggregatorResults_) {
        answers_.post([this] { aggregatorResults_(AggregatorResult::LoginSucceeded, 0); });
    }
}

void DesktopDevice::aggregatorCall(const std::string& function, const PluginParameter&) {
    logBridge("no aggregator on the desktop; " + function + " does nothing");
}

void DesktopDevice::addPush(const LocalPush& push) {
    // Indexing by name replaces an earlier push, so a name has one entry at most.
    pushes_[push.name] = push;
    logBridge("local push " + push.name + " in " + std::to_string(push.delaySeconds) + " s");
}

void DesktopDevice::cancelPush(const std::string& name) {
    // An unknown name is ignored without a log line, so cancelling twice does no harm.
    if (pushes_.erase(name) != 0) {
        logBridge("local push " + name + " cancelled");
    }
}

void DesktopDevice::playVideo(const VideoRequest& request, std::function<void()> finished) {
    logBridge("no film player on the desktop; " + request.path + " ends at once");
    if (finished) {
        answers_.post(std::move(finished));
    }
}

void DesktopDevice::checkpoint(CheckpointStage stage, const std::string& name) {
    logBridge(std::string("analytics checkpoint ") + checkpointStageName(stage) + " " + name);
}

void DesktopDevice::playerIdentity(const PlayerIdentity& player) {
    logBridge("analytics player " + player.name + " level " + std::to_string(player.level) + " on " +
              player.platform);
}

void DesktopDevice::currencySpending(const CurrencySpending& spending) {
    logBridge("analytics spending " + spending.item + " amount " + spending.amount + " price " +
              spending.price);
}

void DesktopDevice::pickAvatar(int, int, std::function<void(bool picked)> done) {
    logBridge("no picture picker on the desktop");
    if (done) {
        // False tells the caller that no picture was stored, so there is no new "icon.jpg" to
        // read.
        answers_.post([done = std::move(done)] { done(false); });
    }
}

void DesktopDevice::openDownloadPage(const std::string& address) {
    logBridge("download page " + address);
}

void DesktopDevice::exitApp() {
    logBridge("the app asked to end");
    // Only raises the flag, which nothing here lowers again; the run loop does the ending.
    exitRequested_ = true;
}

} // namespace bridge
