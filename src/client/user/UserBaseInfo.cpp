// updateBaseInfo: the scalars and the records of `playerinfo`.

#include "client/packetHandler/ServerText.h"
#include "client/user/AvatarCheck.h"
#include "client/user/RecordReminders.h"
#include "client/user/TutorialReevaluation.h"
#include "client/user/User.h"
#include "common/base/ServerNumbers.h"
#include "common/logic/base/messages/TaskMessages.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"

#include <array>
#include <string_view>

namespace {

// Refreshed after every playerinfo, in this order.
constexpr std::array kBaseInfoPages = {kTagRoleInfoPage,     kTagStoreActionPage, kTagLevelRewardPage,
                                       kTagLevelPage,        kTagHeroPage,        kTagActivityPage,
                                       kTagTaskPage,         kTagRodeoActionPage, kTagTurntablePage,
                                       kTagGemTurntablePage, kTagLeadWashPage};

// Merges one playerinfo message into the record, then refreshes what shows it. updateBaseInfo
// copies the scalars first, because later steps depend on them, and runs the local-push and pop-up
// steps. mergeRecords then updates records entry by entry or field by field, and mergeRecordLists
// replaces lists whole. Pages, hub reminders and the tutorial check come after both merges, so
// they meet a finished record. The templates in front hold the shared rules for ranges and for
// values a push leaves out.
enum class ScalarRange { Time, Count, Id, Text, Flag };

// The range picks the conversion at compile time. Id and Flag values fall through to the last
// branch and pass unchanged, and only Text uses the name in what. The branches not taken are never
// instantiated, so the text conversion need not compile for a number.
template <ScalarRange range, class Field>
Field fromServer(const Field& value, std::string_view what) {
    if constexpr (range == ScalarRange::Time) {
        return serverTime(value);
    } else if constexpr (range == ScalarRange::Count) {
        return serverCount(value);
    } else if constexpr (range == ScalarRange::Text) {
        return serverText(value, what);
    } else {
        return value;
    }
}

void copyScalars(PlayerScalars& record, const PlayerInfoMsg& info) {
// Each row of IC_PLAYER_SCALARS becomes one guarded assignment, so a scalar left out of the push
// keeps its value. The row's type is passed explicitly, which means the message value is converted
// to that type before fromServer applies the range.
#define IC_COPY_SCALAR(type, field, accessor, range)                                                         \
    if (info.has_##accessor()) {                                                                             \
        record.field = fromServer<ScalarRange::range, type>(info.accessor(), "playerinfo." #field);          \
    }
    IC_PLAYER_SCALARS(IC_COPY_SCALAR)
#undef IC_COPY_SCALAR
}

// The three stats are replaced as a unit: one missing from the message takes its protobuf default,
// not its earlier value.
LeadClassAttribute hpAtkDef(const HpAtkDefMsg& message) {
    return {message.hp(), message.atk(), message.def()};
}

ExperienceTaskRecord experienceRecord(const ExperienceTaskRecordMsg& message) {
    ExperienceTaskRecord record;
    // Fills only the TaskRecord part through a base reference; the five counters of the derived
    // type follow. The record starts fresh, so nothing of the previous one survives.
    static_cast<TaskRecord&>(record) = experienceTaskRecordOf(message);
    record.level = message.level();
    record.evolve = message.evolve();
    record.gainPartner = message.gainpartner();
    record.firstRecharge = message.firstrecharge();
    record.accountComplete = message.accountcomplete();
    return record;
}

// Updates the task in place: a push with only complete set keeps the name, description and
// category from before.
void copyTask(SystemTask& task, const SystemTaskMsg& message) {
    task.id = message.id();
    if (message.has_name()) {
        task.name = serverText(message.name(), "taskInfo.name");
    }
    if (message.has_describe()) {
        task.describe = serverText(message.describe(), "taskInfo.describe");
    }
    if (message.has_category()) {
        task.category = message.category();
    }
    if (message.has_complete()) {
        task.complete = message.complete();
    }
    // Awards are a repeated field without presence, so the list is rebuilt each time. Without the
    // clear, every push of the same task would append its awards again.
    task.awardItems.clear();
    for (const RewardMsg& award : message.awarditems()) {
        // The cap is applied while the count is still 64 bits wide, so the cast to int never
        // receives more than kMostServerCount.
        task.awardItems.push_back(
            {static_cast<Enum_LootType>(award.type()), award.value(),
             static_cast<int>(std::min<std::int64_t>(serverCount(award.count()), kMostServerCount))});
    }
}

// The caller converts value before the call even when given is false. The conversion then runs on
// the protobuf default and its result is dropped here.
template <class Field>
void copyWhenGiven(std::optional<Field>& field, bool given, Field value) {
    if (given) {
        field = value;
    }
}

// A cleared-list wrapper's items converted one by one.
template <class Entry, class Wrapper, class Convert>
void replaceWhenPresent(std::optional<std::vector<Entry>>& list, bool present, const Wrapper& wrapper,
                        Convert convert) {
    // With an old list of 3 and 5, an absent wrapper keeps 3 and 5, a wrapper holding 7 leaves
    // just 7, and an empty wrapper leaves a list that is present but has no entries.
    if (!present) {
        return;
    }
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(wrapper.items_size()));
    for (const auto& item : wrapper.items()) {
        entries.push_back(convert(item));
    }
    list = std::move(entries);
}

// The form for plain id lists, told apart by its argument count; it goes through the general one
// with a converter that changes nothing.
template <class Wrapper>
void replaceWhenPresent(std::optional<std::vector<int>>& list, bool present, const Wrapper& wrapper) {
    replaceWhenPresent(list, present, wrapper, [](int id) { return id; });
}

// The result always holds a list, even for no items, so callers must check the wrapper's presence
// before they assign it.
template <class Message>
std::optional<std::vector<Message>> asList(const google::protobuf::RepeatedPtrField<Message>& items) {
    return std::vector<Message>(items.begin(), items.end());
}

// Takes the goods only. The refresh price has its own presence and is handled by the caller.
std::vector<ShopItem> shopItems(const ShopMsg& shop) {
    std::vector<ShopItem> items;
    for (const ShopItemMsg& item : shop.shopitems()) {
        items.push_back({item.id(), item.sellout()});
    }
    return items;
}

} // namespace

