/*
 * Stands in for the device by writing calls down as text and holding on to the callbacks that come
 * with them. A callback waits in a slot, per SDK for initialisation and login, single for video,
 * avatar and aggregator. The test's answer methods put it on the answers_ queue with the chosen
 * result, and poll() runs it from there. The identities and the aggregator's state are set by the
 * test beforehand and returned directly, without the queue.
 */
#include "support/bridge/RecordingDevice.h"

#include <utility>

namespace test {

using bridge::ChannelSdk;
using bridge::channelSdkName;

void RecordingDevice::setSdkIdentity(ChannelSdk sdk, std::optional<std::string> userId,
                                     std::optional<std::string> sessionId) {
    // Replaces both values together, so passing nullopt for one clears what an earlier call set.
    identities_[sdk] = {std::move(userId), std::move(sessionId)};
}

bool RecordingDevice::answerInit(ChannelSdk sdk, bool succeeded) {
    auto found = inits_.find(sdk);
    // False both when the SDK was never initialised and when its handlers came without this
    // callback. The entry itself stays in inits_ after an answer, because logOutOfSdk looks for
    // its handler there.
    if (found == inits_.end() || !found->second.initialised) {
        return false;
    }
    answers_.post(
        [initialised = std::move(found->second.initialised), succeeded] { initialised(succeeded); });
    return true;
}

bool RecordingDevice::answerLogin(ChannelSdk sdk, std::optional<std::string> handedOver) {
    auto found = logins_.find(sdk);
    if (found == logins_.end()) {
        return false;
    }
    answers_.post(
        [done = std::move(found->second), handedOver = std::move(handedOver)] { done(handedOver); });
    // One login call takes one answer: a second answerLogin returns false until loginSdk is called
    // again.
    logins_.erase(found);
    return true;
}

bool RecordingDevice::logOutOfSdk(ChannelSdk sdk) {
    auto found = inits_.find(sdk);
    if (found == inits_.end() || !found->second.loggedOut) {
        return false;
    }
    // The logout handler stays for the whole run, as the SDK keeps it.
    answers_.post(found->second.loggedOut);
    return true;
}

bool RecordingDevice::finishVideo() {
    if (!videoFinished_) {
        return false;
    }
    // The slot is emptied now, before the callback runs in poll(). A callback that starts another
    // video can then store its own successor without losing it.
    answers_.post(std::exchange(videoFinished_, {}));
    return true;
}

bool RecordingDevice::answerAvatar(bool picked) {
    if (!avatarDone_) {
        return false;
    }
    // Empties the slot as finishVideo does, so one pick is answered once.
    answers_.post([done = std::exchange(avatarDone_, {}), picked] { done(picked); });
    return true;
}

bool RecordingDevice::aggregatorResult(bridge::AggregatorResult result, int code) {
    if (!aggregatorResults_) {
        return false;
    }
    // Looks up the handler when the queue runs, not when the result is posted. A startAggregator
    // call in between therefore receives the result with its new handler. The handler stays in
    // place for further results.
    answers_.post([this, result, code] { aggregatorResults_(result, code); });
    return true;
}

void RecordingDevice::startAggregator(const bridge::AggregatorSettings&, bridge::AggregatorResults results) {
    calls_.emplace_back("startAggregator");
    aggregatorResults_ = std::move(results);
}

void RecordingDevice::aggregatorLogin(int parameter) {
    calls_.push_back("aggregatorLogin " + std::to_string(parameter));
}

void RecordingDevice::aggregatorCall(const std::string& function, const bridge::PluginParameter& parameter) {
    std::string line = "aggregatorCall " + function;
    // An int is written out, while a string map is shortened to "role" without its contents. With
    // a function named "f", the number 5 gives "aggregatorCall f 5" and a map gives
    // "aggregatorCall f role". Another kind of parameter adds nothing.
    if (const int* number = std::get_if<int>(&parameter)) {
        line += " " + std::to_string(*number);
    } else if (std::holds_alternative<std::map<std::string, std::string>>(parameter)) {
        line += " role";
    }
    calls_.push_back(std::move(line));
}

void RecordingDevice::initSdk(ChannelSdk sdk, bridge::SdkInitHandlers handlers) {
    calls_.push_back(std::string("initSdk ") + channelSdkName(sdk));
    // A repeated call for the same SDK replaces the handlers, so the test answers the latest one.
    inits_[sdk] = std::move(handlers);
}

void RecordingDevice::loginSdk(ChannelSdk sdk, bridge::SdkLoginDone done) {
    calls_.push_back(std::string("loginSdk ") + channelSdkName(sdk));
    logins_[sdk] = std::move(done);
}

std::optional<std::string> RecordingDevice::sdkUserId(ChannelSdk sdk) {
    // The query is recorded even when no identity was set; the client then gets nullopt.
    calls_.push_back(std::string("sdkUserId ") + channelSdkName(sdk));
    auto found = identities_.find(sdk);
    return found == identities_.end() ? std::nullopt : found->second.userId;
}

std::optional<std::string> RecordingDevice::sdkSessionId(ChannelSdk sdk) {
    calls_.push_back(std::string("sdkSessionId ") + channelSdkName(sdk));
    auto found = identities_.find(sdk);
    return found == identities_.end() ? std::nullopt : found->second.sessionId;
}

void RecordingDevice::showSdkCenter(ChannelSdk sdk) {
    calls_.push_back(std::string("showSdkCenter ") + channelSdkName(sdk));
}

void RecordingDevice::logoutSdk(ChannelSdk sdk) {
    calls_.push_back(std::string("logoutSdk ") + channelSdkName(sdk));
}

void RecordingDevice::addPush(const bridge::LocalPush& push) {
    calls_.push_back("addPush " + push.name + " " + std::to_string(push.delaySeconds) + " " + push.text);
}

void RecordingDevice::cancelPush(const std::string& name) {
    calls_.push_back("cancelPush " + name);
}

void RecordingDevice::playVideo(const bridge::VideoRequest& request, std::function<void()> finished) {
    // The parts are joined by single spaces without quoting, so a caption with spaces cannot be
    // split off again. Compare whole lines, such as "playVideo a.mp4 Skip 640x1136".
    calls_.push_back("playVideo " + request.path + " " + request.skipCaption + " " +
                     std::to_string(request.width) + "x" + std::to_string(request.height));
    videoFinished_ = std::move(finished);
}

void RecordingDevice::checkpoint(bridge::CheckpointStage stage, const std::string& name) {
    calls_.push_back(std::string("checkpoint ") + bridge::checkpointStageName(stage) + " " + name);
}

void RecordingDevice::playerIdentity(const bridge::PlayerIdentity& player) {
    calls_.push_back("playerIdentity " + std::to_string(player.level) + " " + player.name + " " +
                     player.platform);
}

void RecordingDevice::currencySpending(const bridge::CurrencySpending& spending) {
    calls_.push_back("currencySpending " + spending.item + " " + spending.amount + " " + spending.price);
}

void RecordingDevice::pickAvatar(int width, int height, std::function<void(bool picked)> done) {
    calls_.push_back("pickAvatar " + std::to_string(width) + "x" + std::to_string(height));
    // A new request replaces an unanswered one, whose callback is then dropped without being
    // called.
    avatarDone_ = std::move(done);
}

void RecordingDevice::openDownloadPage(const std::string& address) {
    calls_.push_back("openDownloadPage " + address);
}

void RecordingDevice::exitApp() {
    calls_.push_back("exitApp");
}

} // namespace test
