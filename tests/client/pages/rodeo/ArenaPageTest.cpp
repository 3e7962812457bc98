// The arena tab: the list the server pushes and its rows, challenges with free and bought
// attempts played through the battle scene and the place moved, the daily countdown and its
// label across list rebuilds, the shop button that takes the hub away, and stored avatars.

#include "CH/ch_pvpRankReward/PvpRankReward.h"
#include "RodeoFixture.h"
#include "client/Session.h"
#include "client/packetHandler/otherHandler/AvatarIcon.h"
#include "client/packetHandler/otherHandler/StoredIcon.h"
#include "client/pages/store/StoreActionPage.h"
#include "client/scene/battle/BattlescenePVP.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/host/files/FileUtils.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WidgetLookup.h"

#include <gmock/gmock.h>

#include <other.pb.h>
#include <rank.pb.h>

namespace {

using test::RodeoTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> ranks(const std::vector<RodeoTest::ArenaRow>& rows) {
    std::vector<std::string> shown;
    for (const auto& row : rows) {
        shown.push_back(row.rank);
    }
    return shown;
}

std::vector<std::int64_t> challenged(const loopback::GameServer& server) {
    std::vector<std::int64_t> targets;
    for (const host::Frame& frame : server.frames()) {
        rankBattleRequest request;
        if (frame.name == "rankBattleRequest" && request.ParseFromString(frame.body)) {
            targets.push_back(request.target());
        }
    }
    return targets;
}

class ArenaTest : public RodeoTest {
protected:
    std::string infoLabel(const char* name) const {
        const auto* digits =
            dynamic_cast<const ui::AtlasLabel*>(bed.find(arenaPath("pnl_playerInfo/") + name));
        return digits != nullptr ? digits->string() : "";
    }
    // The challenge of the row with that place.
    void challengeRank(const std::string& rank) {
        for (const ArenaRow& row : arenaRows()) {
            if (row.rank == rank) {
                ASSERT_TRUE(engine::tapNode(*ui::findPath(row.widget, "btn_tiaozhan")).reached);
                bed.advance(0.3);
                return;
            }
        }
        FAIL() << "no row at place " << rank;
    }
    // The fight plays to its result page; a tap on it leaves for the hub, which asks again.
    clsBattlescene* playBattle() {
        EXPECT_TRUE(
            stepUntil([] { return dynamic_cast<clsBattlescenePVP*>(engine::director().runningScene()); }));
        auto* scene = dynamic_cast<clsBattlescene*>(engine::director().runningScene());
        EXPECT_TRUE(stepUntil([this] { return bed.find("kTagResultPage") != nullptr; }, 200));
        return scene;
    }
    // The first tap shows the whole result, the next leaves.
    void leaveBattle() { leaveForHub(4, 2); }
};

// The list comes from the server on entering; rows stand best place first, the own row with its
// countdown and no challenge, each row with its place's daily prestige.
TEST_F(ArenaTest, TheListShowsBestPlaceFirstWithTheOwnRowMarked) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openArena());
    EXPECT_THAT(sent(), testing::Contains("battleRankRequest"));
    const std::vector<ArenaRow> rows = arenaRows();
    EXPECT_THAT(ranks(rows), ElementsAre("1", "2", "3", "4", "5", "6"));
    EXPECT_EQ(rows[0].name, "紫霄真人");
    EXPECT_EQ(rows[0].level, "40");
    EXPECT_TRUE(rows[0].challenge);
    EXPECT_FALSE(rows[0].countdown);
    EXPECT_EQ(rows[0].icon, kMaleAvatar);
    EXPECT_EQ(rows[1].icon, kFemaleAvatar) << "role 2";
    const ArenaRow& own = rows[5];
    EXPECT_EQ(own.name, "player");
    EXPECT_FALSE(own.challenge);
    EXPECT_TRUE(own.countdown);
    EXPECT_EQ(own.nameColor, clsPvpActivityPage::kOwnNameColor);
    EXPECT_EQ(infoLabel("lba_paiming"), "6");
    EXPECT_EQ(infoLabel("lba_shengwang"), "120");
    EXPECT_EQ(infoLabel("lba_cishu"), "5");
    const auto* prestige =
        dynamic_cast<const ui::AtlasLabel*>(ui::findPath(rows[0].widget, "pnl_jiangli/lba_shengwang"));
    ASSERT_NE(prestige, nullptr);
    EXPECT_EQ(prestige->string(), std::to_string(ch_PvpBaseAward(1).prestige));
}

