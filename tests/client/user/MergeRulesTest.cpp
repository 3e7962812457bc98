// How each part of playerinfo merges into the record: two pushes, then what the record holds.

#include "UserFixture.h"
#include "common/logic/define/Enums.h"

#include <string>

namespace {

using test::UserTest;

// One rule as a table row. Both pushes go into a freshly reset record, first and then second, and
// check reads the result, so what the second push leaves out matters as much as what it carries.
struct MergeCase {
    const char* rule;
    std::function<void(PlayerInfoMsg&)> first;
    std::function<void(PlayerInfoMsg&)> second;
    std::function<void(const clsUser&)> check;
};

void checkpoint(PlayerInfoMsg& info, int id, int stars) {
    CheckpointRecordMsg& entry = *info.add_checkpointrecords();
    entry.set_id(id);
    entry.set_stars(stars);
}

void task(PlayerInfoMsg& info, int id, const char* name, int awards) {
    SystemTaskMsg& entry = *info.add_taskinfo();
    entry.set_id(id);
    // A null name leaves the field unset, which the receiver can tell from an empty name. The
    // second push of the task case relies on this to show that an omitted name keeps the old one.
    if (name != nullptr) {
        entry.set_name(name);
    }
    // Counts run 100, 101 and so on, so two awards give 100 and 101 while one award gives 100
    // alone. That makes a rebuilt list differ from one that was appended to or left as it was.
    for (int i = 0; i < awards; ++i) {
        RewardMsg& award = *entry.add_awarditems();
        award.set_type(2);
        award.set_count(100 + i);
    }
}

// Walks the table of merge rules. Some parts merge field by field, some by id and some are
// replaced whole, and each row pins down which of these applies to its part.
TEST_F(UserTest, EachRecordOfThePlayerPushMergesByItsRule) {
    const MergeCase cases[] = {
        {"a scalar absent from a push keeps its value",
         [](PlayerInfoMsg& info) {
             info.set_gold(10);
             info.set_gem(5);
         },
         [](PlayerInfoMsg& info) { info.set_gold(20); },
         [](const clsUser& user) {
             // Gold goes from 10 to 20, gem keeps the 5 of the first push, and soul, which neither
             // push sets, stays without a value instead of becoming 0.
             EXPECT_EQ(user.gold, 20);
             EXPECT_EQ(user.gem, 5);
             EXPECT_FALSE(user.soul.has_value());
         }},
        {"herocollection only grows and lead heroes never count",
         [](PlayerInfoMsg& info) {
             info.add_herocollection(10100);
             info.add_herocollection(10200);
         },
         [](PlayerInfoMsg& info) {
             info.add_herocollection(10100);
             info.add_herocollection(VAR_LEAD_HERO[0]);
         },
         [](const clsUser& user) {
             // The second push repeats 10100 and omits 10200, yet both are there once: a repeat
             // adds nothing and an omission removes nothing. The lead hero it also lists is left
             // out.
             EXPECT_EQ(user.herocollection, (HeroCollection{10100, 10200}));
         }},
        {"checkpointRecords merge by id and never lose one",
         [](PlayerInfoMsg& info) {
             checkpoint(info, 101, 1);
             checkpoint(info, 102, 2);
         },
         [](PlayerInfoMsg& info) { checkpoint(info, 101, 3); },
         [](const clsUser& user) {
             ASSERT_TRUE(user.checkpointRecords);
             // Two records after a second push of one: 101 is updated from 1 star to 3, and 102,
             // which that push does not mention, keeps its 2.
             EXPECT_EQ(user.checkpointRecords->size(), 2u);
             EXPECT_EQ(user.checkpointRecords->at(101).stars, 3);
             EXPECT_EQ(user.checkpointRecords->at(102).stars, 2);
         }},
        {"a known map reward takes only the new flag",
         [](PlayerInfoMsg& info) {
             MapRewardRecordMsg& entry = *info.add_maprewardrecords();
             entry.set_mapid(1);
             entry.set_flag(1);
         },
         [](PlayerInfoMsg& info) {
             // The unknown map 2 comes before the known map 1, so a single push has to both add an
             // entry and update an older one. Map 1 goes from flag 1 to 5 and keeps its mapID.
             MapRewardRecordMsg& added = *info.add_maprewardrecords();
             added.set_mapid(2);
             added.set_flag(3);
             MapRewardRecordMsg& entry = *info.add_maprewardrecords();
             entry.set_mapid(1);
             entry.set_flag(5);
         },
         [](const clsUser& user) {
             ASSERT_TRUE(user.mapRewardRecords);
             EXPECT_EQ(user.mapRewardRecords->size(), 2u);
             EXPECT_EQ(user.mapRewardRecords->at(1).mapID, 1);
             EXPECT_EQ(user.mapRewardRecords->at(1).flag, 5);
             EXPECT_EQ(user.mapRewardRecords->at(2).flag, 3);
         }},
        {"a listed task keeps its record, copies what is given and rebuilds its awards",
         [](PlayerInfoMsg& info) {
             task(info, 7, "first", 2);
             task(info, 8, "other", 1);
         },
         [](PlayerInfoMsg& info) { task(info, 7, nullptr, 1); },
         [](const clsUser& user) {
             // Task 8 is not in the second push and still counts, so the list is merged by id and
             // not replaced. The size is asserted because at(7) below needs the entry.
             ASSERT_EQ(user.systemTaskData.size(), 2u);
             const SystemTask& seventh = user.systemTaskData.at(7);
             EXPECT_EQ(seventh.name, "first");
             // The first push gave task 7 awards of 100 and 101, the second a single one of 100.
             // Only that one remains, with message type 2 read as gold, so awards are not merged
             // as the name is.
             EXPECT_EQ(seventh.awardItems, (LootList{{Enum_LootType::Gold, 0, 100}}));
         }},
        {"the daily task record is replaced whole",
         [](PlayerInfoMsg& info) {
             info.mutable_dailytaskrecord()->set_normalbattle(3);
             info.mutable_dailytaskrecord()->add_complete(1);
         },
         [](PlayerInfoMsg& info) { info.mutable_dailytaskrecord()->set_elitebattle(2); },
         [](const clsUser& user) {
             // normalBattle was 3 and returns to 0 because the second push does not carry it. The
             // completed list goes the same way, unlike the mine fields in the next row.
             EXPECT_EQ(user.dailyTaskRecord.normalBattle, 0);
             EXPECT_EQ(user.dailyTaskRecord.eliteBattle, 2);
             EXPECT_TRUE(user.dailyTaskRecord.complete.empty());
         }},
        {"mine fields are copied when given",
         [](PlayerInfoMsg& info) { info.mutable_mineinfo()->set_goldoutput(5); },
         [](PlayerInfoMsg& info) { info.mutable_mineinfo()->set_rockoutput(7); },
         [](const clsUser& user) {
             ASSERT_TRUE(user.mineInfo);
             // goldOutput survives a push that gives only rockOutput, so this part is merged field
             // by field.
             EXPECT_EQ(user.mineInfo->goldOutput, 5);
             EXPECT_EQ(user.mineInfo->rockOutput, 7);
         }},
        {"a clan id empties the list of clans applied to", [](PlayerInfoMsg& info) { info.set_factionid(0); },
         [](PlayerInfoMsg& info) { info.set_factionid(33); },
         [](const clsUser& user) {
             // The loop put clans 4 and 5 in the list before the pushes. This check runs after
             // both of them, so it cannot tell what the id 0 of the first push did; the next test
             // covers that.
             EXPECT_TRUE(user.factionApplyList.empty());
         }},
    };
    for (const MergeCase& merge : cases) {
        SCOPED_TRACE(merge.rule);
        // Each row starts from an empty record, otherwise the gold or tasks of an earlier row
        // would count in a later one.
        resetUser();
        // Written straight into the record after the reset, which would otherwise discard it. Only
        // the clan row looks at it.
        g_User.factionApplyList = {4, 5};
        pushPlayer(merge.first);
        pushPlayer(merge.second);
        // A failed ASSERT inside a check leaves just that lambda, so the remaining rows still run,
        // and the trace names the row that failed.
        merge.check(g_User);
    }
}

// A clan id of 0 that is present in the push means no clan, and must not be taken for joining one.
// The applications to clans 4 and 5 therefore stay.
TEST_F(UserTest, WithoutAClanTheListOfClansAppliedToStays) {
    g_User.factionApplyList = {4, 5};
    pushPlayer([](PlayerInfoMsg& info) { info.set_factionid(0); });
    EXPECT_EQ(g_User.factionApplyList, (std::vector<std::int64_t>{4, 5}));
}

// The record lists a push can clear: absent keeps, present replaces, present and empty clears.
struct ClearableList {
    // One list of the record, with a push that gives it a single entry, a push that gives it
    // present but empty, and a way to read its size.
    const char* name;
    std::function<void(PlayerInfoMsg&)> giveOne;
    // Calling a protobuf mutable_ accessor marks the sub-message as present even when nothing is
    // added to it. That is how these pushes say "empty" and not "absent".
    std::function<void(PlayerInfoMsg&)> giveEmpty;
    // No value means the record has no such list, and 0 means it has an empty one.
    std::function<std::optional<std::size_t>(const clsUser&)> size;
};

// Keeps a missing list apart from an empty one, so the expectation of 0 after clearing fails if
// the list was dropped altogether.
template <class List>
std::optional<std::size_t> sizeOf(const std::optional<List>& list) {
    return list ? std::optional<std::size_t>(list->size()) : std::nullopt;
}

TEST_F(UserTest, RecordListsAreKeptWhenAbsentReplacedWhenPresentAndClearedWhenEmpty) {
    const ClearableList lists[] = {
        {"checkpointStarAwardRecord",
         [](PlayerInfoMsg& i) { i.mutable_checkpointstarawardrecord()->add_items(3); },
         [](PlayerInfoMsg& i) { i.mutable_checkpointstarawardrecord(); },
         [](const clsUser& u) {
             return sizeOf(u.checkpointStarAwardRecord);
         }},
        {"floorAimAwardRecord", [](PlayerInfoMsg& i) { i.mutable_flooraimawardrecord()->add_items(3); },
         [](PlayerInfoMsg& i) { i.mutable_flooraimawardrecord(); },
         [](const clsUser& u) {
             return sizeOf(u.floorAimAwardRecord);
         }},
        {"levelAimAwardRecord", [](PlayerInfoMsg& i) { i.mutable_levelaimawardrecord()->add_items(3); },
         [](PlayerInfoMsg& i) { i.mutable_levelaimawardrecord(); },
         [](const clsUser& u) {
             return sizeOf(u.levelAimAwardRecord);
         }},
        {"soulShop", [](PlayerInfoMsg& i) { i.mutable_soulshop()->add_shopitems()->set_id(3); },
         [](PlayerInfoMsg& i) { i.mutable_soulshop(); },
         [](const clsUser& u) {
             return sizeOf(u.soulShop);
         }},
        {"specialShop", [](PlayerInfoMsg& i) { i.mutable_specialshop()->add_shopitems()->set_id(3); },
         [](PlayerInfoMsg& i) { i.mutable_specialshop(); },
         [](const clsUser& u) {
             return sizeOf(u.specialShop);
         }},
        {"goodsBuyRecord", [](PlayerInfoMsg& i) { i.mutable_goodsbuyrecord()->add_items()->set_id(3); },
         [](PlayerInfoMsg& i) { i.mutable_goodsbuyrecord(); },
         [](const clsUser& u) {
             return sizeOf(u.goodsBuyRecord);
         }},
        {"giftBagBuyRecord", [](PlayerInfoMsg& i) { i.mutable_giftbagbuyrecord()->add_items(3); },
         [](PlayerInfoMsg& i) { i.mutable_giftbagbuyrecord(); },
         [](const clsUser& u) {
             // This list is a plain container in the record and not an optional one, so its size
             // is wrapped by hand and there is no missing state to report.
             return std::optional<std::size_t>(u.giftBagBuyRecord.size());
         }},
        {"rechargeExchangeRecord",
         [](PlayerInfoMsg& i) { i.mutable_rechargeexchangerecord()->add_items()->set_id(3); },
         [](PlayerInfoMsg& i) { i.mutable_rechargeexchangerecord(); },
         [](const clsUser& u) {
             return sizeOf(u.rechargeExchangeRecord);
         }},
        {"heroMatrix", [](PlayerInfoMsg& i) { i.mutable_heromatrix()->add_items()->set_id(3); },
         [](PlayerInfoMsg& i) { i.mutable_heromatrix(); },
         [](const clsUser& u) {
             return sizeOf(u.heroMatrix);
         }},
        {"PvPBattleRecord", [](PlayerInfoMsg& i) { i.mutable_pvpbattlerecord()->add_items()->set_seed(3); },
         [](PlayerInfoMsg& i) { i.mutable_pvpbattlerecord(); },
         [](const clsUser& u) {
             return sizeOf(u.PvPBattleRecord);
         }},
        {"robBattleRecord", [](PlayerInfoMsg& i) { i.mutable_robbattlerecord()->add_items()->set_seed(3); },
         [](PlayerInfoMsg& i) { i.mutable_robbattlerecord(); },
         [](const clsUser& u) {
             return sizeOf(u.robBattleRecord);
         }},
        {"mineRobRecord", [](PlayerInfoMsg& i) { i.mutable_minerobrecord()->add_items()->set_seed(3); },
         [](PlayerInfoMsg& i) { i.mutable_minerobrecord(); },
         [](const clsUser& u) {
             return sizeOf(u.mineRobRecord);
         }},
        {"mineTargetList", [](PlayerInfoMsg& i) { i.mutable_minetargetlist()->add_items(); },
         [](PlayerInfoMsg& i) { i.mutable_minetargetlist(); },
         [](const clsUser& u) {
             // The entry given has no fields set, but it still counts as one target.
             return sizeOf(u.mineTargetList);
         }},
    };
    for (const ClearableList& list : lists) {
        SCOPED_TRACE(list.name);
        resetUser();
        pushPlayer(list.giveOne);
        // Comparing the optional with a number also fails when there is no list at all, so no
        // separate check for presence is needed.
        EXPECT_EQ(list.size(g_User), 1u);
        // A push with gold alone mentions none of the lists. The size has to stay 1 here, which
        // sets up the clearing below with something to clear.
        pushPlayer([](PlayerInfoMsg& info) { info.set_gold(1); });
        EXPECT_EQ(list.size(g_User), 1u) << "an absent list keeps";
        pushPlayer(list.giveEmpty);
        EXPECT_EQ(list.size(g_User), 0u) << "a present empty list clears";
    }
}

} // namespace

