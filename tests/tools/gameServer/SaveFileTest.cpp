// The loopback server's save: what it reads, the message naming what it refuses, and the
// role creation written back to the file.

#include "tools/gameServer/SaveFile.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <login.pb.h>

namespace {

using loopback::PlayerSave;

// Reads a save with many parts, checks fields by value, then writes and reads it once more. The
// value checks are needed because the round trip alone would not notice a field dropped by the
// first read.
TEST(SaveFile, ASaveReadsAndWritesBackTheSame) {
    const std::optional<PlayerSave> save = loopback::parseSave(R"({
        "playerinfo": {"name": "云游", "role": 2, "gold": 9007199254740993, "bFirstChangedName": true},
        "heroes": [{"id": 4, "type": 50000, "postion": 5, "level": 30}],
        "items": [{"id": 9, "type": 5001, "count": 2}],
        "equipments": [{"id": 31, "type": 1001, "lev": 12, "heroID": 4}],
        "treasures": [{"id": 41, "type": 2001, "level": 3, "exp": 40, "heroID": 0}],
        "prolog": true,
        "leadClassAttribute": {"hp": 120, "atk": 24, "def": 21},
        "washLeadResult": {"hp": -5, "atk": 0, "def": 2},
        "heroMatrix": [{"id": 2, "level": 3}],
        "danMakeRecord": {"refineType": 2, "refineCount": 1, "refineCD": 1799056800, "gainType": 1},
        "rechargeExchange": [{"id": 2, "exchange": true}],
        "checkpointRecords": [{"id": 10101, "counts": 1, "stars": 2, "buycounts": 0}],
        "mapRewardRecords": [{"mapID": 1, "flag": 6}],
        "checkpointStarAwardRecord": [350],
        "heroCollection": [20700, 10100]})",
                                                               "save");
    ASSERT_TRUE(save);
    ASSERT_TRUE(save->playerinfo);
    // 9007199254740993 is 2^53 + 1; passed through a double it would come out as 9007199254740992,
    // so the reader has to keep whole numbers as integers.
    EXPECT_EQ(save->playerinfo->gold(), 9007199254740993) << "whole numbers past a double's digits";
    EXPECT_TRUE(save->playerinfo->bfirstchangedname());
    EXPECT_FALSE(save->playerinfo->has_vip()) << "absent stays absent";
    EXPECT_EQ(save->heroes.at(0).postion(), 5);
    EXPECT_TRUE(save->prolog);
    ASSERT_EQ(save->equipments.size(), 1U);
    EXPECT_EQ(save->equipments[0].heroid(), 4);
    EXPECT_EQ(save->equipments[0].lev(), 12);
    ASSERT_EQ(save->treasures.size(), 1U);
    EXPECT_EQ(save->treasures[0].exp(), 40);
    // Presence is checked apart from the value: an explicit 0 must come back as a set field, while
    // the absent vip above stays unset, though both would read as 0.
    EXPECT_TRUE(save->treasures[0].has_heroid()) << "an unworn treasure keeps its 0";
    ASSERT_TRUE(save->leadClassAttribute && save->washLeadResult);
    EXPECT_EQ(save->leadClassAttribute->def(), 21);
    EXPECT_EQ(save->washLeadResult->hp(), -5);
    ASSERT_EQ(save->heroMatrix.size(), 1U);
    EXPECT_EQ(save->heroMatrix[0].level(), 3);
    ASSERT_TRUE(save->danMakeRecord);
    EXPECT_EQ(save->danMakeRecord->refinecd(), 1799056800);
    ASSERT_EQ(save->rechargeExchanges.size(), 1u);
    EXPECT_EQ(save->rechargeExchanges[0].id(), 2);
    EXPECT_TRUE(save->rechargeExchanges[0].exchange());
    ASSERT_EQ(save->checkpointRecords.size(), 1u);
    EXPECT_EQ(save->checkpointRecords[0].stars(), 2);
    ASSERT_EQ(save->mapRewardRecords.size(), 1u);
    EXPECT_EQ(save->mapRewardRecords[0].flag(), 6);
    EXPECT_EQ(save->checkpointStarAwards, std::vector<int>{350});
    // The list stands beside playerinfo in the file but is held inside the player's record, in the
    // file's order and not sorted: 20700 stays ahead of 10100.
    EXPECT_EQ(std::vector<int>(save->playerinfo->herocollection().begin(),
                               save->playerinfo->herocollection().end()),
              (std::vector<int>{20700, 10100}));

    // Compares the text of the save with the text after another read, so a field that is written
    // but not read back, or changed on the way, shows as a difference.
    const std::optional<PlayerSave> again = loopback::parseSave(loopback::saveText(*save), "written");
    ASSERT_TRUE(again);
    EXPECT_EQ(loopback::saveText(*again), loopback::saveText(*save));
    EXPECT_FALSE(loopback::parseSave("{}", "empty")->playerinfo) << "no role yet";
    EXPECT_EQ(loopback::parseSave(R"({"playerinfo": {}})", "old")->playerinfo->herocollection_size(), 0)
        << "an older save has collected nothing";
}

