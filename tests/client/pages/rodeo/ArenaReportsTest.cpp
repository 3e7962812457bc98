// The arena's battle reports end to end against the loopback game server: a report of an attack
// on the player that was never opened lights the arena's report button and the arena tab; a
// fight in the arena is then listed with it behind the report button, opening the list clears
// both dots and marks the attack seen, a report replays and returns to the hub without a result
// page, and an attack while the player is in the arena is pushed into the popup, whose closing
// lets the arena ask for its list again.

#include "RodeoFixture.h"
#include "client/Session.h"
#include "client/pages/campaign/pvpReport/PvpReportPage.h"
#include "client/pages/rodeo/arena/PvpActivityPage.h"
#include "client/scene/battle/BattlescenePVP.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/game/RemindImg.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WidgetLookup.h"
#include "tools/gameServer/BattleReports.h"
#include "tools/gameServer/OtherPlayers.h"

#include <algorithm>

namespace {

constexpr const char* kReportList = "kTagPvpReportPage/pnl_root/pnl_tanchuang/slv_list";
constexpr std::int64_t kFirstAttacker = 20004;
constexpr std::int64_t kSecondAttacker = 20003;

class ArenaReportsTest : public test::RodeoTest {
protected:
    bool dotOn(const std::string& path) const {
        engine::Node* node = bed.find(path);
        return node != nullptr && node->childByTag(kRemindImgTag) != nullptr;
    }
    bool reportDot() const { return dotOn(arenaPath("pnl_playerInfo/btn_zhanbao")); }
    bool tabDot() const { return dotOn(tab("btn_doufa")); }
    clsPvpReportPage* popup() const {
        auto* page = dynamic_cast<clsPvpReportPage*>(bed.scene()->childByTag(kTagPvpReportPage));
        return page != nullptr && !page->isClosing() ? page : nullptr;
    }
    std::vector<engine::Node*> reportRows() const {
        std::vector<engine::Node*> rows;
        if (auto* list = dynamic_cast<ui::ScrollView*>(bed.find(kReportList))) {
            for (const engine::NodePtr& row : list->innerContainer().children()) {
                rows.push_back(row.get());
            }
        }
        std::ranges::sort(rows,
                          [](engine::Node* a, engine::Node* b) { return a->position().y > b->position().y; });
        return rows;
    }
    void closePopup() {
        bed.advance(0.5);
        engine::tapNode(*bed.find("kTagPvpReportPage/pnl_root/pnl_tanchuang/lbt_biaoti"));
        bed.advance(0.5);
        ASSERT_EQ(popup(), nullptr);
    }
    // Plays the fight to its end and leaves whatever result page it shows.
    void playToTheHub() {
        ASSERT_TRUE(
            stepUntil([] { return dynamic_cast<clsBattlescenePVP*>(engine::director().runningScene()); }));
        leaveForHub(300, 1);
    }
};

TEST_F(ArenaReportsTest, AnArenaFightIsListedReplayedAndItsReportsSeenDriveTheDots) {
    Player player;
    // A report of an attack on the player from before this session, never opened.
    player.fill = [](loopback::PlayerSave& save) {
        ASSERT_TRUE(loopback::challengeThePlayer(save, *loopback::findOtherPlayer(save, kFirstAttacker), 99));
    };
    ASSERT_NO_FATAL_FAILURE(start(player));
    ASSERT_NO_FATAL_FAILURE(openArena());
    EXPECT_TRUE(reportDot());
    EXPECT_TRUE(tabDot());

    passTime(120);
    const ArenaRow target = arenaRows().front();
    ASSERT_TRUE(target.challenge);
    ASSERT_TRUE(engine::tapNode(*ui::findPath(target.widget, "btn_tiaozhan")).reached);
    ASSERT_NO_FATAL_FAILURE(playToTheHub());
    EXPECT_TRUE(reportDot()) << "the player's own fight is no reason for a dot";

    ASSERT_NO_FATAL_FAILURE(tap(arenaPath("pnl_playerInfo/btn_zhanbao")));
    bed.advance(1.5);
    ASSERT_NE(popup(), nullptr);
    const std::vector<engine::Node*> rows = reportRows();
    ASSERT_EQ(rows.size(), 2u) << "the fight, above the older attack";
    EXPECT_EQ(ui::findPath(rows[0], "btn_tiaozhan")->childByTag(kRemindImgTag), nullptr);
    EXPECT_NE(ui::findPath(rows[1], "btn_tiaozhan")->childByTag(kRemindImgTag), nullptr);
    EXPECT_FALSE(reportDot());
    EXPECT_FALSE(tabDot());
    const Value seen = g_localRepository.accountTable().get("PvPRecordFlags");
    ASSERT_TRUE(seen.isTable());
    EXPECT_EQ(seen.asTable()->length(), 1u) << "only the attack on the player";

    ASSERT_TRUE(engine::tapNode(*ui::findPath(rows[0], "btn_tiaozhan")).reached);
    ASSERT_TRUE(
        stepUntil([] { return dynamic_cast<clsBattlescenePVP*>(engine::director().runningScene()); }));
    for (int second = 0; second < 300 && !atHub(); ++second) {
        bed.advance(1);
        EXPECT_EQ(bed.find("kTagResultPage"), nullptr) << "a replay shows no result";
    }
    ASSERT_TRUE(atHub());
    bed.advance(1);
    EXPECT_FALSE(reportDot());

    // Attacked while in the arena: the pushed list opens the popup and the arena asks for no
    // list until it closes.
    bed.advance(1);
    ASSERT_TRUE(server->rivalChallenges(kSecondAttacker));
    ASSERT_TRUE(stepUntil([this] { return popup() != nullptr; }));
    bed.advance(1.5);
    EXPECT_EQ(reportRows().size(), 3u);
    ASSERT_NE(arena(), nullptr);
    EXPECT_FALSE(arena()->isSendMsg());
    EXPECT_FALSE(reportDot()) << "shown, so seen";
    ASSERT_NO_FATAL_FAILURE(closePopup());
    EXPECT_TRUE(arena()->isSendMsg());
}

} // namespace
