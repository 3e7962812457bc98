/*
 * Shows the player's own profile card and lets the player rename and change the portrait. The card
 * is filled from g_User when the page is built, and a one-second tick started by show redraws the
 * recovery times and the name. Rename and portrait upload just send requests; the name label
 * changes once g_User.name does. close stops the tick, plays the closing animation and destroys
 * the page at its end, with closing_ guarding against a second run.
 */
#include "client/pages/rank/RoleInfoPage.h"

#include "client/SendMsg.h"
#include "client/config/TargetPlatform.h"
#include "client/packetHandler/otherHandler/AvatarIcon.h"
#include "client/pages/PopupAnimation.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/tips/ShowTips.h"
#include "common/base/ServerNumbers.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "common/logic/group/ExpTables.h"
#include "platform/bridge/Device.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/files/FileUtils.h"
#include "platform/ui/TextField.h"

#include <algorithm>
#include <cstdio>

#include <login.pb.h>
#include <other.pb.h>

namespace {

constexpr const char* kCard = "img_juesexinxi";
constexpr const char* kNameLabel = "lbt_xingming";
constexpr double kHintSeconds = 2;
constexpr double kCloseSeconds = 0.2;
// Subtracted from the card's scale, not multiplied: a card at 1 closes towards 0.7.
constexpr double kCloseShrink = 0.3;
constexpr engine::Size kNameBoxSize{154, 30};
constexpr engine::Color3 kNameBoxColor{8, 129, 219};
constexpr std::size_t kNameMaxLength = 7;
constexpr double kNameBoxLift = 3;

bool isIOS() {
    return targetPlatform == TargetPlatform::iPhone || targetPlatform == TargetPlatform::iPad;
}

std::string currentName() {
    return g_User.name.value_or("");
}

std::string defaultPortrait() {
    // A missing role counts as 1, the same default fillCard uses for the gender mark, so that
    // portrait and mark agree.
    return g_User.role.value_or(1) == 1 ? "res/Icons/zhujuenan1.png" : "res/Icons/zhujuenv1.png";
}

} // namespace

std::string residueTimeText(std::optional<std::int64_t> time, double serverNow) {
    if (!time || *time == 0) {
        return "00:00";
    }
    // A moment already past gives 0 rather than a negative time.
    const auto left = std::max<std::int64_t>(timeDifference(*time, static_cast<std::int64_t>(serverNow)), 0);
    char text[32];
    // Minutes are not carried into hours: 125 gives "02:05" and 3725 gives "62:05".
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(left / 60),
                  static_cast<long long>(left % 60));
    return text;
}

void uploadPickedAvatar() {
    const std::optional<std::string> picture = host::fileUtils().getFileData(kAvatarFile);
    // Without a readable picture file nothing is sent.
    if (!picture) {
        return;
    }
    uploadIcon request;
    request.set_data(*picture);
    sendMsg("uploadIcon", request);
}

clsRoleInfoPage::clsRoleInfoPage() : clsBasePage(kLayout), scale_(windowPopupScale()) {
    fillCard();
    setupRename();
    if (engine::Node* card = getwidget(ui_.get(), {kCard})) {
        centreInWindow(*card, scale_);
    }
    setTag(kTagRoleInfoPage);
    // A tap on the page's root closes it, while the portrait and the edit panel have handlers of
    // their own.
    addTouchEndEvent(*ui_, [this](ui::Widget&) { close(); });
    if (auto* avatar = getwidget<ui::Widget>(ui_.get(), {kCard, "img_touxiangBG"})) {
        addTouchEndEvent(*avatar, [](ui::Widget&) { pickAvatarFromDevice(); });
    }
}