// Each text must fail to load and log a line that starts with the name given to parseSave, here
// bad, followed by what is wrong and where. List positions count from 0, so heroes[1] is the
// second hero.
TEST(SaveFile, WhatASaveCannotHoldIsNamed) {
    // A vip of 3000000000 fails because a signed 32-bit number ends at 2147483647, and 1.5 because
    // it has a fraction. Ids are unique within their list: a checkpoint, a chapter or a partner
    // may appear once. The collection is refused inside playerinfo and accepted only as
    // heroCollection beside it, with a playerinfo present to hold it. The row with a text for
    // snatch gives only the start of its line.
    const std::pair<const char*, const char*> cases[] = {
        {"[1]", "bad: the save is not a JSON object"},
        {"{\"player\": {}}", "bad: player is no part of a save"},
        {"{\"playerinfo\": {\"nmae\": \"x\"}}", "bad: playerinfo.nmae is no field of PlayerInfoMsg"},
        {"{\"playerinfo\": {\"vip\": 3000000000}}", "bad: playerinfo.vip is not a whole number of 32 bits"},
        {"{\"playerinfo\": {\"vip\": 1.5}}", "bad: playerinfo.vip is not a whole number of 32 bits"},
        {"{\"playerinfo\": {\"iconCRC\": -1}}", "bad: playerinfo.iconCRC is not a whole number from 0"},
        {"{\"playerinfo\": {\"name\": 7}}", "bad: playerinfo.name is not a text"},
        {"{\"playerinfo\": {\"herocollection\": [1]}}", "bad: playerinfo.herocollection is a list field"},
        {"{\"playerinfo\": {\"mineInfo\": {}}}", "bad: playerinfo.mineInfo is a message field"},
        {"{\"heroes\": {}}", "bad: heroes is not a list"},
        {"{\"heroes\": [{\"id\": 1}, 3]}", "bad: heroes[1] is not an object"},
        {"{\"items\": [{\"count\": true}]}", "bad: items[0].count is not a whole number of 32 bits"},
        {"{\"prolog\": 1}", "bad: prolog is not true or false"},
        {"{\"washLeadResult\": {\"hp\": \"x\"}}", "bad: washLeadResult.hp is not a number"},
        {"{\"heroMatrix\": [{\"rank\": 1}]}", "bad: heroMatrix[0].rank is no field of MatrixLevelMsg"},
        {"{\"rechargeExchange\": [{\"exchange\": 1}]}",
         "bad: rechargeExchange[0].exchange is not true or false"},
        {"{\"prolog\": tru", "bad: the save is not JSON"},
        {"{\"tasks\": []}", "bad: tasks is not a JSON object"},
        {"{\"tasks\": {\"gold\": 1}}", "bad: tasks.gold is no task record"},
        {"{\"tasks\": {\"dailyTaskRecord\": {\"snatch\": \"x\"}}}", "bad: tasks: "},
        {"{\"checkpointRecords\": [{\"id\": 10101}, {\"id\": 10101}]}",
         "bad: checkpointRecords names checkpoint 10101 twice"},
        {"{\"mapRewardRecords\": [{\"mapID\": 1}, {\"mapID\": 1, \"flag\": 2}]}",
         "bad: mapRewardRecords names chapter 1 twice"},
        {"{\"playerinfo\": {}, \"heroCollection\": [10100, \"x\"]}",
         "bad: heroCollection is not a list of whole numbers of 32 bits"},
        {"{\"playerinfo\": {}, \"heroCollection\": [10100, 10100]}",
         "bad: heroCollection names partner 10100 twice"},
        {"{\"heroCollection\": [10100]}", "bad: heroCollection needs a playerinfo"},
        {"{\"checkpointStarAwardRecord\": [350, \"400\"]}",
         "bad: checkpointStarAwardRecord is not a list of whole numbers"},
    };
    for (const auto& [text, line] : cases) {
        // A fresh capture for each row, opened before the parse, keeps a line logged by an earlier
        // row from satisfying this one.
        test::LogCapture log;
        EXPECT_FALSE(loopback::parseSave(text, "bad")) << text;
        EXPECT_TRUE(log.contains(line)) << text << " -> " << (log.lines().empty() ? "" : log.lines().back());
    }
}

