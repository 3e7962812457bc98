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
#include "common/logic/define/Tags.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/Button.h"
#include "support/loopback/LoopbackClient.h"

#include <algorithm>

namespace {

constexpr int kChapter = 2;
// The chapter's newest open checkpoint, which its map selects: the sample save has won the six
// before it.
constexpr int kCheckpoint = 10207;
constexpr int kSlot = 7;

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
    ASSERT_FALSE(g_User.checkpointRecords.value().contains(kCheckpoint));

    ASSERT_TRUE(tapLater("pnl_root/pnl_world/pnl_orgin/img_world/btn_lilian"));
    ASSERT_TRUE(settle([] { return GetPageManager().getPage(kTagMapPage) != nullptr; }));
    ASSERT_TRUE(tapLater("kTagMapPage/pnl_root/slv_worldmap/img_map/btn_map" + std::to_string(kChapter)));
    ASSERT_TRUE(settle([] { return GetPageManager().getPage(kTagLevelPage) != nullptr; }));
    // The chapter's first entry plays its lines; each is tapped away.
    for (int line = 0; line < 20; ++line) {
        bed.advance(0.5);
        clsDialoguePage* shown = dialogue();
        if (shown == nullptr) {
            break;
        }
        engine::tapNode(shown->uiRoot());
    }
    ASSERT_TRUE(tapLater("kTagLevelPage/pnl_root/pnl_xinxi/pnl_yidong/pnl_jieshao/btn_chuangguan"));
    ASSERT_TRUE(settle([this] { return running<clsBattlescenePVE>() != nullptr; }, 5)) << "the battle starts";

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
    const auto record = std::ranges::find_if(
        save.checkpointRecords, [](const CheckpointRecordMsg& entry) { return entry.id() == kCheckpoint; });
    ASSERT_NE(record, save.checkpointRecords.end());
    EXPECT_EQ(record->counts(), 1) << "the server's check passed and recorded the win";
    ASSERT_TRUE(g_User.checkpointRecords.value().contains(kCheckpoint)) << "and pushed it";
    EXPECT_EQ(g_User.checkpointRecords.value().at(kCheckpoint).counts, 1);

    // The win page's tap leaves the battle for the hub, where the chapter map waits.
    ASSERT_TRUE(tapLater("kTagResultPage/pnl_root"));
    ASSERT_TRUE(settle([this, hub] { return bed.scene() == hub; }, 5));
    bed.advance(1);
    ASSERT_NE(GetPageManager().getPage(kTagLevelPage), nullptr);
    const int shownStars = record->stars();
    for (int star = 1; star <= 3; ++star) {
        const std::string mark = "kTagLevelPage/pnl_root/slv_map/btn_guanqia" + std::to_string(kSlot) +
                                 "/img_xing" + std::to_string(star);
        if (bed.find(mark) != nullptr) {
            EXPECT_EQ(bed.isShown(mark), star <= shownStars) << mark;
        }
    }
}

} // namespace
