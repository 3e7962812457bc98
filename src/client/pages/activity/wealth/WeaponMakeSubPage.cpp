/*
 * Checks a forge or a quench against the player record, sends it, and redraws the page when the
 * answer comes. forge(), and quench() after the player's consent, both end in send(), which keeps
 * one request pending and stores its kind in costType_. The accepted answer reaches update(),
 * which redraws through initView() and picks its effect by that kind. complete() sends a request
 * of its own, and its answer comes back through update() with a weapon type, which also opens the
 * equipment card.
 */
#include "client/pages/activity/wealth/WeaponMakeSubPage.h"

#include "CH/ch_activity/AwardShow.h"
#include "CH/ch_activity/WeaponMake.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/object/effect/Effect.h"
#include "client/pages/activity/wealth/WealthPages.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/IconCards.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <memory>
#include <string>

#include <activity.pb.h>

namespace {

constexpr int kTipNoMaterial = 60000;
constexpr int kTipNotFinished = 60001;
constexpr int kTipNoForgeLeft = 60007;
constexpr int kTipNoQuenchLeft = 60008;
constexpr int kTipGoldShort = 100002;
constexpr int kTipQuenchAsk = 400004;
constexpr int kEquipCardZOrder = 10;

bool noMaterial() {
    return g_User.getItemCount(clsWeaponMakeSubPage::kMaterial) <= 0;
}

} // namespace

// costType_ starts as a forge, so an update() before any send still has an effect to choose. The
// prices and daily limits are read once here for the checks, while initView() reads them afresh
// for the labels.
clsWeaponMakeSubPage::clsWeaponMakeSubPage() : clsActivitySubPage(kLayout), costType_(VAR_DUANZAO) {
    setTag(kTagActivityWeaponMakePage);
    initView();
    const WeaponPrice price = ch_getWeaponUseGoldAndGem();
    const WeaponTimes times = ch_getWeaponTimes();
    forgeGold_ = price.forgeGold;
    quenchGem_ = price.quenchGem;
    forges_ = times.forges;
    quenches_ = times.quenches;
    addButtonStyleAndEvent(ui_.get(), "btn_duanzao", [this](ui::Widget&) { forge(); });
    addButtonStyleAndEvent(ui_.get(), "btn_cuilian", [this](ui::Widget&) { quench(); });
    addButtonStyleAndEvent(ui_.get(), "btn_wancheng", [this](ui::Widget&) { complete(); });
    if (engine::Node* preview = getwidget(ui_.get(), kAwardPanel)) {
        // Taken before a press on the award button can show the panel.
        oldScaleImg = preview->scale();
    }
    if (auto* preview = getwidget<ui::Button>(ui_.get(), kAwardButton)) {
        preview->setVisible(true);
        addButtonEvent(*preview, [this](ui::Widget&) {
            awardViewShow(getwidget(ui_.get(), kAwardPanel), ch_getActivityAwardShow("WeaponMake"));
        });
    }
    setShowAwardTouch();
}

// The first failing check shows its tip and ends the call, in the order daily limit, material,
// silver. The limit is compared directly and not through checkSendMsgCondition, so it stops the
// request whatever that function answers. With forges_ at 1, a record of one forge stops here,
// while a missing count passes as 0.
void clsWeaponMakeSubPage::forge() {
    if (g_User.forgeTimes.value_or(0) >= forges_) {
        showTips(kTipNoForgeLeft);
        return;
    }
    if (checkSendMsgCondition(noMaterial())) {
        showTips(kTipNoMaterial);
        return;
    }
    if (checkSendMsgCondition(g_User.gold.value_or(0) < forgeGold_)) {
        showTips(kTipGoldShort);
        return;
    }
    send(VAR_DUANZAO);
}

void clsWeaponMakeSubPage::quench() {
    if (g_User.quenchTimes.value_or(0) >= quenches_) {
        showTips(kTipNoQuenchLeft);
        return;
    }
    // The dialog may outlive the forge (the hall closed under it).
    showTips(
        {kTipQuenchAsk, quenchGem_},
        [page = handle()] {
            // The lock gives null once the page is gone, and consent then does nothing. Otherwise
            // the shared pointer keeps the page alive until the callback ends.
            const auto forge = std::static_pointer_cast<clsWeaponMakeSubPage>(page.lock());
            if (!forge) {
                return;
            }
            // Material and gems are tested on consent and not before the dialog, because the
            // record can change while the dialog stands open.
            if (checkSendMsgCondition(noMaterial())) {
                showTips(kTipNoMaterial);
                return;
            }
            if (checkSendMsgCondition(g_User.gem.value_or(0) < forge->quenchGem_)) {
                showTips(kTipGemShortage);
                return;
            }
            forge->send(VAR_CUILIAN);
        },
        [] {});
}