// Calls the handler directly, without a server or a peer. The handler puts the new role into
// state.save, the keeper is told of the change, and the flush brings it to the file, where the
// final checks read it.
TEST(SaveFile, ACreatedRoleWithItsStartingTeamIsWrittenToTheSaveAndPushed) {
    test::TempDir folder;
    loopback::ServerState state;
    const std::filesystem::path file = folder / "save.json";
    state.keeper = loopback::SaveKeeper(file, state.save);
    loopback::Session session;
    session.token = "logged-in";
    createPlayerRequest request;
    request.set_playername("新人");
    request.set_role(2);
    const host::Frame frame{"createPlayerRequest", 3, request.SerializeAsString()};

    // Both rounds send the same frame against the same state. The first makes the role, which the
    // second finds and refuses; a new exchange each time keeps the frames of the two apart.
    for (const char* round : {"first", "second"}) {
        loopback::Exchange exchange(state, session, frame);
        test::LogCapture log;
        loopback::handlers().at("createPlayerRequest").handle(exchange);
        state.keeper.noteChanges(state.save, 0);
        if (std::string_view(round) == "first") {
            EXPECT_EQ(exchange.frames.size(), 3u) << "the answer, the record and the end of the record";
        } else {
            EXPECT_TRUE(exchange.frames.empty()) << "one role per account";
            EXPECT_TRUE(log.contains("the account has a role already"));
        }
    }
    // Has to come before loadSave: the checks that follow read the file and not state.save, so the
    // changes must have reached it.
    state.keeper.flush(state.save);
    const std::optional<PlayerSave> written = loopback::loadSave(file);
    ASSERT_TRUE(written && written->playerinfo);
    EXPECT_EQ(written->playerinfo->name(), "新人");
    EXPECT_EQ(written->playerinfo->role(), 2);
    EXPECT_TRUE(written->prolog) << "a new role has the opening story ahead";
    // The female lead hero at level 1 with two starting partners, three on the field.
    std::vector<std::pair<int, int>> team;
    for (const HeroMsg& hero : written->heroes) {
        EXPECT_EQ(hero.level(), 1);
        team.emplace_back(hero.postion(), hero.type());
    }
    EXPECT_EQ(team, (std::vector<std::pair<int, int>>{{1, 12200}, {2, 50100}, {3, 12300}}));
    EXPECT_EQ(written->playerinfo->playerid(), 10001) << "a role has an id of its own";
}

