/*
 * Builds the login screen and turns taps into calls of startLoginWork or thirdpartyLogin. The
 * constructor resets the session's state, loads the layout, wires the buttons and fills the
 * account panel and the server list. The chosen server travels through storeServer and
 * storedServer, not through a field, so canEnter and the login coroutine read the same choice.
 * Entering passes canEnter first, then takes the channel route or the account route. The scene is
 * not told when a login ends; a scheduled refreshButtons polls isLoginRunning to lock and release
 * the two entry buttons.
 */
#include "client/scene/login/LoginScene.h"

#include "client/Session.h"
#include "client/config/BuildConfig.h"
#include "client/scene/login/ChannelLogin.h"
#include "client/scene/login/ErrorLogUpload.h"
#include "client/scene/login/LoginWork.h"
#include "client/scene/login/StoredAccount.h"
#include "client/scene/login/StoredServer.h"
#include "client/scene/splash/CheckUpdateVersion.h"
#include "client/scene/splash/Repair.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/tips/ShowTips.h"
#include "common/localRepository/LocalRepository.h"
#include "platform/audio/AudioEngine.h"
#include "platform/host/files/UserDefault.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <algorithm>

namespace {

constexpr int kTipUnderMaintenance = 200003;
constexpr int kTipLogout = 400003;
constexpr int kStateMaintenance = 3;

// Kept outside the scene, so the function set once serves later login scenes too.
LoginEntryShow& entryShow() {
    static LoginEntryShow show;
    return show;
}

// Null when the layout has no such button; callers test for it and leave that button unwired.
ui::Button* button(engine::Node& root, const WidgetPath& path) {
    return getwidget<ui::Button>(&root, path);
}

} // namespace

// States without a badge give an empty string, never null, so callers can build a std::string from
// the result.
const char* serverStateBadge(int state) {
    switch (state) {
    case 1:
        return "res/UI/login/img_huobao.png";
    case 2:
        return "res/UI/login/img_tuijian.png";
    case 3:
        return "res/UI/login/img_weihu.png";
    default:
        return "";
    }
}

clsLoginscene::clsLoginscene() {
    uploadErrorLog();
    // A new session: nothing of the last one plays on, and its tutorial (with its touch filter) ends.
    audio::audioEngine().reset();
    g_isLogined = false;
    resetUser();
    DestroyGuideManager();
    host::userDefault().setBoolForKey("initedApp" + g_config.AppVersion, true);
    movePlainPassword();

    ui_root_ = createwidget(kLayout);
    if (!ui_root_) {
        // The code below dereferences ui_root_ freely, so a layout that fails to load is replaced
        // by an empty panel and the widget lookups find nothing.
        ui_root_ = std::make_shared<ui::Panel>();
    }
    ui_root_->setContentSize(g_windowsSize);
    addChild(ui_root_);
    if (engine::ArmaturePtr effect = addArmature("ani_jiemianeffect_denglu")) {
        effect->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
        effect->playByIndex(0);
        addChild(effect, 1);
    }

    if (ui::Button* select = button(*ui_root_, {"pnl_fuwuqi", "btn_selectserver"})) {
        addButtonEvent(*select, [this](ui::Widget&) {
            if (engine::Node* list = getwidget(ui_root_.get(), "panel_serverlist")) {
                list->setVisible(!list->isVisible());
            }
        });
    }
    if (ui::Button* enter = button(*ui_root_, {"pnl_fuwuqi", "btn_fastlogin"})) {
        addButtonEvent(*enter, [this](ui::Widget&) { enterGame(); });
    }
    if (ui::Button* login = button(*ui_root_, {"panel_login", "btn_denglu"})) {
        addButtonEvent(*login, [this](ui::Widget&) { showLoginView(); });
    }
    if (ui::Button* logoutButton = button(*ui_root_, {"panel_login", "btn_zhuxiao"})) {
        addButtonEvent(*logoutButton, [this](ui::Widget&) { logout(); });
    }
    wireRepair(ui_root_.get());
    // Channel builds have no account of their own to manage. showLoginOrLogout below changes only
    // widgets inside this panel, so the panel itself stays hidden.
    if (isThirdpartyPlatform()) {
        setWidgetVisible(ui_root_.get(), "panel_login", false);
    }

    // Without a version file the stored resource version stays.
    if (g_config.Current_Version) {
        g_localRepository.set("resversion", *g_config.Current_Version);
    }
    setLabelText(ui_root_.get(), "label_resversion", g_config.Current_Version.value_or(""), false);
    setLabelText(ui_root_.get(), "lavel_clientversion", g_config.AppVersion, false);

    showLoginOrLogout();
    initserverlist();
    playBGM("BGM_Login");
    // Polling is what brings the buttons back: the coroutine may end by answer, failure or
    // timeout, and none of these calls the scene.
    schedule([this](double) { refreshButtons(); });
}

