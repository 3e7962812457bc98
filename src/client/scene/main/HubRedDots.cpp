// The hub's red-dot rules. Each computes whether something waits behind its button or
// building and sets or clears the mark; a rule of a locked feature leaves its mark alone.

#include "CH/ch_activity/EventWindows.h"
#include "CH/ch_activity/Trials.h"
#include "CH/ch_activity/Turntable.h"
#include "CH/ch_collectionReward/CollectionReward.h"
#include "CH/services/RuleServices.h"
#include "client/scene/main/EventCountdown.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/user/TaskReminders.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/game/RemindImg.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "platform/host/core/Clock.h"

#include <cmath>
#include <string>

namespace {

// These three dots lie inside the collapsible menu. The one on btn_menu sums up the other two, so
// a waiting item still shows while the menu is folded; refreshMenuDots() sets them together.
const WidgetPath kMenuDot{"pnl_mainmenu", "btn_menu", "img_new"};
const WidgetPath kBagDot{"pnl_mainmenu", "btn_zhuangbei", "img_new"};
const WidgetPath kAlbumDot{"pnl_mainmenu", "btn_tujian", "img_new"};
// remindEquip() skips spare treasures of this category, so they never light the line-up mark.
constexpr int kUnmarkedTreasureCategory = 3;
constexpr const char* kTaskMarker = "ani_jiemianeffect_jianglinew";
constexpr int kTaskMarkerZ = 10;

// The path ends at the building's picture, which lies under pnl_orgin, so a mark put there moves
// along with the map.
WidgetPath building(const char* widget, const char* picture) {
    return {"pnl_world", "pnl_orgin", "img_world", widget, picture};
}

bool open(Enum_Function feature) {
    return checkFunctionOpenned(feature, false);
}

// Judges the window by host::calendarTime() cut to whole seconds, whereas due() and
// remindActivity() measure against getClientTime().
bool inDeviceWindow(const EventWindow& window) {
    return inWindow(window, std::floor(host::calendarTime()));
}

// Whether a time on the server clock has come; an absent time has not.
bool due(std::optional<std::int64_t> time) {
    // The exact moment counts as come: with the clock at 1000, a time of 1000 gives 0 and is due,
    // while 1001 gives 1 and is not.
    return time && static_cast<double>(*time) - getClientTime() <= 0;
}

// A spare piece would fill an empty place of a line-up partner, or raise its quality.
template <class Worn>
bool improvesLineup(int place, int quality, const Worn& wornByHero, int (*qualityOf)(int type)) {
    // The caller must have checked that g_User.team is set, because it is dereferenced here.
    // Places without a hero are passed over, so an empty line-up never asks for a piece.
    for (const auto& [position, hero] : *g_User.team) {
        if (hero == nullptr) {
            continue;
        }
        const auto worn = wornByHero.find(hero->id);
        // A hero without an entry wears nothing, so the piece fits whatever its quality.
        if (worn == wornByHero.end()) {
            return true;
        }
        const auto inPlace = worn->second.find(place);
        // Only a strictly better piece counts: against a worn quality of 3, a spare 4 returns true
        // and a spare 3 does not. A worn piece whose type has no config row rates 0, so any
        // positive quality beats it.
        if (inPlace == worn->second.end() || inPlace->second == nullptr ||
            qualityOf(inPlace->second->type) < quality) {
            return true;
        }
    }
    return false;
}

// Handed to improvesLineup() as its quality lookup; an unknown type yields 0 instead of failing.
int equipmentQuality(int type) {
    const EquipmentRow* row = g_equipDataConfig.find(type);
    return row != nullptr ? row->quality : 0;
}

int treasureQuality(int type) {
    const TreasureRow* row = g_treasureDataConfig.find(type);
    return row != nullptr ? row->quality : 0;
}

} // namespace

// Runs the rules one after another; their order does not affect the marks. remindCompound() is not
// among them, so a caller that needs the fragment dot refreshed calls it too, as onEnter() does.
void clsMainScene::remindButton() {
    remindTask();
    remindLoginAward();
    remindCollecttion();
    remindActivity();
    remindRecruit();
    remindEquip();
    remindItemCanUse();
    remindBuyGift();
    remindBattleRecord();
    remindTurnTable();
    remindExplore();
    remindGemTurnTable();
    remindFaction();
}

