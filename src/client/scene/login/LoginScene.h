#pragma once

// The root scene of a session. Building it starts a fresh one: the error log of earlier runs
// goes up, the player record is emptied, the server list is offered and the account panel
// shown. Every button ends in the login coroutine (LoginWork.h); while one runs they are
// disabled, and they come back when it ends however it ended.

#include "CH/ch_serverList/ServerInfo.h"
#include "client/scene/TransitionScene.h"
#include "platform/ui/Widget.h"

#include <functional>
#include <optional>

class clsLoginscene : public clsTransitionScene {
public:
    static constexpr const char* kLayout = "res/UI/ui_loginscene.json";
    static constexpr const char* kDialogLayout = "res/UI/ui_denglutanchuang.json";
    static constexpr double kEntryHeight = 65;
    static constexpr double kMinListHeight = 300;
    static constexpr double kListWidth = 500;

    clsLoginscene();

    // Builds the list from the candidates and selects the current server.
    void initserverlist();
    // The account panel of a guest or a bound account.
    void showLoginOrLogout();
    // The account dialog.
    void showLoginView();

    ui::Widget& uiRoot() const { return *ui_root_; }

protected:
    void onEnter() override;

private:
    void enterGame();
    void loginWithStoredAccount();
    // False, after its tip, when the selected server cannot be entered.
    bool canEnter() const;
    void showSelected(const std::optional<ServerInfo>& server);
    void logout();
    void refreshButtons();

    ui::WidgetPtr ui_root_;
};

// What the login scene shows over itself each time it is entered; the notice board sets it.
using LoginEntryShow = std::function<void(clsLoginscene& scene)>;
void setLoginEntryShow(LoginEntryShow show);

// The badge of a server state, empty for none.
const char* serverStateBadge(int state);
