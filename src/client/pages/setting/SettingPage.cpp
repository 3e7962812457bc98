/*
 * Builds the settings pop-up and answers its taps. The constructor sets the two check boxes from
 * the local store and binds the buttons and the root's own tap; show() then adds the page to the
 * running scene and plays the opening on the panel. A sound or music tap goes through
 * flipSwitch(), which saves the new state before the music is started or stopped. close() fades
 * the panel and destroys the page when the fade has run, with closing_ keeping further taps from
 * starting it again.
 */
#include "client/pages/setting/SettingPage.h"

#include "CH/services/RuleServices.h"
#include "client/pages/PopupAnimation.h"
#include "client/pages/setting/CDKeyPage.h"
#include "client/pages/setting/Logout.h"
#include "client/pages/setting/NoticePage.h"
#include "client/scene/login/ChannelLogin.h"
#include "client/scene/login/RegisterPage.h"
#include "client/scene/login/StoredAccount.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/tips/ShowTips.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/define/Tags.h"
#include "platform/audio/AudioEngine.h"
#include "platform/bridge/Device.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/core/InstalledService.h"
#include "platform/ui/CheckBox.h"

namespace {

constexpr const char* kPanel = "pnl_shezhi";
constexpr const char* kHubMusic = "BGM_Main";
constexpr int kTipBoundAlready = 200001;

// On unless stored as false, as the players of sound read it.
bool storedSwitch(const char* key) {
    // A value that is not a bool counts as on; just a stored false turns the switch off.
    const Value value = g_localRepository.get(key);
    return !(value.isBool() && !value.asBool());
}

// Flips the stored switch and shows it on the box; the new state.
bool flipSwitch(const char* key, const char* box, engine::Node* root) {
    // The new state comes from the store, not from the box: a stored false gives true, which is
    // saved and then shown. It is saved even when the layout has no such box.
    const bool on = !storedSwitch(key);
    g_localRepository.set(key, on);
    if (auto* check = getwidget<ui::CheckBox>(root, {kPanel, box})) {
        check->setSelected(on);
    }
    return on;
}

// The platform centre of the running channel, or nullopt for a channel without one. The
// constructor uses it to show or hide the centre button, and the button's tap asks again.
std::optional<bridge::ChannelSdk> centreSdk() {
    if (g_appChannel == "pp") {
        return bridge::ChannelSdk::Pp;
    }
    if (g_appChannel == "I4") {
        return bridge::ChannelSdk::I4;
    }
    return std::nullopt;
}

} // namespace

clsSettingPage::clsSettingPage() : clsBasePage(kLayout) {
    engine::Node* root = ui_.get();
    // btn_wanshan sits inside img_ditu01, so hiding this widget takes the account-binding button
    // away too.
    if (isThirdpartyPlatform()) {
        setWidgetVisible(root, {kPanel, "img_ditu01"}, false);
    }
    addTouchEndEvent(*ui_, [this](ui::Widget&) { close(); });
    for (auto [key, box] :
         {std::pair{"isPlaySoundEfc", "chb_yinxiao"}, std::pair{"isPlayBGM", "chb_yinyue"}}) {
        if (auto* check = getwidget<ui::CheckBox>(root, {kPanel, box})) {
            check->setSelected(storedSwitch(key));
        }
    }
    if (auto* sound = getwidget<ui::Widget>(root, {kPanel, "chb_yinxiao"})) {
        addTouchEndEvent(*sound, [this](ui::Widget&) { flipSound(); });
    }
    if (auto* music = getwidget<ui::Widget>(root, {kPanel, "chb_yinyue"})) {
        addTouchEndEvent(*music, [this](ui::Widget&) { flipMusic(); });
    }
    addButtonStyleAndEvent(root, {kPanel, "img_ditu01", "btn_wanshan"},
                           [this](ui::Widget&) { bindAccount(); });
    if (ui::Button* centre = getwidget<ui::Button>(root, {kPanel, "btn_ppzhongxin"})) {
        centre->setVisible(centreSdk().has_value());
        addButtonEvent(*centre, [](ui::Widget&) {
            // The device service may not be installed; the tap then does nothing.
            bridge::Device* device = host::installedService<bridge::Device>().get();
            if (const std::optional<bridge::ChannelSdk> sdk = centreSdk(); sdk && device) {
                device->showSdkCenter(*sdk);
            }
        });
    }
    addButtonStyleAndEvent(root, {kPanel, "btn_zhuxiao"}, [this](ui::Widget&) { logout(); });
    addButtonStyleAndEvent(root, {kPanel, "btn_gonggao"},
                           [](ui::Widget&) { clsNoticePage::create()->show(); });
    addButtonStyleAndEvent(root, {kPanel, "btn_duihuan"},
                           [](ui::Widget&) { clsCDKeyPage::create()->show(); });
    setTag(kTagSettingPage);
}

void clsSettingPage::show() {
    if (!addToRunningScene(1)) {
        return;
    }
    if (engine::Node* panel = getwidget(ui_.get(), {kPanel})) {
        ::setCascadeOpacityEnabled(*panel, true);
        playPopupOpening(*panel, 1);
    }
}

void clsSettingPage::onCleanup() {
    clsBasePage::onCleanup();
    // Comes after the base cleanup, so that textures no longer used once it is done can leave the
    // cache as well.
    engine::textureCache().removeUnusedTextures();
}

void clsSettingPage::close() {
    if (closing_) {
        return;
    }
    closing_ = true;
    ui_->setOpacity(0);
    if (engine::Node* panel = getwidget(ui_.get(), {kPanel})) {
        // Ends an opening that is still playing, which would otherwise run alongside the fade.
        panel->stopAllActions();
        panel->runAction(engine::fadeOut(kCloseSeconds));
    }
    // The delay equals the panel's 0.35 s fade, so the page stays until the panel is gone. It runs
    // on the page itself, which stopping the panel's actions does not touch.
    runAction(engine::sequence(engine::delayTime(kCloseSeconds), engine::callFunc([this] { destroy(); })));
}

void clsSettingPage::flipSound() {
    flipSwitch("isPlaySoundEfc", "chb_yinxiao", ui_.get());
}

void clsSettingPage::flipMusic() {
    // The switch is already saved when the music starts, so a reader of the stored value finds it
    // on.
    if (flipSwitch("isPlayBGM", "chb_yinyue", ui_.get())) {
        playBGM(kHubMusic);
    } else {
        audio::audioEngine().stopMusic();
    }
}

void clsSettingPage::bindAccount() {
    if (!isGuestAccount()) {
        showTips(kTipBoundAlready);
        return;
    }
    clsRegisterPage::create()->show();
}

void clsSettingPage::logout() {
    // The first callback logs out, the second leaves everything as it was.
    showTips(
        logoutTip(g_appChannel, isGuestAccount()), [] { setLogout(); }, [] {});
}
