// The campaign as a player walks it, by taps, against the loopback game server with the sample
// save's chapter in progress: the login, the hub's world button, the world map, a chapter, one of
// its checkpoints fought on automatic ultimates and won with the claim passing the server's
// check, the win page, and back on the chapter map with the won stars.

#include "LoginFixture.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/pages/battle/ResultPage.h"
#include "client/scene/battle/BattlescenePVE.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "common/logic/battle/PvEBattle.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/Button.h"
#include "support/loopback/LoopbackClient.h"

#include <algorithm>

namespace {

constexpr int kChapter = 2; // the sample save's chapter in progress

// The checkpoint the running battle fights.
int foughtCheckpoint() {
    const auto* battle = dynamic_cast<const clsPvEBattle*>(g_User.battle.get());
    return battle != nullptr && battle->checkpoint() != nullptr ? battle->checkpoint()->id : 0;
}

int attemptsUsed(int checkpoint) {
    const auto& records = g_User.checkpointRecords;
    return records && records->contains(checkpoint) ? records->at(checkpoint).counts : 0;
}

// The checkpoint's slot on its chapter map, counted from 1.
int slotOf(int checkpoint) {
    const auto& rows = g_checkpoints.at(kChapter);
    const auto found =
        std::ranges::find_if(rows, [checkpoint](const auto* row) { return row->id == checkpoint; });
    return static_cast<int>(found - rows.begin()) + 1;
}

// The sample player, strong enough to win its chapter in progress; heartbeats keep the
// connection under the client's idle limit through the battle.
loopback::ServerOptions seasonedSample() {
    loopback::ServerOptions options = test::sampleServerOptions();
    options.heartbeatInterval = loopback::GameServer::kDefaultHeartbeatInterval;
    for (HeroMsg& hero : options.save.heroes) {
        hero.set_level(30);
    }
    return options;
}

class CampaignFlowTest : public test::LoginTest {
protected:
    CampaignFlowTest() : LoginTest(seasonedSample()) {}

    // A tap past the shared debounce and the page's entry.
    bool tapLater(const std::string& path) {
        bed.advance(0.5);
        return bed.tap(path);
    }

    clsDialoguePage* dialogue() const {
        for (const engine::NodePtr& child : bed.scene()->children()) {
            if (auto* line = dynamic_cast<clsDialoguePage*>(child.get())) {
                return line;
            }
        }
        return nullptr;
    }

    // Taps away the story lines the page shows (a chapter's first entry plays its own).
    void readLines() {
        for (int line = 0; line < 30 && settle([this] { return dialogue() != nullptr; }, 1); ++line) {
            bed.advance(0.5);
            if (clsDialoguePage* shown = dialogue()) {
                engine::tapPath(shown, {"pnl_root", "pnl_bg"});
            }
            bed.advance(0.1);
        }
    }

    clsResultPage* resultPage() const { return dynamic_cast<clsResultPage*>(bed.find("kTagResultPage")); }