// One forging request at a time; only a quench spends gems, reported once the server accepts.
void clsWeaponMakeSubPage::send(int kind) {
    weaponMakeRequest request;
    request.set_costtype(kind);
    // A refused send must leave costType_ and the expected spending as they were, since both
    // belong to the request still under way.
    if (!weaponMakeRequestPending().send(request)) {
        return;
    }
    costType_ = kind;
    if (kind == VAR_CUILIAN) {
        quenchSpending().expect(quenchGem_);
    }
}

void clsWeaponMakeSubPage::complete() {
    if (checkSendMsgCondition(g_User.weaponSchedule.value_or(0) < ch_getWeaponSchedule())) {
        showTips(kTipNotFinished);
        return;
    }
    sendMsg("weaponMakeCompleteRequest", weaponMakeCompleteRequest{}, kCompleteAnswer);
}

void clsWeaponMakeSubPage::initView(std::optional<int> weaponType) {
    setNumberValueOther(ui_.get(), "lba_yuanbao", static_cast<double>(g_User.gem.value_or(0)));
    setNumberValueOther(ui_.get(), "lba_yinliang", static_cast<double>(g_User.gold.value_or(0)));
    setNumberValue(ui_.get(), "lba_xuanite", ":" + std::to_string(g_User.getItemCount(kMaterial)));
    const int finished = ch_getWeaponSchedule();
    int progress = g_User.weaponSchedule.value_or(0);
    if (progress >= finished) {
        // Progress past the goal is drawn as the goal: 120 of 100 shows "100/100" and a full bar.
        progress = finished;
        setSomeVisible(false);
    } else {
        const WeaponPrice price = ch_getWeaponUseGoldAndGem();
        setSomeVisible(true);
        setNumberValue(ui_.get(), "lba_duanzao_cost", price.forgeGold);
        setNumberValue(ui_.get(), "lba_cuilian_cost", price.quenchGem);
    }
    const WeaponTimes times = ch_getWeaponTimes();
    // The difference is held at 0, so a limit of 1 with 2 recorded shows 0 and not -1.
    setNumberValue(ui_.get(), "lba_duanzao_count", std::max(times.forges - g_User.forgeTimes.value_or(0), 0));
    setNumberValue(ui_.get(), "lba_cuilian_count",
                   std::max(times.quenches - g_User.quenchTimes.value_or(0), 0));
    setLabelText(ui_.get(), "lbt_jindu", std::to_string(progress) + "/" + std::to_string(finished), false);
    // The 100.0 makes the division a floating one: 30 of 80 gives 37.5, where whole numbers would
    // lose the half.
    setLoadingBarPercent(ui_.get(), "ldb_jindu", 100.0 * progress / finished);
    if (weaponType) {
        // The opener may be unset, in which case the page is redrawn without a card.
        if (const auto& open = iconCardOpeners().equipInfo) {
            EquipCardTarget weapon;
            weapon.type = *weaponType;
            weapon.level = 1;
            open(weapon, kShowTypeEquip, kEquipCardZOrder);
        }
    }
}

void clsWeaponMakeSubPage::setSomeVisible(bool forging) {
    for (const char* shown : {"lba_duanzao_cost", "img_duanzao_cost", "lba_cuilian_cost", "img_cuilian_cost",
                              "btn_duanzao", "btn_cuilian", "img_wenzi01", "img_wenzi02"}) {
        setWidgetVisible(ui_.get(), shown, forging);
    }
    setWidgetVisible(ui_.get(), "img_wenzi03", !forging);
    setWidgetVisible(ui_.get(), "btn_wancheng", !forging);
}

// The record is redrawn first, so the numbers are right even when img_equip is absent and the
// effects and sound are skipped.
void clsWeaponMakeSubPage::update(std::optional<int> weaponType) {
    initView(weaponType);
    engine::Node* weapon = getwidget(ui_.get(), "img_equip");
    if (weapon == nullptr) {
        return;
    }
    // The effects become children of img_equip, so their centre is half its own size and not a
    // place on the page.
    const engine::Vec2 centre{weapon->contentSize().width / 2, weapon->contentSize().height / 2};
    // The hit effect comes first, then the one for costType_. complete() does not touch costType_,
    // so taking the weapon replays the kind last sent.
    for (const int effectId : {kHitEffect, costType_ == VAR_CUILIAN ? kQuenchEffect : kForgeEffect}) {
        auto effect = std::make_shared<clsEffect>();
        effect->initWithType(effectId);
        effect->setPosition(centre);
        weapon->addChild(effect, kEffectZOrder);
        effect->play();
    }
    playSoundEfc(kHitSound);
}
