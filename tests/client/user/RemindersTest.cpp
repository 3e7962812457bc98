// The reminder rules over the record and the account's seen lists of reports.

#include "CH/ch_activity/GatherSour.h"
#include "CH/ch_activity/WeaponMake.h"
#include "ReminderFixture.h"
#include "client/utils/game/GameGlobals.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/config/GameData.h"

#include <optional>
#include <string>

namespace {

using test::ReminderTest;

// The cases fix the windows as 11:00 to 14:00, 17:00 to 19:00 and 21:00 to 23:00, the first minute
// included and the closing hour excluded: 13:59 still reminds, 14:00 does not.
TEST_F(ReminderTest, AFreeMealWaitsWhileItsWindowIsOpenAndItsFlagSaysUnclaimed) {
    struct Case {
        int hour;
        int minute;
        // Without a value the record holds no flag at all; the 12:30 case expects no reminder
        // then, so absent must not be read as unclaimed.
        std::optional<bool> claimed; // the flag of the meal whose window holds the hour
        bool reminded;
    };
    const Case cases[] = {
        {10, 59, false, false}, {11, 0, false, true},          {13, 59, false, true}, {14, 0, false, false},
        {12, 30, true, false},  {12, 30, std::nullopt, false}, {17, 0, false, true},  {18, 59, false, true},
        {19, 0, false, false},  {21, 0, false, true},          {22, 59, false, true}, {23, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        setDeviceTime(3, c.hour, c.minute);
        // All three meals start as claimed, so a reminder can only come from the one flag the case
        // sets next, not from a flag left by the case before.
        g_User.freeStamina1 = g_User.freeStamina2 = g_User.freeStamina3 = true;
        // The hour picks a meal outside the windows too: 10:59 and 14:00 go to the first, 19:00 to
        // the second, 23:00 to the third. Those cases hold an unclaimed flag, so only the time can
        // explain that nothing is reminded.
        std::optional<bool>& meal =
            c.hour < 16 ? g_User.freeStamina1 : (c.hour < 20 ? g_User.freeStamina2 : g_User.freeStamina3);
        meal = c.claimed;
        EXPECT_EQ(g_User.remindFreeStamina(), c.reminded);
    }
    // At 17:30 the second window is open and its meal is claimed. The third flag is still false
    // from the 23:00 case, so both closed windows hold an unclaimed meal here.
    setDeviceTime(3, 17, 30);
    g_User.freeStamina1 = false;
    g_User.freeStamina2 = true;
    EXPECT_FALSE(g_User.remindFreeStamina()) << "only the open window's flag counts";
}

TEST_F(ReminderTest, TheWindowsFollowTheServerClockNotTheDevices) {
    // The device shows 10:30, before the first window, while 3600 seconds more make it 11:30 on
    // the server, inside it.
    setDeviceTime(3, 10, 30, 3600);
    g_User.freeStamina1 = false;
    EXPECT_TRUE(g_User.remindFreeStamina());
}

// The same cases run through three rules that differ only in their report list and their key in
// the account table. A report raises the reminder when its date is missing from the seen list and
// its target is the player.
TEST_F(ReminderTest, ReportsWhoseDatesAreNotSeenRaiseTheirReminder) {
    setPlayerLevel(30);
    // Reports with target 7 are attacks on this player; the checks at the end use target 8 for the
    // player's own attacks.
    g_User.playerid = 7;
    const auto reports = [](std::initializer_list<std::pair<std::int64_t, std::int64_t>> dateAndTarget) {
        std::vector<BattleReportMsg> list;
        for (const auto& [date, target] : dateAndTarget) {
            BattleReportMsg& report = list.emplace_back();
            report.set_date(date);
            report.set_targetid(target);
        }
        return list;
    };
    struct Case {
        const char* name;
        // No list and an empty list are separate cases, and neither may remind.
        std::optional<std::vector<BattleReportMsg>> list;
        std::optional<std::vector<double>> seen;
        bool reminded;
    };
    const std::vector<Case> cases = {
        {"all seen", reports({{100, 7}, {200, 7}}), std::vector<double>{100, 200}, false},
        {"one date not seen", reports({{100, 7}, {200, 7}}), std::vector<double>{100}, true},
        // A player who has never opened the reports has seen none of them.
        {"no seen list yet", reports({{100, 7}}), std::nullopt, true},
        {"an empty seen list", reports({{100, 7}}), std::vector<double>{}, true},
        {"an empty report list", std::vector<BattleReportMsg>{}, std::nullopt, false},
        {"no reports", std::nullopt, std::vector<double>{100}, false},
    };
    // Member pointers tie each seen-list key to the record's field and the rule that belong to it,
    // so another kind of report needs only one more row.
    const struct {
        const char* key;
        std::optional<std::vector<BattleReportMsg>> clsUser::*list;
        bool (clsUser::*rule)() const;
    } rules[] = {{"PvPRecordFlags", &clsUser::PvPBattleRecord, &clsUser::remindPvpRecord},
                 {"RobRecordFlags", &clsUser::robBattleRecord, &clsUser::remindRobRecord},
                 {"MineRobRecordFlags", &clsUser::mineRobRecord, &clsUser::remindMineRobRecord}};
    for (const auto& rule : rules) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(rule.key) + ": " + c.name);
            g_User.*rule.list = c.list;
            // Nothing sets this table in the store again after the change, so the rule sees the
            // dates only if this value and the stored one share a table.
            Value account = accountTable();
            if (c.seen) {
                std::vector<Value> dates(c.seen->begin(), c.seen->end());
                account.set(rule.key, Value::list(dates));
            } else {
                // The account table outlives a case, so the key is overwritten here too; otherwise
                // the dates of the case before would still count as seen.
                account.set(rule.key, Value());
            }
            EXPECT_EQ((g_User.*rule.rule)(), c.reminded);
        }
    }

    // Date 1 matches neither report, so both are unseen and only the target can decide the next
    // two checks.
    accountTable().set("PvPRecordFlags", Value::list({Value(1.0)}));
    g_User.PvPBattleRecord = reports({{100, 8}, {200, 8}});
    EXPECT_FALSE(g_User.remindPvpRecord()) << "the player's own attacks are not reminded";
    g_User.PvPBattleRecord = reports({{100, 8}, {200, 7}});
    EXPECT_TRUE(g_User.remindPvpRecord());

    // The reports that have just raised the reminder are still in place, so the level alone
    // changes the answer.
    setPlayerLevel(15);
    EXPECT_FALSE(g_User.remindPvpRecord()) << "the arena is closed below level 16";
}