    // Plays the running battle to its result page: ultimates on automatic by the scene's own
    // button, each story line tapped away as it comes.
    void playToTheResult() {
        auto* scene = running<clsBattlescenePVE>();
        ASSERT_NE(scene, nullptr);
        bool automatic = false;
        const bool ended = settle(
            [&] {
                if (clsDialoguePage* line = dialogue()) {
                    engine::tapPath(line, {"pnl_root", "pnl_bg"});
                } else if (!automatic && scene->btn_zidong != nullptr && scene->btn_zidong->isVisible()) {
                    automatic = engine::tapNode(*scene->btn_zidong).reached;
                }
                const clsResultPage* page = resultPage();
                return page != nullptr && page->bShowAllResult();
            },
            180);
        ASSERT_TRUE(ended) << "the battle ends in its result page";
        EXPECT_TRUE(automatic) << "the auto button took the tap";
    }
};

TEST_F(CampaignFlowTest, TheHubsWorldButtonLeadsToAWonCheckpointAndBackToTheChapterWithItsStars) {
    showLogin();
    ASSERT_TRUE(running<clsLoginscene>());
    ASSERT_NO_FATAL_FAILURE(loginWithAccount("tester", "pw-7f3k2"));
    ASSERT_TRUE(settle([this] { return running<clsMainScene>() != nullptr; }, 5));
    clsMainScene* hub = running<clsMainScene>();

    ASSERT_TRUE(tapLater("pnl_root/pnl_world/pnl_orgin/img_world/btn_lilian"));
    ASSERT_TRUE(settle([] { return GetPageManager().getPage(kTagMapPage) != nullptr; }));
    ASSERT_TRUE(tapLater("kTagMapPage/pnl_root/slv_worldmap/img_map/btn_map" + std::to_string(kChapter)));
    ASSERT_TRUE(settle([] { return GetPageManager().getPage(kTagLevelPage) != nullptr; }));
    readLines();
    ASSERT_TRUE(tapLater("kTagLevelPage/pnl_root/pnl_xinxi/pnl_yidong/pnl_jieshao/btn_chuangguan"));
    ASSERT_TRUE(settle([this] { return running<clsBattlescenePVE>() != nullptr; }, 5)) << "the battle starts";
    const int checkpoint = foughtCheckpoint();
    const CheckpointRow* fought = g_checkpointConfig.find(checkpoint);
    ASSERT_NE(fought, nullptr);
    EXPECT_EQ(fought->mapID, kChapter);
    const int countsBefore = attemptsUsed(checkpoint);

    ASSERT_NO_FATAL_FAILURE(playToTheResult());
    EXPECT_TRUE(server.expect("battleCheck")) << "the claim went to the server";
    EXPECT_TRUE(bed.tips().empty()) << "no refusal, no network alert";
    auto* scene = running<clsBattlescenePVE>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->resultInfo);
    EXPECT_EQ(scene->resultInfo->result, 1) << "won";
    const int stars = scene->resultInfo->stars;
    EXPECT_GE(stars, 1);
    const clsResultPage* winPage = resultPage();
    ASSERT_NE(winPage, nullptr);
    EXPECT_TRUE(winPage->isWin());
    const loopback::PlayerSave& save = server.save();
    const auto record =
        std::ranges::find_if(save.checkpointRecords, [checkpoint](const CheckpointRecordMsg& entry) {
            return entry.id() == checkpoint;
        });
    ASSERT_NE(record, save.checkpointRecords.end());
    EXPECT_EQ(record->counts(), countsBefore + 1) << "the server's check passed and recorded the win";
    EXPECT_EQ(attemptsUsed(checkpoint), countsBefore + 1) << "and pushed it";

    // The win page's tap leaves the battle for the hub, where the chapter map waits.
    ASSERT_TRUE(tapLater("kTagResultPage/pnl_root"));
    ASSERT_TRUE(settle([this, hub] { return bed.scene() == hub; }, 5));
    bed.advance(1);
    ASSERT_NE(GetPageManager().getPage(kTagLevelPage), nullptr);
    const int shownStars = record->stars();
    for (int star = 1; star <= 3; ++star) {
        const std::string mark = "kTagLevelPage/pnl_root/slv_map/btn_guanqia" +
                                 std::to_string(slotOf(checkpoint)) + "/img_xing" + std::to_string(star);
        ASSERT_NE(bed.find(mark), nullptr) << mark;
        EXPECT_EQ(bed.isShown(mark), star <= shownStars) << mark;
    }
    int chapterStars = 0;
    for (const CheckpointRecordMsg& entry : save.checkpointRecords) {
        const CheckpointRow* row = g_checkpointConfig.find(entry.id());
        chapterStars += row != nullptr && row->mapID == kChapter ? entry.stars() : 0;
    }
    EXPECT_EQ(bed.text("kTagLevelPage/pnl_root/lba_xingshu"),
              std::to_string(chapterStars) + "/" + std::to_string(3 * g_checkpoints.at(kChapter).size()));
}

} // namespace
