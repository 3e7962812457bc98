// The red-dot rules of the hall's tabs. A rule behind a feature gate asks it silently first and
// leaves the dot alone while the feature is closed.

#include "CH/ch_activity/Trials.h"
#include "client/pages/activity/ActivityPage.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/game/RemindImg.h"
#include "common/logic/define/Constants.h"

namespace {

// Passing false makes this the silent query; the gates built in hallTabs use the default argument
// instead.
bool open(Enum_Function feature) {
    return checkFunctionOpenned(feature, false);
}

// Seconds left on a clock of the server's, 0 or less when it has run out.
double leftOn(std::optional<std::int64_t> clock) {
    // With the clock at 1000 and the client's time at 940, 60 seconds are left; at 1010 the result
    // is -10. A missing clock counts as 0 and so reads as run out.
    return static_cast<double>(clock.value_or(0)) - getClientTime();
}

} // namespace

// Clearing finds the dot by kRemindImgTag, so addRemindImg has to attach it under that same tag. A
// tab whose button is not found is skipped.
void clsActivityPage::setDot(ActivitySubPage id, bool shown) {
    ui::Widget* tab = tabButton(id);
    if (tab == nullptr) {
        return;
    }
    if (shown) {
        addRemindImg(tab);
    } else {
        tab->removeChildByTag(kRemindImgTag);
    }
}

void clsActivityPage::remindFreeStamina() {
    setDot(ActivitySubPage::FreeStamina, g_User.remindFreeStamina());
}

void clsActivityPage::remindCrazyDrop() {
    if (open(Enum_Function::CrazyDrop)) {
        // Needs both a try left and a finished wait. If the limit were 5, 4 used tries and a clock
        // run out would give a dot; 5 used, or 3 seconds still to go, would not.
        setDot(ActivitySubPage::CrazyDrop, VAR_CRAZYDROP_TIMES - g_User.crazyDropCount.value_or(0) > 0 &&
                                               leftOn(g_User.crazyDropCD) <= 0);
    }
}

void clsActivityPage::remindRoundReward() {
    if (open(Enum_Function::RoundReward)) {
        // A missing value counts as not yet taken and shows the dot.
        setDot(ActivitySubPage::RoundReward, !g_User.roundReward.value_or(false));
    }
}

void clsActivityPage::remindDanMake() {
    if (open(Enum_Function::DanMake)) {
        const DanMakeRecord& furnace = g_User.danMakeRecord;
        // A type of 0, or none, shows the dot whatever the clock says. With any other type the dot
        // waits until the clock has run out.
        setDot(ActivitySubPage::DanMake,
               furnace.refineType.value_or(0) == 0 || leftOn(furnace.refineCD) <= 0);
    }
}

void clsActivityPage::remindExpelPixiu() {
    if (open(Enum_Function::ExpelPiXiu)) {
        setDot(ActivitySubPage::ExpelPiXiu, g_User.remindExpelPixiu());
    }
}

void clsActivityPage::remindWeaponMake() {
    if (open(Enum_Function::WeaponMake)) {
        setDot(ActivitySubPage::WeaponMake, g_User.remindWeaponMake());
    }
}

// The record's rule asks the gate itself.
void clsActivityPage::remindGatherSour() {
    setDot(ActivitySubPage::GatherSour, g_User.remindGatherSour());
}

void clsActivityPage::remindGainTreasureExp() {
    if (open(Enum_Function::GainTreasureExp)) {
        // A missing count is 0, so the dot shows as long as the limit is above 0.
        setDot(ActivitySubPage::GainTreasureExp,
               g_User.gainTreasureExpCount.value_or(0) < ch_getTreasureExpTimes());
    }
}

void clsActivityPage::remindGainExpDan() {
    if (open(Enum_Function::GainExpDan)) {
        setDot(ActivitySubPage::GainExpDan, g_User.gainExpDanCount.value_or(0) < ch_getExpDanTimes());
    }
}

// Needs no sub-pages, only the player record and the buttons, so the hall can call it on entry to
// set dots for tabs never opened. The rules do not depend on one another.
void clsActivityPage::remindAllBtn() {
    remindRoundReward();
    remindCrazyDrop();
    remindFreeStamina();
    remindDanMake();
    remindExpelPixiu();
    remindWeaponMake();
    remindGatherSour();
    remindGainTreasureExp();
    remindGainExpDan();
}
