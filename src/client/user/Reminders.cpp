// The reminder rules: booleans over the record and the account's seen lists of reports.

#include "CH/ch_activity/FreeStamina.h"
#include "CH/ch_activity/GatherSour.h"
#include "CH/ch_activity/WeaponMake.h"
#include "CH/ch_common/FunctionGate.h"
#include "client/user/SeenReports.h"
#include "client/user/User.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "platform/host/core/Clock.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace {

// The claim flag of each free-stamina meal (1 to 3).
constexpr std::array kMealClaims = {&PlayerScalars::freeStamina1, &PlayerScalars::freeStamina2,
                                    &PlayerScalars::freeStamina3};

// Calendar weekday (tm_wday 0 Sunday .. 6 Saturday) to the game's (Monday 1 .. Sunday 7).
constexpr std::array kGameWeekDay = {7, 1, 2, 3, 4, 5, 6};

// Items whose use has its own page, never reminded.
constexpr std::array kNeverReminded = {5101, 5102, 5107, 5108};
// Stacks of these count only while the player holds the item ten lower.
constexpr int kPairedFirst = 5311;
constexpr int kPairedLast = 5313;
constexpr int kPairedOffset = 10;

// The fragment's value is the id of the hero or equipment it makes, and that row holds the number
// needed: 30 fragments against a fragmentCount of 30 are a complete set, 29 are not. Items of
// other categories are never one.
bool completeFragmentSet(const OwnedItem& stack) {
    const ItemRow* item = g_itemDataConfig.find(stack.type);
    if (item == nullptr) {
        return false;
    }
    const int made = static_cast<int>(item->value);
    switch (static_cast<Enum_ItemCategory>(item->category)) {
    case Enum_ItemCategory::Hero_Fragment: {
        const HeroRow* hero = g_heroConfig.find(made);
        return hero != nullptr && hero->fragmentCount <= stack.count;
    }
    case Enum_ItemCategory::Equip_Fragment: {
        const EquipmentRow* equipment = g_equipDataConfig.find(made);
        return (equipment != nullptr ? equipment->fragmentCount : 0) <= stack.count;
    }
    default:
        return false;
    }
}

// The reminders ask silently: a closed feature is no reason for a tip.
bool featureOpen(const clsUser& user, Enum_Function feature) {
    // The check answers 0 for an open feature. A level or VIP level not yet known is passed as 0.
    return ch_checkFunctionOpenned(feature, user.getLevel().value_or(0), user.vip.value_or(0)) == 0;
}

// Both fields must have arrived before anything is due. The cooldown counts as over in the very
// second it ends, and the count must still be below the limit.
bool expelDue(const std::optional<std::int64_t>& cd, const std::optional<int>& count, std::int64_t now) {
    return cd && count && *cd <= now && *count < VAR_EXPEL_COUNT;
}

} // namespace

bool clsUser::remindFreeStamina() const {
    // The meal is chosen by the local hour of getClientTime, and 0 means that none is open now.
    // Meals 1 to 3 map to array places 0 to 2, so the zero case has to return before the lookup.
    const int meal = ch_getFreeStaminaMeal(host::localTime(getClientTime()).tm_hour);
    if (meal == 0) {
        return false;
    }
    const std::optional<bool>& claimed = this->*kMealClaims[static_cast<std::size_t>(meal - 1)];
    // A flag that has not arrived gives no reminder; only one known to be false does.
    return claimed.has_value() && !*claimed;
}

bool clsUser::remindExpelPixiu() const {
    const auto now = static_cast<std::int64_t>(getClientTime());
    // A Wednesday has tm_wday 3 and stays 3, an odd day, so only the first pair of fields is
    // looked at. A Sunday has tm_wday 0 and becomes 7, which turns on both pairs. On Tuesday,
    // Thursday and Saturday only the second pair counts.
    const int day = kGameWeekDay[static_cast<std::size_t>(host::localTime(static_cast<double>(now)).tm_wday)];
    const bool danDay = day % 2 == 1; // 1, 3, 5, 7
    const bool qunDay = day % 2 == 0 || day == 7;
    return (danDay && expelDue(expelDanCD, expelDanCount, now)) ||
           (qunDay && expelDue(expelQunCD, expelQunCount, now));
}

bool clsUser::remindWeaponMake() const {
    // An absent forgeTimes gives false, so nothing is reminded before the record carries it.
    return forgeTimes && *forgeTimes < ch_getWeaponTimes().forges;
}