void clsUser::updateBaseInfo(const PlayerInfoMsg& info) {
    copyScalars(*this, info);
    if (info.has_leadclassattribute()) {
        leadClassAttribute = hpAtkDef(info.leadclassattribute());
    }
    if (info.has_washleadresult()) {
        washLeadResult = hpAtkDef(info.washleadresult());
    }
    // A repeated field cannot show whether it was sent, so a push without clan tasks empties the
    // list.
    factionTask = std::vector<int>(info.factiontask().begin(), info.factiontask().end());

    // These three run on the new scalars, but the records merged further down still hold what the
    // previous push left.
    notificationStaminaFull();
    notificationFreeStamina();
    controlShowFighting();

    // An absent clan id and 0 both mean no clan. The check needs the scalars already copied, so
    // that joining a clan drops the pending applications in the same push.
    if (factionID.value_or(0) != 0) {
        factionApplyList.clear();
    }

    bool checkpointsChanged = false;
    mergeRecords(info, checkpointsChanged);
    if (info.has_iconcrc()) {
        checkAvatar(info.iconcrc());
    }
    mergeRecordLists(info);

    // The map page is not in kBaseInfoPages, so this is where it gets refreshed, and only when
    // checkpoints came in.
    if (checkpointsChanged) {
        updatePage(kTagLevelPage);
        updatePage(kTagMapPage);
    }
    for (const int tag : kBaseInfoPages) {
        updatePage(tag);
    }
    if (RecordReminders* hub = hubReminders()) {
        hub->update();
        hub->remindButton();
    }
    if (checkpointsChanged) {
        reevaluateTutorial();
    }
}

