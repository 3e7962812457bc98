#pragma once

// g_aggregatorMgr, the glue to the SDK aggregator of its channel (bridge::Aggregator of the
// installed device): started once per run, it keeps the login and logout callbacks, shows each
// failure of the user plugin as a toast with its code, and on a logout or an account switch
// outside the game clears the stored account and returns to login. The back key ends the
// application through the plugin.

#include "platform/bridge/Aggregator.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

class AggregatorMgr {
public:
    using Callback = std::function<void()>;

    // Once per run; calls `done` at once when already started, else when the plugin reports
    // its start.
    void init(Callback done);
    // Calls `onLogin` at once when the plugin is logged in, else starts its login.
    void login(Callback onLogin);
    // Stores the callback (none: the logout clears the account and returns to login) and logs
    // out of the plugin.
    void logout(Callback onLogout = {});
    void exit();
    void showToolBar();
    void hideToolBar();
    void enterPlatform();
    void realNameRegister();
    void accountSwitch();
    std::optional<std::string> getUserID();
    // The plugin id, or the channel id when the plugin names none.
    std::string getPluginId();
    std::string getChannelId();
    void submitLoginGameRole(const std::map<std::string, std::string>& role);

    bool inited() const { return inited_; }
    // Forgets the run's state (a test's new run).
    void reset();

private:
    void onResult(bridge::AggregatorResult result, int code);
    // The plugin's function, when it has it.
    void call(const std::string& function, const bridge::PluginParameter& parameter = {});

    bool inited_ = false;
    bool started_ = false;
    Callback initDone_;
    Callback loginSuccessCallBack_;
    Callback logoutSuccessCallBack_;
    unsigned long long keyListener_ = 0;
};

extern AggregatorMgr g_aggregatorMgr;