void clsRoleInfoPage::fillCard() {
    engine::Node* card = getwidget(ui_.get(), {kCard});
    setLabelText(card, {kNameLabel}, currentName(), false);
    const int level = g_User.getLevel().value_or(0);
    setNumberValue(card, {"lba_exp"},
                   std::to_string(g_User.getExp().value_or(0)) + "/" +
                       std::to_string(static_cast<std::int64_t>(playerLevelExp(level).value_or(0))));
    setNumberValue(card, {"lba_lev"}, level);
    const bool male = g_User.role.value_or(1) == 1;
    setWidgetVisible(card, {"img_nan"}, male);
    setWidgetVisible(card, {"img_nv"}, !male);
    engine::Node* purse = getwidget(card, {"img_juesexinxi02"});
    setNumberValueOther(purse, {"lba_yuanbao"}, static_cast<double>(g_User.gem.value_or(0)),
                        kCurrencyDivisor);
    setNumberValueOther(purse, {"lba_yinliang"}, static_cast<double>(g_User.gold.value_or(0)),
                        kCurrencyDivisor);
    setNumberValueOther(purse, {"lba_shengwang"}, static_cast<double>(g_User.prestige.value_or(0)),
                        kCurrencyDivisor);
    setNumberValueOther(purse, {"lba_hunyu"}, static_cast<double>(g_User.soul.value_or(0)), kCurrencyDivisor);
    update();
    if (engine::Node* hint = getwidget(card, {"lbt_dianjitouxiang"})) {
        hint->runAction(engine::repeatForever(
            engine::sequence(engine::fadeOut(kHintSeconds), engine::fadeIn(kHintSeconds))));
    }
    refreshIcon();
    // Fills the recovery times at once; otherwise they would wait for the first tick, a second
    // after show.
    onTick();
}

void clsRoleInfoPage::update() {
    engine::Node* card = getwidget(ui_.get(), {kCard});
    setNumberValue(card, {"lba_tili"},
                   std::to_string(g_User.stamina.value_or(0)) + "/" + std::to_string(VAR_MAX_STAMINA));
    setNumberValue(card, {"lba_huoli"},
                   std::to_string(g_User.vigour.value_or(0)) + "/" + std::to_string(VAR_MAX_VIGOUR));
}

void clsRoleInfoPage::setupRename() {
    engine::Node* label = getwidget(ui_.get(), {kCard, kNameLabel});
    // Without the label there is no box and no edit handler, and nameBox_ is not set here.
    if (label == nullptr) {
        return;
    }
    auto box = ui::EditBox::create(kNameBoxSize, ui::TextureRef::file("res/UI/alpha.png"));
    box->setFont("微软雅黑", 18);
    box->setTextColor(kNameBoxColor);
    box->setAnchorPoint({0, 0.5});
    box->setPosition(0, label->contentSize().height / 2 + kNameBoxLift);
    box->setText(currentName());
    box->setMaxLength(kNameMaxLength);
    box->setReturnKey(ui::ReturnKey::Send);
    // The box stays hidden and serves as the keyboard's input; the name is read from the label it
    // hangs on.
    box->setVisible(false);
    box->addEventListener([](ui::TextField& field, ui::TextFieldEvent event) {
        if (event != ui::TextFieldEvent::Return) {
            return;
        }
        // An unchanged name sends nothing. The label is not touched here either: it follows
        // g_User.name through onTick.
        if (field.text() != currentName()) {
            renameRequest request;
            request.set_newname(field.text());
            sendMsg("renameRequest", request);
        }
        if (isIOS()) {
            // The parent is the name label, which askRename hides on iOS before the keyboard
            // opens.
            if (engine::Node* shown = field.parent()) {
                shown->setVisible(true);
            }
        }
    });
    // A plain pointer: the label holds the box as its child, so the pointer is good for as long as
    // that child is there.
    nameBox_ = box.get();
    label->addChild(box);
    if (auto* edit = getwidget<ui::Widget>(ui_.get(), {kCard, "pnl_edit"})) {
        addTouchEndEvent(*edit, [this](ui::Widget&) { askRename(); });
    }
}