void clsUser::mergeRecords(const PlayerInfoMsg& info, bool& checkpointsChanged) {
    for (const SystemTaskMsg& message : info.taskinfo()) {
        // Makes the task on first sight. Tasks the push does not list stay as they are.
        copyTask(systemTaskData[message.id()], message);
    }
    if (info.has_dailytaskrecord()) {
        dailyTaskRecord = dailyTaskRecordOf(info.dailytaskrecord());
    }
    if (info.has_experiencetaskrecord()) {
        experienceTaskRecord = experienceRecord(info.experiencetaskrecord());
    }
    if (info.has_mineinfo()) {
        const MineInfoMsg& mine = info.mineinfo();
        // Created by the first mine push and reused later, so fields add up: a push with
        // goldOutput followed by one with only endDate leaves both set.
        MineInfo& record = mineInfo ? *mineInfo : mineInfo.emplace();
        copyWhenGiven(record.goldOutput, mine.has_goldoutput(), serverCount(mine.goldoutput()));
        copyWhenGiven(record.rockOutput, mine.has_rockoutput(), serverCount(mine.rockoutput()));
        copyWhenGiven(record.endDate, mine.has_enddate(), serverTime(mine.enddate()));
        copyWhenGiven(record.curDate, mine.has_curdate(), serverTime(mine.curdate()));
    }
    if (info.has_danmakerecord()) {
        const DanMakeRecordMsg& dan = info.danmakerecord();
        copyWhenGiven(danMakeRecord.refineCount, dan.has_refinecount(), serverCount(dan.refinecount()));
        copyWhenGiven(danMakeRecord.refineType, dan.has_refinetype(), dan.refinetype());
        copyWhenGiven(danMakeRecord.refineCD, dan.has_refinecd(), serverTime(dan.refinecd()));
        copyWhenGiven(danMakeRecord.gainType, dan.has_gaintype(), dan.gaintype());
    }

    // Created even when the push lists no heroes, so after the first playerinfo the collection is
    // present, though perhaps empty.
    HeroCollection& collection = herocollection ? *herocollection : herocollection.emplace();
    for (const int heroType : info.herocollection()) {
        if (!isLeadHero(heroType)) {
            collection.insert(heroType);
        }
    }

    CheckpointRecords& checkpoints = checkpointRecords ? *checkpointRecords : checkpointRecords.emplace();
    for (const CheckpointRecordMsg& entry : info.checkpointrecords()) {
        // A listed checkpoint is overwritten with all three counters, so one missing from the
        // message falls back to its default. Checkpoints not listed are untouched.
        checkpoints[entry.id()] = {serverCount(entry.counts()), serverCount(entry.stars()),
                                   serverCount(entry.buycounts())};
    }
    // True whenever an entry is listed, even if its numbers are the same as before.
    checkpointsChanged = info.checkpointrecords_size() > 0;

    auto& mapRewards = mapRewardRecords ? *mapRewardRecords : mapRewardRecords.emplace();
    for (const MapRewardRecordMsg& entry : info.maprewardrecords()) {
        // A new map gets its full record from try_emplace; for a known one only the flag can
        // differ, as the map id is the key.
        const auto [record, added] =
            mapRewards.try_emplace(entry.mapid(), MapRewardRecord{entry.mapid(), entry.flag()});
        if (!added) {
            record->second.flag = entry.flag();
        }
    }
}

void clsUser::mergeRecordLists(const PlayerInfoMsg& info) {
    replaceWhenPresent(checkpointStarAwardRecord, info.has_checkpointstarawardrecord(),
                       info.checkpointstarawardrecord());
    replaceWhenPresent(floorAimAwardRecord, info.has_flooraimawardrecord(), info.flooraimawardrecord());
    replaceWhenPresent(levelAimAwardRecord, info.has_levelaimawardrecord(), info.levelaimawardrecord());
    if (info.has_soulshop()) {
        soulShop = shopItems(info.soulshop());
        // The goods are replaced with every shop push, but the price only when it is sent, so a
        // push without one keeps the last price named.
        if (info.soulshop().has_refreshprice()) {
            soulShopRefreshPrice = serverCount(info.soulshop().refreshprice());
        }
    }
    if (info.has_specialshop()) {
        specialShop = shopItems(info.specialshop());
        if (info.specialshop().has_refreshprice()) {
            specialShopRefreshPrice = serverCount(info.specialshop().refreshprice());
        }
    }
    replaceWhenPresent(goodsBuyRecord, info.has_goodsbuyrecord(), info.goodsbuyrecord(),
                       [](const GoodsBuyRecordMsg& entry) {
                           return GoodsBuyRecord{entry.id(), serverCount(entry.sellcount())};
                       });
    if (info.has_pvpbattlerecord()) {
        PvPBattleRecord = asList(info.pvpbattlerecord().items());
    }
    if (info.has_robbattlerecord()) {
        robBattleRecord = asList(info.robbattlerecord().items());
    }
    if (info.has_minerobrecord()) {
        mineRobRecord = asList(info.minerobrecord().items());
    }
    if (info.has_minetargetlist()) {
        mineTargetList = asList(info.minetargetlist().items());
    }
    // This list is a plain vector, so having received nothing yet and having received an empty
    // wrapper look the same to readers.
    if (info.has_giftbagbuyrecord()) {
        const auto& ids = info.giftbagbuyrecord().items();
        giftBagBuyRecord.assign(ids.begin(), ids.end());
    }
    replaceWhenPresent(rechargeExchangeRecord, info.has_rechargeexchangerecord(),
                       info.rechargeexchangerecord(), [](const RechargeExchangeMsg& entry) {
                           return RechargeExchange{entry.id(), entry.exchange()};
                       });
    // The levels are replaced as a set: a push naming just one matrix would drop the others from
    // the record.
    replaceWhenPresent(heroMatrix, info.has_heromatrix(), info.heromatrix(), [](const MatrixLevelMsg& entry) {
        return HeroMatrixLevel{entry.id(), entry.level()};
    });
}