TEST(SaveFile, ANewRoleTakesAnIdNoOtherAccountHas) {
    loopback::ServerState state;
    // Indexing creates the account, and emplace gives it a playerinfo to carry the id. The
    // player's own state.save stays without a role, or the creation would be refused.
    state.accounts["first"].playerinfo.emplace().set_playerid(10001);
    state.accounts["second"].playerinfo.emplace().set_playerid(10002);
    loopback::Session session;
    session.token = "logged-in";
    createPlayerRequest request;
    request.set_playername("新人");
    request.set_role(1);
    const host::Frame frame{"createPlayerRequest", 3, request.SerializeAsString()};
    loopback::Exchange exchange(state, session, frame);
    loopback::handlers().at("createPlayerRequest").handle(exchange);
    ASSERT_TRUE(state.save.playerinfo);
    // 10001 and 10002 are held by the two accounts, so the next id is 10003. The save in memory is
    // enough here, so no keeper is set up.
    EXPECT_EQ(state.save.playerinfo->playerid(), 10003);
}

} // namespace

TEST(SaveFile, TaskRecordsReadWriteBackAndJoinTheRecordPush) {
    const std::optional<PlayerSave> save = loopback::parseSave(R"({
        "playerinfo": {"name": "云游"},
        "tasks": {"dailyTaskRecord": {"snatch": 3, "complete": [1002]},
                  "taskInfo": [{"id": 9001, "complete": false, "awardItems": [{"type": 2, "count": 5}]}]}})",
                                                               "save");
    ASSERT_TRUE(save);
    ASSERT_TRUE(save->tasks);
    EXPECT_EQ(save->tasks->dailytaskrecord().snatch(), 3);
    const std::optional<PlayerSave> again = loopback::parseSave(loopback::saveText(*save), "written");
    ASSERT_TRUE(again);
    EXPECT_EQ(loopback::saveText(*again), loopback::saveText(*save));

    // Built from the save that was written and read again, so the push checks cover the tasks'
    // whole way. In the file they form a part of their own beside playerinfo; in the push they are
    // fields of the player's record.
    const asynInfo push = loopback::recordPush(*again);
    EXPECT_EQ(push.playerinfo().name(), "云游");
    ASSERT_EQ(push.playerinfo().taskinfo_size(), 1);
    EXPECT_EQ(push.playerinfo().taskinfo(0).awarditems(0).count(), 5);
    EXPECT_EQ(push.playerinfo().dailytaskrecord().complete(0), 1002);
    EXPECT_FALSE(loopback::parseSave(R"({"playerinfo": {}})", "old")->tasks) << "an older save has none";
}

// The shop records keep an empty purchase record as present (a day's reset must reach the
// client as an empty list), and a field of another part refuses the file.
TEST(SaveFile, ShopRecordsReadWriteBackAndJoinTheRecordPush) {
    const std::optional<PlayerSave> save = loopback::parseSave(R"({
        "playerinfo": {"name": "云游"},
        "shops": {"goodsBuyRecord": {}, "giftBagBuyRecord": {"items": [5001]},
                  "specialShop": {"shopItems": [{"id": 3004, "sellOut": true}], "refreshPrice": 60}},
        "shopDay": 20605})",
                                                               "save");
    ASSERT_TRUE(save);
    ASSERT_TRUE(save->shops);
    // Counts days, not seconds: 20605 days of 86400 seconds are 1780272000 seconds. It is kept
    // next to the records because it tells which day they belong to.
    EXPECT_EQ(save->shopDay, 20605);
    const std::optional<PlayerSave> again = loopback::parseSave(loopback::saveText(*save), "written");
    ASSERT_TRUE(again);
    EXPECT_EQ(loopback::saveText(*again), loopback::saveText(*save));
    const asynInfo push = loopback::recordPush(*again);
    // An item count of 0 alone could not tell an empty record from a missing one, so the presence
    // is asked first.
    EXPECT_TRUE(push.playerinfo().has_goodsbuyrecord());
    EXPECT_EQ(push.playerinfo().goodsbuyrecord().items_size(), 0);
    EXPECT_EQ(push.playerinfo().giftbagbuyrecord().items(0), 5001);
    EXPECT_TRUE(push.playerinfo().specialshop().shopitems(0).sellout());
    // taskInfo belongs under tasks, and one wrong field is enough to refuse the whole save
    // although its playerinfo can be read.
    EXPECT_FALSE(loopback::parseSave(R"({"playerinfo": {}, "shops": {"taskInfo": []}})", "mixed"));
}