void setLoginEntryShow(LoginEntryShow show) {
    entryShow() = std::move(show);
}

// Refreshes at once rather than waiting for the schedule, so a scene entered during a login starts
// with locked buttons. An unset show function is skipped.
void clsLoginscene::onEnter() {
    refreshButtons();
    if (const LoginEntryShow& show = entryShow()) {
        show(*this);
    }
}

void clsLoginscene::refreshButtons() {
    const bool idle = !isLoginRunning();
    for (const WidgetPath& path :
         {WidgetPath{"pnl_fuwuqi", "btn_fastlogin"}, WidgetPath{"panel_login", "btn_denglu"}}) {
        if (ui::Button* each = button(*ui_root_, path)) {
            each->setEnabled(idle);
        }
    }
}

// Rebuilds the list from scratch, so it can be called again after the candidates change. Without
// the scroll view it returns early and leaves the stored server untouched.
void clsLoginscene::initserverlist() {
    auto* list = getwidget<ui::ScrollView>(ui_root_.get(), {"panel_serverlist", "sv_list"});
    if (list == nullptr) {
        return;
    }
    list->innerContainer().removeAllChildren();
    const std::vector<ServerInfo> candidates = serverCandidates();
    // Three servers need 195 and get the minimum of 300; six get 390.
    const double height = std::max(kEntryHeight * static_cast<double>(candidates.size()), kMinListHeight);
    list->setInnerContainerSize({kListWidth, height});
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const ServerInfo& entry = candidates[k];
        auto item = ui::Button::create(ui::TextureRef::file("res/UI/login/img_liebiaokuang.png"),
                                       ui::TextureRef::file("res/UI/login/img_liebiaokuang.png"));
        item->setName("btn_server" + std::to_string(k + 1));
        // Rows are placed from the top down, y growing upwards: with three servers and height 300
        // they sit at 235, 170 and 105.
        item->setPosition(252, height - kEntryHeight * static_cast<double>(k + 1));
        item->setTitleText(entry.ServerName);
        item->setTitleFont("res/Fonts/font.ttf", 22);
        if (const std::string badge = serverStateBadge(entry.ServerState); !badge.empty()) {
            auto image = ui::ImageView::create(ui::TextureRef::file(badge));
            // Puts the badge at the item's upper left corner.
            image->setPosition(0, item->contentSize().height);
            item->addChild(image);
        }
        // The entry is captured by value because candidates is gone when the tap comes. The tap
        // also stores the server, which is what the next login connects to.
        addTouchEndEvent(*item, [this, entry](ui::Widget&) {
            setWidgetVisible(ui_root_.get(), "panel_serverlist", false);
            storeServer(entry);
            showSelected(entry);
        });
        list->innerContainer().addChild(item);
    }
    // Without any list the stored server stays as it is.
    const std::optional<ServerInfo> selected =
        candidates.empty() ? storedServer() : selectServer(candidates, storedServer());
    // Stored even without a tap, because canEnter and the login read the stored server and not
    // what the labels show.
    storeServer(selected);
    list->jumpToTop();
    showSelected(selected);
}

// An absent server and one without a name look the same: both labels are emptied and the state
// image beside the selection is hidden.
void clsLoginscene::showSelected(const std::optional<ServerInfo>& server) {
    const std::string name = server ? server->ServerName : std::string();
    setLabelText(ui_root_.get(), {"pnl_fuwuqi", "label_selectedserver"}, name, false);
    setLabelText(ui_root_.get(), {"panel_serverlist", "lbt_zuijindenglu"}, name, false);
    setWidgetVisible(ui_root_.get(), {"pnl_fuwuqi", "img_qingkuang"}, !name.empty());
    // A non-empty name implies that server holds a value, which the dereferences below rely on.
    if (!name.empty()) {
        setWidgetTexture(ui_root_.get(), {"pnl_fuwuqi", "img_qingkuang"},
                         serverStateBadge(server->ServerState));
        setWidgetTexture(ui_root_.get(), {"panel_serverlist", "img_qiangkuang"},
                         serverStateBadge(server->ServerState));
    }
}