// The mark's x is a factor of the width plus an offset, but yOfHeight is a divisor, with 0
// standing for the bottom edge. On a 100 by 115 picture, the arguments 0, 1.15 and 5 give the
// point (5, 100).
void clsMainScene::markNode(const WidgetPath& path, bool lit, double xOfWidth, double yOfHeight, double x) {
    engine::Node* node = getwidget(ui_.get(), path);
    if (node == nullptr) {
        return;
    }
    if (!lit) {
        node->removeChildByTag(kRemindImgTag);
        return;
    }
    const engine::Size size = node->contentSize();
    addRemindImg(node, engine::Vec2{x + size.width * xOfWidth, yOfHeight == 0 ? 0 : size.height / yOfHeight});
}

// Each flag keeps the last result of its own rule, so one rule can run alone and the shared dot
// still counts the others. With only isRemindCollecttion set, the menu and album dots show and the
// bag dot stays hidden.
void clsMainScene::refreshMenuDots() {
    setWidgetVisible(ui_.get(), kMenuDot, isRemindCollecttion || isRemindCompound || isRemindItemUse);
    setWidgetVisible(ui_.get(), kBagDot, isRemindCompound || isRemindItemUse);
    setWidgetVisible(ui_.get(), kAlbumDot, isRemindCollecttion);
}

void clsMainScene::remindTask() {
    const bool lit = hasReadyTask(VAR_Task_Category_Daily) || hasReadyTask(VAR_Task_Category_Noraml) ||
                     hasWaitingSystemTask();
    engine::Node* button = getwidget(ui_.get(), "btn_jiangli");
    if (button == nullptr) {
        return;
    }
    if (!lit) {
        button->removeChildByTag(kRemindImgTag);
        return;
    }
    // The tag doubles as the check for an existing marker: repeated calls while a task waits leave
    // the running animation as it is instead of stacking another on it.
    if (button->childByTag(kRemindImgTag) == nullptr) {
        if (engine::ArmaturePtr marker = addArmature(kTaskMarker)) {
            marker->play("1");
            marker->setTag(kRemindImgTag);
            marker->setPosition(button->contentSize().width / 4, button->contentSize().height / 1.2);
            button->addChild(marker, kTaskMarkerZ);
        }
    }
}

void clsMainScene::remindLoginAward() {
    // Comparing the optional with false is true only for a known false; while the value is absent
    // the dot stays hidden.
    setWidgetVisible(ui_.get(), {"btn_denglujiangli", "img_new"}, g_User.isGetLoginRewardToday == false);
    markNode("btn_xinnianjiangli", g_User.isGetNewYearRewardToday == false, 0, 1.3, 5);
}

void clsMainScene::remindCollecttion() {
    const std::optional<RewardTier> next = ch_getNextCollectionReward(g_User.collectionReward.value_or(0));
    const double collected = g_User.herocollection ? static_cast<double>(g_User.herocollection->size()) : 0;
    // No next tier means no dot. A threshold of 10 with 10 heroes collected gives 0 and lights it;
    // with 9 the difference is 1 and it stays dark.
    isRemindCollecttion = next && next->threshold - collected <= 0;
    refreshMenuDots();
}

void clsMainScene::remindCompound() {
    isRemindCompound = clsUser::remindFragmentCombine(g_User.equipChipsArray) ||
                       clsUser::remindFragmentCombine(g_User.heroChipsArray);
    refreshMenuDots();
}

void clsMainScene::remindItemCanUse() {
    isRemindItemUse = g_User.remindItemCanUse();
    refreshMenuDots();
}

// Many activities share this one mark. Each test is joined to the earlier result by ||, so a later
// activity with nothing waiting cannot put out a mark already earned.
void clsMainScene::remindActivity() {
    const double now = getClientTime();
    bool lit = g_User.remindFreeStamina();
    // Needs a try left, the cooldown over and the feature open. An absent cooldown reads as 0 and
    // so counts as over.
    lit =
        (VAR_CRAZYDROP_TIMES - g_User.crazyDropCount.value_or(0) > 0 &&
         static_cast<double>(g_User.crazyDropCD.value_or(0)) - now <= 0 && open(Enum_Function::CrazyDrop)) ||
        lit;
    lit = (g_User.roundReward == false && open(Enum_Function::RoundReward)) || lit;
    const int refineType = g_User.danMakeRecord.refineType.value_or(0);
    // A refineType of 0 lights the mark without looking at the cooldown; any other type waits
    // until refineCD has passed.
    lit = ((refineType == 0 || static_cast<double>(g_User.danMakeRecord.refineCD.value_or(0)) - now <= 0) &&
           open(Enum_Function::DanMake)) ||
          lit;
    lit = (g_User.remindExpelPixiu() && open(Enum_Function::ExpelPiXiu)) || lit;
    lit = (g_User.remindWeaponMake() && open(Enum_Function::WeaponMake)) || lit;
    lit = g_User.remindGatherSour() || lit;
    // The count must be strictly below the limit: with a limit of 3, two uses light the mark and
    // three do not.
    lit = (g_User.gainTreasureExpCount.value_or(0) < ch_getTreasureExpTimes() &&
           open(Enum_Function::GainTreasureExp)) ||
          lit;
    lit =
        (g_User.gainExpDanCount.value_or(0) < ch_getExpDanTimes() && open(Enum_Function::GainExpDan)) || lit;
    markNode(building("btn_kunlunxianjing", "img_kunlunshan"), lit, 1.0 / 3, 1);
}