// The list handed in is sorted from the worst place down; the rows read best first.
TEST_F(ArenaTest, AListOfPlaces7And3And5ShowsThemFromTheTop) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openArena());
    RankList list(3);
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].set_rank(std::array{7, 3, 5}[i]);
        list[i].set_playerid(30000 + static_cast<int>(i));
        list[i].set_playername("rival");
    }
    arena()->initView(list);
    bed.advance(1.5);
    EXPECT_THAT(ranks(arenaRows()), ElementsAre("3", "5", "7"));
    EXPECT_EQ(list[0].rank(), 7);
    EXPECT_EQ(list[2].rank(), 3);
}

// A free attempt goes at once; the server's fight plays, its result shows the places, and the
// list asked for on coming back shows the new place.
TEST_F(ArenaTest, AFreeChallengeIsPlayedAndMovesThePlace) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openArena());
    ASSERT_NO_FATAL_FAILURE(challengeRank("5"));
    EXPECT_THAT(tipIds(), IsEmpty());
    clsBattlescene* scene = playBattle();
    ASSERT_NE(scene, nullptr);
    EXPECT_THAT(challenged(*server), ElementsAre(20005));
    ASSERT_TRUE(scene->resultInfo);
    EXPECT_EQ(scene->resultInfo->type, BattleType::PVR);
    EXPECT_EQ(scene->resultInfo->result, static_cast<int>(Enum_Result::Win)) << "level 30 over level 12";
    EXPECT_EQ(scene->resultInfo->oldRank, 6);
    EXPECT_EQ(scene->resultInfo->newRank, 5);
    ASSERT_NO_FATAL_FAILURE(leaveBattle());
    ASSERT_TRUE(stepUntil([this] { return infoLabel("lba_paiming") == "5"; }));
    EXPECT_EQ(infoLabel("lba_cishu"), "4");
    EXPECT_EQ(arenaRows()[4].name, "player");
    EXPECT_EQ(arenaRows()[5].name, "云游散修");
}

// Without free attempts: VIP 1 allows 4 bought, so the fifth is refused at once; VIP 2 allows 6
// and offers the fifth for 25 gems, sent only on confirm.
TEST_F(ArenaTest, WithoutFreeAttemptsAChallengeIsBoughtWithinTheVipLimit) {
    ASSERT_NO_FATAL_FAILURE(start({.vip = 1, .freeAttempts = 0, .bought = 4}));
    ASSERT_NO_FATAL_FAILURE(openArena());
    ASSERT_NO_FATAL_FAILURE(challengeRank("5"));
    EXPECT_THAT(tipIds(), ElementsAre(30100));
    EXPECT_THAT(challenged(*server), IsEmpty());

    ASSERT_NO_FATAL_FAILURE(start({.vip = 2, .freeAttempts = 0, .bought = 4}));
    ASSERT_NO_FATAL_FAILURE(openArena());
    ASSERT_NO_FATAL_FAILURE(challengeRank("5"));
    ASSERT_EQ(bed.tips().size(), 1u);
    EXPECT_EQ(bed.tips()[0].id, 25000);
    ASSERT_EQ(bed.tips()[0].args.size(), 2u);
    EXPECT_EQ(bed.tips()[0].args[0].value(), TipArg(5).value()) << "the fifth bought";
    EXPECT_EQ(bed.tips()[0].args[1].value(), TipArg(25).value()) << "5 x 4 + 5 gems";
    ASSERT_TRUE(bed.cancelLastTip());
    bed.advance(0.3);
    EXPECT_THAT(challenged(*server), IsEmpty());
    ASSERT_NO_FATAL_FAILURE(challengeRank("5"));
    ASSERT_TRUE(bed.confirmLastTip());
    ASSERT_TRUE(stepUntil([this] { return !challenged(*server).empty(); }));
    EXPECT_THAT(challenged(*server), ElementsAre(20005));
    clsBattlescene* scene = playBattle();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(server->save().playerinfo->gem(), 1000 - 25);
    EXPECT_EQ(server->save().playerinfo->buypvpcount(), 5);
}

// The countdown runs to 23:59:59 device time, holds "00:00:00" for that second and starts
// again at midnight; a device clock far from the server's moves it with it.
TEST_F(ArenaTest, TheDailyRewardCountsDownToTheEndOfTheDeviceDay) {
    host::setTimeZone("CST-8");
    ASSERT_NO_FATAL_FAILURE(start());
    // 2026-06-01 23:59:58 in UTC+8.
    passTime(1780329598 - kCalendarStart);
    ASSERT_NO_FATAL_FAILURE(openArena());
    const auto countdown = [this] {
        return arena()->timeLabel()->string();
    };
    ASSERT_NE(arena()->timeLabel(), nullptr);
    EXPECT_EQ(countdown(), "00:00:01");
    passTime(1);
    bed.advance(1);
    EXPECT_EQ(countdown(), "00:00:00");
    passTime(1);
    bed.advance(1);
    EXPECT_EQ(countdown(), "23:59:59");
    passTime(-3600 * 5);
    bed.advance(1);
    EXPECT_EQ(countdown(), "04:59:59");
}