// The table expects the first battle on Monday, the second on Tuesday and either of them on
// Sunday; a free battle on the other one's day is not reminded.
TEST_F(ReminderTest, ExpelBattlesAreDueOnTheirGameDays) {
    struct Case {
        int day; // of June 2024: the 2nd a Sunday, the 3rd a Monday, the 4th a Tuesday
        bool danFree;
        bool qunFree;
        bool reminded;
    };
    const Case cases[] = {
        {3, true, false, true},  {3, false, true, false}, {4, false, true, true},
        {4, true, false, false}, {2, true, false, true},  {2, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + (c.danFree ? " first" : " second"));
        setDeviceTime(c.day, 12, 0);
        const std::int64_t now = static_cast<std::int64_t>(getClientTime());
        // The first battle is held back by its cooldown alone: one that ends exactly now is over,
        // one that ends a second later is not.
        g_User.expelDanCD = c.danFree ? now : now + 1;
        g_User.expelDanCount = 0;
        // The second battle is held back by its count: one below VAR_EXPEL_COUNT leaves a battle
        // to fight, the full count leaves none. Its cooldown does not end after now in either
        // case.
        g_User.expelQunCD = c.qunFree ? now - 1 : now;
        g_User.expelQunCount = c.qunFree ? VAR_EXPEL_COUNT - 1 : VAR_EXPEL_COUNT;
        EXPECT_EQ(g_User.remindExpelPixiu(), c.reminded);
    }
}