void clsMainScene::remindBattleRecord() {
    // The mine record is tested before its endDate is read, and a record without an end date does
    // not count as ended.
    const bool mineEnded = g_User.mineInfo && due(g_User.mineInfo->endDate);
    const bool lit =
        g_User.remindPvpRecord() || g_User.remindRobRecord() || g_User.remindMineRobRecord() || mineEnded;
    markNode(building("btn_penglaidao", "img_penglaidao"), lit, 0.5, 1);
}

void clsMainScene::remindRecruit() {
    if (!open(Enum_Function::recruit)) {
        return;
    }
    // Either cooldown or a single recruit item is enough. A cooldown that is absent does not count
    // as due, so missing data lights nothing.
    const bool lit = due(g_User.normalRecruitCD) || due(g_User.gemRecruitCD) ||
                     g_User.getItemCount(VAR_RECRUIT_ITEMTYPE) >= 1;
    markNode(building("btn_fengshentai", "img_fengshentai"), lit, 0, 1.15);
}

void clsMainScene::remindBuyGift() {
    markNode(building("btn_zhenbaoge", "img_zhenbaoge"), g_User.remindBuyGift(), 0, 1.15);
}

void clsMainScene::remindTurnTable() {
    if (!open(Enum_Function::Turntable)) {
        return;
    }
    const bool lit =
        g_User.turntableCount.value_or(0) > 0 && inDeviceWindow(ch_getTruntableTime(currentServerId()));
    markNode("btn_shuiguoji", lit, 0, 1.15, 10);
}

// Shares the Turntable gate with remindTurnTable() but has its own count, window and button, so
// the two marks can differ.
void clsMainScene::remindGemTurnTable() {
    if (!open(Enum_Function::Turntable)) {
        return;
    }
    const bool lit =
        g_User.turntableGemCount.value_or(0) > 0 && inDeviceWindow(ch_getGemTruntableTime(currentServerId()));
    markNode("btn_shuiguoji2", lit, 0, 1.15, 10);
}

void clsMainScene::remindExplore() {
    if (!open(Enum_Function::Explore)) {
        return;
    }
    markNode(building("btn_xunxian", "img_xunxian"), g_User.exploreCount.value_or(0) > 0, 0, 1);
}

void clsMainScene::remindFaction() {
    markNode(building("btn_xianpai", "img_duanbaotai"), g_User.remindJoinRequestCondition(), 0, 1.15, 5);
}

void clsMainScene::remindEquip() {
    // The team check also guards improvesLineup(), which dereferences the team.
    if (!open(Enum_Function::Equipment) || !g_User.team) {
        return;
    }
    bool lit = false;
    for (const OwnedEquipment* piece : g_User.getEquipOutHero()) {
        const EquipmentRow* row = piece != nullptr ? g_equipDataConfig.find(piece->type) : nullptr;
        // Once lit is true the || skips the line-up search for the remaining pieces. Pieces that
        // are null or have no config row are ignored.
        lit = lit || (row != nullptr &&
                      improvesLineup(row->slot, row->quality, g_User.equipedList, equipmentQuality));
    }
    // For treasures the category plays the part of the slot: it is the place searched for in each
    // hero's worn set.
    for (const OwnedTreasure* piece : g_User.getTreasuredOutHero()) {
        const TreasureRow* row = piece != nullptr ? g_treasureDataConfig.find(piece->type) : nullptr;
        lit = lit || (row != nullptr && row->category != kUnmarkedTreasureCategory &&
                      improvesLineup(row->category, row->quality, g_User.treasuredList, treasureQuality));
    }
    markNode(building("btn_zhenrong", "img_liezhenlou"), lit, 0, 1.1);
}
