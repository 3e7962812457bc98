/*
 * Shows the rewards as icons and, on confirmation, hands them on to the award pop-ups. The page
 * copies the rewards when it is built because they are read twice: by initView for the icons and
 * by confirm for the pop-ups. show adds this page before it destroys the entry dialog, so a failed
 * add leaves that dialog in place.
 */
#include "client/pages/setting/CDKeyShowPage.h"

#include "client/pages/PageManager.h"
#include "client/pages/PopupAnimation.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/TextureCache.h"

namespace {

constexpr const char* kPanel = "pnl_libao";

Enum_LootType lootType(const RewardMsg& reward) {
    return static_cast<Enum_LootType>(reward.type());
}

} // namespace

clsCDKeyShowPage::clsCDKeyShowPage(const google::protobuf::RepeatedPtrField<RewardMsg>& rewards)
    : clsBasePage(kLayout), rewards_(rewards.begin(), rewards.end()) {
    if (engine::Node* panel = getwidget(ui_.get(), {kPanel})) {
        centreInWindow(*panel, windowPopupScale());
    }
    initView(rewards_);
    addButtonStyleAndEvent(ui_.get(), {kPanel, "btn_queding"}, [this](ui::Widget&) { confirm(); });
    setTag(kTagCDKeyShowPage);
}

void clsCDKeyShowPage::initView(const std::vector<RewardMsg>& rewards) {
    // k counts from 1 to match the slot names, so k = 1 pairs "pnl_icon01" with rewards[0]. The
    // "0" is a fixed part of the name and not padding: k = 10 looks for "pnl_icon010".
    for (std::size_t k = 1; k <= rewards.size(); ++k) {
        engine::Node* slot = getwidget(ui_.get(), {kPanel, "pnl_icon0" + std::to_string(k)});
        if (slot == nullptr) {
            continue;
        }
        const RewardMsg& reward = rewards[k - 1];
        std::shared_ptr<clsIconManager> icon = getItemIcon(
            kIconTypeMsgTouchItem, lootType(reward), reward.value(), static_cast<double>(reward.count()));
        icon->setAnchorPoint({0.5, 0.5});
        // With the icon's anchor at its middle, half the slot's size centres it: a slot 80 wide
        // puts it at x 40.
        icon->setPosition(slot->contentSize().width / 2, slot->contentSize().height / 2);
        icon->setScale(kIconScale);
        slot->addChild(icon);
    }
}

void clsCDKeyShowPage::show() {
    if (!addToRunningScene(1)) {
        return;
    }
    GetPageManager().destroyPage(kTagCDKeyExchagePage);
    if (engine::Node* panel = getwidget(ui_.get(), {kPanel})) {
        ::setCascadeOpacityEnabled(*panel, true);
        playPopupOpening(*panel, windowPopupScale());
    }
}

void clsCDKeyShowPage::confirm() {
    // A second press during the fade would otherwise pop up every reward again.
    if (closing_) {
        return;
    }
    closing_ = true;
    // The last argument grows with the position in the list: 0 for the first reward, one kAwardGap
    // for the second, two for the third.
    for (std::size_t k = 0; k < rewards_.size(); ++k) {
        const RewardMsg& reward = rewards_[k];
        awardShow(lootType(reward), reward.value(), static_cast<double>(reward.count()),
                  kAwardGap * static_cast<double>(k));
    }
    if (engine::Node* panel = getwidget(ui_.get(), {kPanel})) {
        panel->stopAllActions();
        panel->runAction(engine::fadeOut(kCloseSeconds));
    }
    // Waits as long as the fade takes, so the page goes when the panel has faded out.
    runAction(engine::sequence(engine::delayTime(kCloseSeconds), engine::callFunc([this] { destroy(); })));
}

void clsCDKeyShowPage::onCleanup() {
    clsBasePage::onCleanup();
    engine::textureCache().removeUnusedTextures();
}
