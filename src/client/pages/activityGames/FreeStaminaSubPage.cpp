/*
 * Keeps the fruit tree in step with whether a meal can be claimed, and sends the claim. The tree
 * stands in movement "1" until update() finds no meal to claim, or until ate() starts "2"; either
 * way it ends in "3". pick() only sends the request, and the tree's picking waits for the accepted
 * answer.
 */
#include "client/pages/activityGames/FreeStaminaSubPage.h"

#include "CH/ch_activity/FreeStamina.h"
#include "client/Session.h"
#include "client/pages/activityGames/ActivityRequests.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"
#include "platform/host/core/Clock.h"

#include <cstdio>

#include <activity.pb.h>

namespace {

constexpr int kUsualMeal = 50;
constexpr double kBadgePulse = 0.12;
constexpr double kBadgeSeconds = 0.7;
constexpr double kDesignHeight = 1136;

} // namespace

clsFreeStaminaSubPage::clsFreeStaminaSubPage() : clsActivitySubPage(kLayout) {
    armature_ = addArmature(kTree);
    armature_->setPosition(ui_->contentSize().width / 2, ui_->contentSize().height / 2);
    // A window 1136 high gives scale 1, and one 568 high gives 0.5.
    armature_->setScale(g_windowsSize.height / kDesignHeight);
    ui_->addChild(armature_);
    setTag(kTagActivityFreeStaminaPage);
    if (auto* badge = getwidget<ui::Widget>(ui_.get(), "img_huodong")) {
        // The pulse starts from the badge's own scale: a badge at 1 grows to 1.12 in 0.7 s and
        // shrinks back in another 0.7 s, without end.
        const double scale = badge->scaleX();
        badge->runAction(engine::repeatForever(engine::sequence(
            engine::scaleTo(kBadgeSeconds, scale + kBadgePulse), engine::scaleTo(kBadgeSeconds, scale))));
    }
    // Must come before update() below: bCanGetFreeStamina_ starts true, so a page opened with
    // nothing to claim counts as a change and goes from "1" to "3" at once.
    armature_->play("1");
    armature_->setMovementEventCallback(
        [](engine::Armature& tree, engine::MovementEvent event, const std::string& movement) {
            if (event == engine::MovementEvent::Complete && movement == "2") {
                tree.play("3");
                showTips({24003, ch_getFreeStaminaValue()});
            }
        });
    if (auto* fruit = getwidget<ui::Button>(ui_.get(), "btn_shenxianguo")) {
        addButtonEvent(
            *fruit, [this](ui::Widget&) { pick(); }, kPickSound);
    }
    update();
}

void clsFreeStaminaSubPage::pick() {
    // A pre-check the server's answer replaces (the switch is off while the server decides).
    if (checkSendMsgCondition(g_User.stamina.value_or(0) >= VAR_MAX_STAMINA)) {
        showTips(23000);
        return;
    }
    freeStaminaRequest().send(getFreeStamina{});
}

void clsFreeStaminaSubPage::update() {
    const bool can = g_User.remindFreeStamina();
    setWidgetVisible(ui_.get(), "btn_shenxianguo", can);
    if (can != bCanGetFreeStamina_) {
        bCanGetFreeStamina_ = can;
        // Only the standing tree is switched. During "2" the claim is already used, and playing
        // "3" here would cut the picking short and lose the tip that its completion shows.
        if (!can && armature_->currentMovement() == "1") {
            armature_->play("3");
        }
    }
    const std::tm now = host::localTime(getClientTime());
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
    setNumberValue(ui_.get(), "lba_time", std::string(clock));
    setWidgetVisible(ui_.get(), "img_huodong", ch_getFreeStaminaValue() != kUsualMeal);
}

void clsFreeStaminaSubPage::ate() {
    armature_->play("2");
}