TEST_F(UserTest, TheClanPushCarriesTheClanAndEveryRowWholeAndTheOwnPlaceInIt) {
    // The player's own id has to be in the record before the clan arrives, since the own position
    // and join time checked at the end are those of the member row with this id.
    pushPlayer([](PlayerInfoMsg& info) { info.set_playerid(10001); });
    asynInfo message;
    FactionInfoMsg& clan = *message.mutable_factioninfo();
    FactionDataMsg& data = *clan.mutable_factiondata();
    data.set_factionid(70001);
    data.set_name("青云门");
    data.set_notice("同道");
    data.set_membercount(2);
    data.set_contribution(320);
    data.set_todaycontribution(40);
    // The own row leaves out name, role and last login, while the other row fills them in.
    // Together they show both how given fields are copied and what absent ones become.
    FactionMemberMsg& own = *clan.add_memberdata();
    own.set_playerid(10001);
    own.set_position(static_cast<int>(Enum_factionPositionType::elder));
    own.set_jointime(5000);
    FactionMemberMsg& other = *clan.add_memberdata();
    other.set_playerid(20001);
    other.set_playername("紫霄真人");
    other.set_level(40);
    other.set_totalfighting(40000);
    other.set_totalcontribution(75);
    other.set_lastlogintime(6000);
    other.set_role(2);
    // A join request uses the same message type as a member but goes to a list of its own, so the
    // record ends with two members and one request.
    FactionMemberMsg& request = *clan.add_joinrequestlist();
    request.set_playerid(20002);
    request.set_playername("玄机子");
    push(message);

    // All three are dereferenced below, so the test stops here if one is missing.
    ASSERT_TRUE(g_User.factionData && g_User.memberData && g_User.joinRequestList);
    EXPECT_EQ(g_User.factionData->factionID, 70001);
    EXPECT_EQ(g_User.factionData->notice, "同道");
    EXPECT_EQ(g_User.factionData->memberCount, 2);
    EXPECT_EQ(g_User.factionData->contribution, 320);
    EXPECT_EQ(g_User.factionData->todayContribution, 40);
    ASSERT_EQ(g_User.memberData->size(), 2u);
    // Rows keep the order of the push, so index 1 is the other member and index 0 the player.
    const FactionMember& row = (*g_User.memberData)[1];
    EXPECT_EQ(row.playerName, "紫霄真人");
    EXPECT_EQ(row.level, 40);
    EXPECT_EQ(row.totalfighting, 40000);
    EXPECT_EQ(row.totalContribution, 75);
    EXPECT_EQ(row.lastLoginTime, 6000);
    EXPECT_EQ(row.role, 2);
    EXPECT_FALSE((*g_User.memberData)[0].lastLoginTime) << "absent stays absent";
    EXPECT_EQ((*g_User.memberData)[0].role, 1) << "an absent role is a male lead";
    ASSERT_EQ(g_User.joinRequestList->size(), 1u);
    EXPECT_EQ((*g_User.joinRequestList)[0].playerName, "玄机子");
    // Both values come from the row with id 10001. The other row sets neither, so picking the
    // wrong one would show.
    EXPECT_EQ(g_User.factionPosition, Enum_factionPositionType::elder);
    EXPECT_EQ(g_User.joinFactionTime, 5000);
}