void clsRoleInfoPage::askRename() {
    const TipHandler confirm = [this] {
        if (nameBox_ == nullptr) {
            return;
        }
        if (isIOS()) {
            setWidgetVisible(ui_.get(), {kCard, kNameLabel}, false);
        }
        // Starts from the current name each time, so text left from an earlier, unsent edit does
        // not come back.
        nameBox_->setText(currentName());
        nameBox_->attachWithIME();
    };
    // An unset flag counts as not yet renamed. The two tips differ in text, and the first also
    // carries VAR_CHANGENAME_COST; confirming either runs the same handler, and declining does
    // nothing.
    if (!g_User.bFirstChangedName.value_or(false)) {
        showTips(TipRequest(kTipRenameFirst, VAR_CHANGENAME_COST), confirm, [] {});
    } else {
        showTips(kTipRename, confirm, [] {});
    }
}

void clsRoleInfoPage::pickAvatarFromDevice() {
    // Where no device service is installed, the tap does nothing.
    if (const std::shared_ptr<bridge::Device>& device = host::installedService<bridge::Device>()) {
        device->pickAvatar(kAvatarSide, kAvatarSide, [](bool) { uploadPickedAvatar(); });
    }
}

void clsRoleInfoPage::refreshIcon() {
    host::FileUtils& files = host::fileUtils();
    const WidgetPath avatar{kCard, "img_touxiang"};
    if (files.isFileExist(files.writablePathFor(kAvatarFile))) {
        // A new picture is stored under the same file name, so the cached texture has to go first
        // or the old portrait would be shown again.
        engine::textureCache().removeTextureForKey(kAvatarFile);
        setWidgetTexture(ui_.get(), avatar, kAvatarFile);
        return;
    }
    setWidgetTexture(ui_.get(), avatar, defaultPortrait());
}

std::string clsRoleInfoPage::getResidueTime(std::optional<std::int64_t> time) const {
    // The clock is read at each call, which is what makes the text count down from tick to tick.
    return residueTimeText(time, getClientTime());
}

void clsRoleInfoPage::onTick() {
    engine::Node* card = getwidget(ui_.get(), {kCard});
    setLabelText(card, {"lbt_tilihuifushijian"}, getResidueTime(g_User.staminaCD), false);
    setLabelText(card, {"lbt_huolihuifushijian"}, getResidueTime(g_User.vigourCD), false);
    // Redrawn with the times so that a rename shows within a second of g_User.name changing.
    setLabelText(card, {kNameLabel}, currentName(), false);
}

void clsRoleInfoPage::show() {
    if (!addToRunningScene(1)) {
        return;
    }
    // A bound entry needs its page held by the scene, so the one-second entry starts here.
    if (tick_ == 0 && !closing_) {
        // The check on tick_ keeps a repeated show from starting a second timer, and the one on
        // closing_ keeps a page on its way out from ticking again.
        tick_ = schedule([this](double) { onTick(); }, 1);
    }
    if (engine::Node* card = getwidget(ui_.get(), {kCard})) {
        ::setCascadeOpacityEnabled(*card, true);
        playPopupOpening(*card, scale_);
    }
}

void clsRoleInfoPage::close() {
    if (closing_) {
        return;
    }
    // Set before the animation starts, so another tap during its 0.2 seconds cannot start a second
    // closing and a second destroy.
    closing_ = true;
    // The exchange clears tick_ as it hands over the id, so onCleanup does not cancel the same
    // entry again.
    unschedule(std::exchange(tick_, 0));
    engine::Node* card = getwidget(ui_.get(), {kCard});
    const double shrunk = card != nullptr ? card->scale() - kCloseShrink : 0;
    // The page is destroyed in the callback, not here, so that it is still there while the
    // animation plays.
    playPopupClosing(*this, card, {kCloseSeconds, kCloseSeconds, shrunk}, [this] {
        setVisible(false);
        destroy();
    });
}

void clsRoleInfoPage::onCleanup() {
    // Covers a page taken down without close, whose timer is still running.
    if (tick_ != 0) {
        unschedule(std::exchange(tick_, 0));
    }
    clsBasePage::onCleanup();
    // Comes after the base cleanup, so that textures left without a user by it are dropped as
    // well.
    engine::textureCache().removeUnusedTextures();
}