// A list without the player's row leaves no label for the clock: the old row's is gone with it.
TEST_F(ArenaTest, AListWithoutTheOwnRowLeavesTheClockNoLabel) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openArena());
    ASSERT_NE(arena()->timeLabel(), nullptr);
    RankList others(1);
    others[0].set_rank(1);
    others[0].set_playerid(20001);
    others[0].set_playername("紫霄真人");
    hub()->updatePvpRank(others);
    EXPECT_EQ(arena()->timeLabel(), nullptr);
    EXPECT_EQ(infoLabel("lba_paiming"), "6") << "the place stays as it was";
    bed.advance(3);
    EXPECT_THAT(ranks(arenaRows()), ElementsAre("1"));
}

// The shop's show takes the hub away while the shop button's own handler runs.
TEST_F(ArenaTest, TheShopButtonOpensThePrestigeShopInPlaceOfTheHub) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openArena());
    ASSERT_NO_FATAL_FAILURE(tap(arenaPath("pnl_playerInfo/btn_shangdian")));
    bed.advance(1);
    EXPECT_EQ(hub(), nullptr);
    ASSERT_NE(clsStoreActionPage::running(), nullptr);
    EXPECT_EQ(clsStoreActionPage::running()->kCurrentActionType(), kStoreActionPrestige);
    bed.advance(3);
}

TEST_F(ArenaTest, TheReportButtonWithoutReportsSaysSo) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openArena());
    ASSERT_NO_FATAL_FAILURE(tap(arenaPath("pnl_playerInfo/btn_zhanbao")));
    EXPECT_THAT(tipIds(), ElementsAre(400012));
}

// A stored avatar shows when its bytes are a picture within the cap; a file of other bytes, or
// one past the cap, shows the default portrait of the row's role.
TEST_F(ArenaTest, StoredAvatarsAreCheckedBeforeTheyShow) {
    ASSERT_NO_FATAL_FAILURE(start());
    host::FileUtils& files = host::fileUtils();
    bed.writeImage("picture.png", 64, 64);
    const std::string picture = files.getFileData("picture.png").value_or("");
    ASSERT_FALSE(picture.empty());
    ASSERT_TRUE(files.writeFile("icon20001.jpg", picture));
    ASSERT_TRUE(files.writeFile("icon20002.jpg", "not a picture"));
    ASSERT_TRUE(files.writeFile("icon20003.jpg", picture + std::string(kAvatarMaxBytes, '\0')));
    ASSERT_NO_FATAL_FAILURE(openArena());
    const std::vector<ArenaRow> rows = arenaRows();
    EXPECT_EQ(rows[0].icon, "icon20001.jpg");
    EXPECT_EQ(rows[1].icon, kFemaleAvatar);
    EXPECT_EQ(rows[2].icon, kMaleAvatar);
    EXPECT_EQ(rows[5].icon, kMaleAvatar) << "no icon.jpg, role absent";
    EXPECT_DOUBLE_EQ(ui::findPath(rows[0].widget, "img_icon")->scale(), kStoredIconScale);
}

} // namespace

namespace {

// Another player's avatar asks for their card; the player's own asks nothing.
TEST_F(ArenaTest, AnAvatarTapAsksForThatPlayersCard) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openArena());
    auto* list = dynamic_cast<ui::ScrollView*>(bed.find(arenaPath("pnl_caozuoqu/slv_player")));
    ASSERT_NE(list, nullptr);
    for (const bool own : {true, false}) {
        own ? list->jumpToBottom() : list->jumpToTop();
        bed.advance(0.1);
        const ArenaRow row = arenaRows()[own ? 5 : 1];
        ASSERT_TRUE(engine::tapNode(*ui::findPath(row.widget, "img_icon")).reached) << row.name;
        bed.advance(0.5);
    }
    ASSERT_TRUE(stepUntil([] { return !g_eventResponse.isPending("queryPlayerResponse"); }));
    std::vector<std::int64_t> asked;
    for (const host::Frame& frame : server->frames()) {
        queryPlayerRequest request;
        if (frame.name == "queryPlayerRequest" && request.ParseFromString(frame.body)) {
            asked.push_back(request.playerid());
        }
    }
    EXPECT_THAT(asked, ElementsAre(20002));
}

} // namespace
