/*
 * Passes the game's account requests to the SDK plugin and turns the plugin's answers into game
 * actions. Requests leave through the device, and their answers come back in onResult, which shows
 * a toast where the result has a text and then acts on the result. login() and logout() store
 * their callbacks before asking, since onResult looks them up when the answer is handled. init()
 * has to come first, because it registers onResult as the receiver.
 */
#include "client/scene/login/AggregatorMgr.h"

#include "client/ReturnToLogin.h"
#include "client/scene/login/StoredAccount.h"
#include "client/units/Popup.h"
#include "client/user/ClientUser.h"
#include "client/utils/Timers.h"
#include "platform/bridge/Device.h"
#include "platform/bridge/SdkSettings.h"
#include "platform/engine/Director.h"
#include "platform/engine/Keyboard.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/core/Log.h"

#include <string>
#include <utility>

AggregatorMgr g_aggregatorMgr;

namespace {

using bridge::AggregatorResult;

// Work started from the plugin's answers runs at the next frame.
constexpr double kCallbackDelay = 0.01;
constexpr int kKeyPriority = -128;
constexpr int kToolBarParameter = 1;
constexpr int kLoginParameter = 1000;
// The channel whose tool bar shows at each login.
constexpr const char* kToolBarChannel = "000009";

// Fetched anew at each use and null when no device is installed, so callers test it before use.
bridge::Device* device() {
    return host::installedService<bridge::Device>().get();
}

// The toast a failed or reported action shows, with its code after it.
const char* resultText(AggregatorResult result) {
    switch (result) {
    case AggregatorResult::InitFailed:
        return "#FFFFFF00初始失败 ";
    case AggregatorResult::LoginNetworkError:
        return "#FFFFFF00登陆网络错误 ";
    case AggregatorResult::NoLoginNeeded:
        return "#FFFFFF00无需登陆 ";
    case AggregatorResult::LoginFailed:
        return "#FFFFFF00登录失败 ";
    case AggregatorResult::LoginCancelled:
        return "#FFFFFF00登录取消 ";
    case AggregatorResult::LogoutFailed:
        return "#FFFFFF00登出失败 ";
    case AggregatorResult::PlatformEntered:
        return "#FFFFFF00进入平台中心 ";
    case AggregatorResult::PlatformLeft:
        return "#FFFFFF00退出平台中心 ";
    case AggregatorResult::AntiAddictionQuery:
        return "#FFFFFF00防沉迷查询 ";
    case AggregatorResult::RealNameRegistration:
        return "#FFFFFF00实名认真 ";
    case AggregatorResult::AccountSwitched:
        return "#FFFFFF00切换账号成功 ";
    case AggregatorResult::AccountSwitchFailed:
        return "#FFFFFF00切换账号失败 ";
    default:
        // Results without a text, the successes of start, login and logout among them, show no
        // toast.
        return nullptr;
    }
}

// The account is gone outside the game: a guest again, and back to login.
void leaveAccount() {
    clearStoredAccount();
    g_User.isCompleteAccount = 0;
    returnToLogin();
}

} // namespace

void AggregatorMgr::init(Callback done) {
    // started_ means the plugin was asked to start, inited_ that it reported success. Only the
    // second lets `done` run at once.
    if (inited_) {
        if (done) {
            done();
        }
        return;
    }
    // A call made while the start is still pending replaces the waiting callback and does not
    // start the plugin again.
    initDone_ = std::move(done);
    bridge::Device* sdk = device();
    if (started_ || sdk == nullptr) {
        return;
    }
    // Set before the plugin is called, so an init() made from within its answer cannot start it a
    // second time.
    started_ = true;
    sdk->startAggregator(bridge::sdkSettings().aggregator,
                         [this](AggregatorResult result, int code) { onResult(result, code); });
    engine::KeyListener back;
    back.priority = kKeyPriority;
    // Only the release of the back key is handled; for other keys the listener returns false.
    back.released = [this](engine::Key key) {
        if (key != engine::Key::Back) {
            return false;
        }
        exit();
        return true;
    };
    keyListener_ = engine::director().keyboard().addListener(std::move(back));
}