TEST_F(ReminderTest, GiftPacksCountByLimitVipAndWhatWasBought) {
    // A pack of one for VIP 2, an unlimited one for VIP 3, and an unlimited one of another shop.
    GameData data;
    // A unique of 0 means no purchase limit, and 1 means the pack can be bought once.
    const auto pack = [](int id, int shopType, int vipLimit, int unique) {
        GoodsRow row;
        row.id = id;
        row.shopType = shopType;
        row.vipLimit = vipLimit;
        row.unique = unique;
        return row;
    };
    // The third pack has neither a VIP nor a purchase limit, so it would remind in every case if
    // the shop type were not checked.
    data.goods = RowTable<GoodsRow>(
        {pack(1, VAR_SHOP_LIBAO, 2, 1), pack(2, VAR_SHOP_LIBAO, 3, 0), pack(3, VAR_SHOP_LIBAO + 1, 0, 0)});
    setGameData(std::move(data));
    struct Case {
        int vip;
        // Whether this list is empty matters as well as what it holds: id 99 is no pack of the
        // table, yet with it the unlimited pack asks for VIP 3, while with an empty list VIP 0 is
        // enough.
        std::vector<int> giftsBought;
        int soldOfFirst;
        bool reminded;
    };
    const Case cases[] = {
        {0, {}, 0, true},   // nothing bought yet: the unlimited pack counts whatever the VIP level
        {0, {2}, 0, false}, // the limited one needs VIP 2
        {2, {2}, 0, true},   {2, {2}, 1, false}, // bought up
        {2, {99}, 1, false},                     // the unlimited one needs VIP 3
        {3, {99}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("vip " + std::to_string(c.vip) + ", first sold " + std::to_string(c.soldOfFirst));
        g_User.vip = c.vip;
        g_User.giftBagBuyRecord = c.giftsBought;
        // Pack 1 has an entry even when 0 were sold, so the case with none sold tests the number
        // and not a missing entry.
        g_User.goodsBuyRecord = std::vector<GoodsBuyRecord>{{1, c.soldOfFirst}};
        EXPECT_EQ(g_User.remindBuyGift(), c.reminded);
    }
}

TEST_F(ReminderTest, TheOtherRulesReadTheirCounters) {
    // The limit is read from the configuration instead of being written out, so the check stays on
    // the boundary when the table changes: one forging short reminds, the full number does not.
    g_User.forgeTimes = ch_getWeaponTimes().forges - 1;
    EXPECT_TRUE(g_User.remindWeaponMake());
    g_User.forgeTimes = ch_getWeaponTimes().forges;
    EXPECT_FALSE(g_User.remindWeaponMake());

    g_User.factionID = 5;
    g_User.joinRequestList = std::vector<FactionMember>(1);
    g_User.factionPosition = Enum_factionPositionType::elder;
    EXPECT_FALSE(g_User.remindJoinRequestCondition()) << "only the leader decides";
    g_User.factionPosition = Enum_factionPositionType::creater;
    EXPECT_TRUE(g_User.remindJoinRequestCondition());
    g_User.joinRequestList->clear();
    EXPECT_FALSE(g_User.remindJoinRequestCondition());

    // The rule can say yes at this level, as the second check shows, so the first refusal comes
    // from the empty collection.
    setPlayerLevel(27);
    g_User.gatherSourCount = 0;
    g_User.herocollection = HeroCollection{};
    EXPECT_FALSE(g_User.remindGatherSour()) << "no hero of the gather-soul map collected";
    // The first key of the map serves as a hero that counts, which keeps the test free of a fixed
    // hero id.
    g_User.herocollection->insert(ch_getGatherSourHeros().begin()->first);
    EXPECT_TRUE(g_User.remindGatherSour());
    g_User.gatherSourCount = VAR_GATHERSOUR_FREE;
    EXPECT_FALSE(g_User.remindGatherSour()) << "the free gathering is used";
}

TEST_F(ReminderTest, AUsableItemIsRemindedExceptTheExcludedAndUnpairedOnes) {
    InstanceId id = 100;
    // Replaces the whole bag in one push: the ids now owned are listed as deleted, then each type
    // comes in as a stack of its own. The id keeps rising across calls, so a new stack does not
    // reuse an id that the same push deletes.
    const auto bag = [&id](std::initializer_list<int> types) {
        asynInfo message;
        ItemBagMsg& items = *message.mutable_iteminfo();
        for (const auto& [owned, stack] : g_User.items) {
            items.add_delete_(owned);
        }
        for (const int type : types) {
            test::addStack(items, ++id, type);
        }
        push(message);
    };
    // Ids from 5101 to 5313 are left out because the special cases below lie in that range; a
    // usable item from it might be refused for another reason.
    const int usable = test::itemWhere([](const ItemRow& row) {
                           return (row.flags & VAR_MASK_CANUSE) != 0 && (row.id < 5101 || row.id > 5313);
                       }).id;
    const int unusable =
        test::itemWhere([](const ItemRow& row) { return (row.flags & VAR_MASK_CANUSE) == 0; }).id;
    struct Case {
        std::initializer_list<int> types;
        bool reminded;
    };
    // Item 5311 is refused alone and accepted together with 5301, so it needs its partner in the
    // bag. Items 5101 and 5108 stay excluded even when both are owned.
    const Case cases[] = {
        {{unusable}, false}, {{usable}, true}, {{5101, 5108}, false}, {{5311}, false}, {{5311, 5301}, true}};
    for (const Case& c : cases) {
        bag(c.types);
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(c.types)));
        EXPECT_EQ(g_User.remindItemCanUse(), c.reminded);
    }
}

} // namespace