bool clsUser::remindGatherSour() const {
    // The count and the collection must both be present before they are dereferenced, and the free
    // uses must not be spent. After that, one hero of the rule's map found in herocollection is
    // enough.
    if (!featureOpen(*this, Enum_Function::GatherSour) || !gatherSourCount ||
        *gatherSourCount >= VAR_GATHERSOUR_FREE || !herocollection) {
        return false;
    }
    const GatherSourMap& heroes = ch_getGatherSourHeros();
    return std::any_of(heroes.begin(), heroes.end(),
                       [&](const auto& entry) { return herocollection->count(entry.first) != 0; });
}

bool clsUser::remindPvpRecord() const {
    // The feature is asked first, so the local store is not read while it is closed. The two
    // report reminders below follow the same order.
    return featureOpen(*this, Enum_Function::PVP) && hasUnseenReport(*this, ReportKind::Pvp, PvPBattleRecord);
}

bool clsUser::remindRobRecord() const {
    return featureOpen(*this, Enum_Function::Loot) &&
           hasUnseenReport(*this, ReportKind::Rob, robBattleRecord);
}

bool clsUser::remindMineRobRecord() const {
    return featureOpen(*this, Enum_Function::Mine) &&
           hasUnseenReport(*this, ReportKind::MineRob, mineRobRecord);
}

bool clsUser::remindJoinRequestCondition() const {
    // A factionID of 0 counts as no faction. An absent position compares unequal to creater, so it
    // needs no check of its own.
    return factionID && *factionID != 0 && factionPosition == Enum_factionPositionType::creater &&
           joinRequestList && !joinRequestList->empty();
}

bool clsUser::remindBuyGift() const {
    const int level = vip.value_or(0);
    // Goods without an entry, or a record that has not arrived, count as bought 0 times.
    const auto bought = [this](int goodsId) {
        if (!goodsBuyRecord) {
            return 0;
        }
        auto entry = std::find_if(goodsBuyRecord->begin(), goodsBuyRecord->end(),
                                  [&](const GoodsBuyRecord& record) { return record.id == goodsId; });
        return entry != goodsBuyRecord->end() ? entry->sellCount : 0;
    };
    return std::any_of(g_goodsConfig.begin(), g_goodsConfig.end(), [&](const GoodsRow& goods) {
        if (goods.shopType != VAR_SHOP_LIBAO) {
            return false;
        }
        // Limited goods are judged by the number bought: with unique 2, one purchase still reminds
        // and two do not. Unlimited ones are judged below by whether their id is in
        // giftBagBuyRecord, so a single purchase silences them.
        if (goods.unique > 0) {
            return level >= goods.vipLimit && bought(goods.id) < goods.unique;
        }
        // Before the first gift is bought every unlimited pack counts, whatever the VIP level.
        if (giftBagBuyRecord.empty()) {
            return true;
        }
        return level >= goods.vipLimit && std::find(giftBagBuyRecord.begin(), giftBagBuyRecord.end(),
                                                    goods.id) == giftBagBuyRecord.end();
    });
}

bool clsUser::remindItemCanUse() const {
    return std::any_of(itemsArray.begin(), itemsArray.end(), [this](const OwnedItem* stack) {
        const ItemRow* row = g_itemDataConfig.find(stack->type);
        // The item needs a config row with the can-use bit set; an unknown type is passed over.
        if (row == nullptr || (row->flags & VAR_MASK_CANUSE) == 0 ||
            std::find(kNeverReminded.begin(), kNeverReminded.end(), stack->type) != kNeverReminded.end()) {
            return false;
        }
        // Item 5312 reminds only while at least one 5302 is held, since 5312 - 10 = 5302. The
        // range is inclusive at both ends, 5311 to 5313.
        if (stack->type >= kPairedFirst && stack->type <= kPairedLast) {
            return getItemCount(stack->type - kPairedOffset) >= 1;
        }
        return true;
    });
}

// Works only on the stacks handed in and reads no player state. Null entries are skipped, and an
// empty list gives false.
bool clsUser::remindFragmentCombine(const std::vector<const OwnedItem*>& stacks) {
    return std::any_of(stacks.begin(), stacks.end(), [](const OwnedItem* stack) {
        return stack != nullptr && completeFragmentSet(*stack);
    });
}