// Switches the panel between its two forms: a guest sees the login button, a bound account its
// name and the logout button. Call it again whenever the stored account changes.
void clsLoginscene::showLoginOrLogout() {
    const bool guest = isGuestAccount();
    for (const char* name : {"img_dikuang", "label_account", "ImageView_31"}) {
        setWidgetVisible(ui_root_.get(), {"panel_login", name}, !guest);
    }
    setWidgetVisible(ui_root_.get(), {"panel_login", "btn_denglu"}, guest);
    setWidgetVisible(ui_root_.get(), {"panel_login", "btn_zhuxiao"}, !guest);
    if (!guest) {
        setLabelText(ui_root_.get(), {"panel_login", "label_account"}, storedAccount().name, false);
    }
}

void clsLoginscene::logout() {
    // The first callback does the logout; the second is empty, so that answer changes nothing.
    showTips(
        kTipLogout,
        [this] {
            // Emptied here because showLoginOrLogout writes this label only for a bound account.
            // It runs last, once the stored account is cleared.
            setLabelText(ui_root_.get(), {"panel_login", "label_account"}, "", false);
            clearStoredAccount();
            g_User.isCompleteAccount = 0;
            showLoginOrLogout();
        },
        [] {});
}

// The update check comes first and blocks entry when it returns true. The maintenance state is the
// one saved with the server. With no stored server entry is allowed, and the login falls back to
// the loopback server.
bool clsLoginscene::canEnter() const {
    if (checkUpdateVersion()) {
        return false;
    }
    const std::optional<ServerInfo> server = storedServer();
    if (server && server->ServerState == kStateMaintenance) {
        showTips(kTipUnderMaintenance);
        return false;
    }
    return true;
}

void clsLoginscene::enterGame() {
    if (!canEnter()) {
        return;
    }
    if (isThirdpartyPlatform()) {
        thirdpartyLogin();
        return;
    }
    loginWithStoredAccount();
}

// Without a stored name both fields stay absent, so the request carries neither; a channel login
// sends them empty instead.
void clsLoginscene::loginWithStoredAccount() {
    const StoredAccount account = storedAccount();
    LoginParams params;
    if (!account.name.empty()) {
        params.username = account.name;
        params.password = account.password;
    }
    startLoginWork(std::move(params));
}

void clsLoginscene::showLoginView() {
    ui::WidgetPtr dialog = createwidget(kDialogLayout);
    if (!dialog) {
        return;
    }
    // The handlers live in buttons inside the dialog; a strong pointer there would make the dialog
    // keep itself alive.
    std::weak_ptr<ui::Widget> weak = dialog;
    // Reads a text box at the time of the tap. A missing dialog or box gives an empty text, which
    // the checks below answer with a tip.
    const auto typed = [weak](const char* image, const char* box) {
        ui::WidgetPtr root = weak.lock();
        auto* field = root ? getwidget<ui::TextField>(root.get(), {"pnl_tanchuang", image, box}) : nullptr;
        return field ? field->text() : std::string();
    };
    if (ui::Button* login = button(*dialog, {"pnl_tanchuang", "btn_denglu"})) {
        addButtonEvent(*login, [this, typed](ui::Widget&) {
            const std::string name = typed("img_ditu1", "txt_account");
            const std::string password = typed("img_ditu2", "txt_password");
            // The typed fields are checked before canEnter, name first, so an incomplete form
            // brings only its own tip.
            if (name.empty()) {
                showTips(1040);
                return;
            }
            if (password.empty()) {
                showTips(1041);
                return;
            }
            if (!canEnter()) {
                return;
            }
            LoginParams params;
            params.username = name;
            params.password = password;
            // refreshButtons does not lock this dialog's button; a second tap during a login is
            // refused by startLoginWork.
            startLoginWork(std::move(params));
        });
    }
    if (ui::Button* guest = button(*dialog, {"pnl_tanchuang", "btn_guest"})) {
        addButtonEvent(*guest, [this](ui::Widget&) {
            if (canEnter()) {
                loginWithStoredAccount();
            }
        });
    }
    if (ui::Button* cancel = button(*dialog, {"pnl_tanchuang", "btn_quxiao"})) {
        addButtonEvent(*cancel, [weak](ui::Widget&) {
            if (ui::WidgetPtr root = weak.lock()) {
                root->removeFromParent();
            }
        });
    }
    // Order 2, above the background effect's 1.
    addChild(dialog, 2);
}