void AggregatorMgr::onResult(AggregatorResult result, int code) {
    // The toast is independent of the switch below, so a result can have both: AccountSwitched
    // shows its text and also leaves the account. LoginFailed with code 3 shows its text followed
    // by 3.
    if (const char* text = resultText(result)) {
        scheduleOnce([shown = text + std::to_string(code)] { popupShow(shown); }, kCallbackDelay);
    }
    switch (result) {
    case AggregatorResult::InitSucceeded:
        // Must be set before `done` runs, so that an init() called from inside it finds the plugin
        // ready.
        inited_ = true;
        host::logLine("aggregator: channel " + getChannelId() + ", plugin " + getPluginId());
        // The slot is emptied before the call, so a repeated success report does not run the same
        // callback again.
        if (Callback done = std::exchange(initDone_, {})) {
            done();
        }
        break;
    case AggregatorResult::LoginSucceeded:
        scheduleOnce(
            [this] {
                // Read when the timer fires, so the callback stored last is the one called. It is
                // not cleared, and a later login success calls it again.
                if (loginSuccessCallBack_) {
                    loginSuccessCallBack_();
                }
                if (getChannelId() == kToolBarChannel) {
                    showToolBar();
                }
            },
            kCallbackDelay);
        break;
    case AggregatorResult::LogoutSucceeded:
        scheduleOnce(
            [this] {
                // A stored callback takes over the whole logout: the account is then cleared only
                // if the callback does it.
                if (logoutSuccessCallBack_) {
                    logoutSuccessCallBack_();
                } else {
                    leaveAccount();
                }
            },
            kCallbackDelay);
        break;
    case AggregatorResult::AccountSwitched:
        // A switch does not consult the logout callback; the stored account belongs to the former
        // user and is dropped in any case.
        scheduleOnce(leaveAccount, kCallbackDelay);
        break;
    // The plugin's answer to exit() that ends the application.
    case AggregatorResult::ExitPage:
        if (bridge::Device* sdk = device()) {
            sdk->exitApp();
        }
        break;
    default:
        break;
    }
}

void AggregatorMgr::login(Callback onLogin) {
    // Stored even when the plugin is already logged in, so later login successes reach it too.
    loginSuccessCallBack_ = std::move(onLogin);
    bridge::Device* sdk = device();
    if (sdk == nullptr) {
        return;
    }
    // Here the callback runs inside login() itself, not a frame later, and the tool bar step of
    // onResult is not taken.
    if (sdk->aggregatorLoggedIn()) {
        if (loginSuccessCallBack_) {
            loginSuccessCallBack_();
        }
        return;
    }
    sdk->aggregatorLogin(kLoginParameter);
}

void AggregatorMgr::logout(Callback onLogout) {
    // A call without an argument overwrites an earlier callback with an empty one, which restores
    // the default of leaving the account.
    logoutSuccessCallBack_ = std::move(onLogout);
    call("logout");
}

void AggregatorMgr::exit() {
    bridge::Device* sdk = device();
    if (sdk == nullptr) {
        return;
    }
    // A plugin with its own exit is asked first, and the application ends when it answers
    // ExitPage. Without one it ends directly.
    if (sdk->aggregatorSupports("exit")) {
        sdk->aggregatorCall("exit", {});
    } else {
        sdk->exitApp();
    }
}

void AggregatorMgr::showToolBar() {
    call("showToolBar", kToolBarParameter);
}

void AggregatorMgr::hideToolBar() {
    call("hideToolBar");
}

void AggregatorMgr::enterPlatform() {
    call("enterPlatform");
}

void AggregatorMgr::realNameRegister() {
    call("realNameRegister");
}

void AggregatorMgr::accountSwitch() {
    call("accountSwitch");
}

std::optional<std::string> AggregatorMgr::getUserID() {
    bridge::Device* sdk = device();
    // No value means either that there is no device or that the plugin gave no id.
    return sdk ? sdk->aggregatorUserId() : std::nullopt;
}

std::string AggregatorMgr::getPluginId() {
    bridge::Device* sdk = device();
    if (sdk == nullptr) {
        return {};
    }
    std::optional<std::string> plugin = sdk->aggregatorPluginId();
    // An empty plugin id counts as none, so the channel id is returned in both cases.
    return plugin && !plugin->empty() ? *plugin : sdk->aggregatorChannelId();
}

std::string AggregatorMgr::getChannelId() {
    bridge::Device* sdk = device();
    return sdk ? sdk->aggregatorChannelId() : std::string();
}

void AggregatorMgr::submitLoginGameRole(const std::map<std::string, std::string>& role) {
    call("submitLoginGameRole", role);
}

void AggregatorMgr::call(const std::string& function, const bridge::PluginParameter& parameter) {
    bridge::Device* sdk = device();
    // Channels differ in what their plugin offers; a function it lacks is skipped without an
    // error, so callers need not ask first.
    if (sdk != nullptr && sdk->aggregatorSupports(function)) {
        sdk->aggregatorCall(function, parameter);
    }
}

void AggregatorMgr::reset() {
    // An id of 0 means that no listener was added. The removal has to come before the assignment
    // below, which overwrites the id.
    if (keyListener_ != 0) {
        engine::director().keyboard().removeListener(keyListener_);
    }
    *this = AggregatorMgr();
}
