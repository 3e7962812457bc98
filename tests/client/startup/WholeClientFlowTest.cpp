// The whole client as a new player walks it, by taps, from the program's own start-up against
// the loopback game server: a guest login, a new role, the story and the prologue, the
// tutorial's first events (the first checkpoint fought and its claim checked by the server,
// two free recruits, the line-up, the checkpoint again), then, once an operator has raised the
// role in the server's save (and founded a clan for it) and the server has restarted, a fresh
// login, a purchase in the mall, an arena challenge, an activity and the clan home.

#include "ProgramFixture.h"
#include "client/GlobalTick.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/pages/battle/ResultPage.h"
#include "client/pages/clan/home/ClanHomePage.h"
#include "client/pages/store/MallStorePage.h"
#include "client/scene/battle/Battlescene.h"
#include "client/scene/battle/BattlesceneProlog.h"
#include "client/scene/createrole/CreateroleScene.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/main/MainScene.h"
#include "client/scene/story/StoryScene.h"
#include "client/units/Alert.h"
#include "client/user/ClientUser.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/guide/GuideScreen.h"
#include "client/utils/guide/GuideTarget.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WidgetLookup.h"
#include "support/TempDir.h"
#include "tools/gameServer/CheckAnswer.h"
#include "tools/gameServer/Clans.h"
#include "tools/gameServer/GameServer.h"
#include "tools/gameServer/SaveFile.h"

#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The player's level an operator gives the role: past every hub building's gate.
constexpr int kRaisedLevel = 31;
constexpr int kGrantedGems = 1000;
constexpr int kTipBuyArenaAttempt = 25000;
constexpr const char* kClanName = "青云派";
constexpr const char* kClanNotice = "同心协力";
const std::string kWorld = "pnl_root/pnl_world/pnl_orgin/img_world/";

// The folder of the server's save, made before the server that writes there.
struct SaveFolder {
    test::TempDir saves;
};

class WholeClientFlowTest : private SaveFolder, public test::ProgramFlowTest {
protected:
    WholeClientFlowTest() : ProgramFlowTest(savedServer(saves)) {}

    static loopback::ServerOptions savedServer(const test::TempDir& folder) {
        loopback::ServerOptions options;
        options.savePath = folder.path() / "player.json";
        options.heartbeatInterval = loopback::GameServer::kDefaultHeartbeatInterval;
        return options;
    }

    loopback::GameServer& live() { return restarted ? *restarted : server; }

    // Steps the bed and the server that runs until the condition holds, at most `seconds`.
    bool until(const std::function<bool()>& condition, double seconds = 10) {
        for (double waited = 0; waited < seconds; waited += 0.05) {
            if (condition()) {
                return true;
            }
            bed.advance(0.05);
            live().pump(std::chrono::milliseconds(0));
        }
        return condition();
    }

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

    bool fingerShown() const { return bed.scene()->childByTag(kGuideFingerTag) != nullptr; }

    // Taps the shown story line away and waits for it to go.
    void readLine() {
        clsDialoguePage* line = dialogue();
        ASSERT_NE(line, nullptr);
        const std::weak_ptr<engine::Node> shown = line->shared_from_this();
        bed.advance(0.3);
        // A scene's cover may still be lifting.
        ASSERT_TRUE(until([&] {
            const engine::NodePtr node = shown.lock();
            if (node == nullptr || node->parent() == nullptr) {
                return true;
            }
            engine::tapPath(static_cast<clsDialoguePage*>(node.get()), {"pnl_root", "pnl_bg"});
            return false;
        }));
    }

    // Reads every line shown until the tutorial stage's finger shows.
    void readLinesUntilFinger() {
        for (int line = 0; line < 30; ++line) {
            ASSERT_TRUE(until([&] { return dialogue() != nullptr || fingerShown(); }, 60))
                << "the stage shows";
            if (fingerShown()) {
                return;
            }
            ASSERT_NO_FATAL_FAILURE(readLine());
        }
        FAIL() << "the finger never shows";
    }

    // The tutorial stage's target, tapped once its finger shows; the stage then ends.
    void tapTarget() {
        ASSERT_NO_FATAL_FAILURE(readLinesUntilFinger());
        const clsGuideStage* stage = GetGuideManager().getCurrentStage();
        engine::Node* target = stage->getTarget();
        ASSERT_NE(target, nullptr);
        bed.advance(0.3);
        ASSERT_TRUE(until([target] { return engine::tapNode(*target).reached; }));
        ASSERT_NO_FATAL_FAILURE(awaitTheEndOf(*stage));
    }

    void awaitTheEndOf(const clsGuideStage& stage) {
        const std::weak_ptr<const clsGuideStage> held = stage.shared_from_this();
        ASSERT_TRUE(until([&] { return held.expired() || GetGuideManager().getCurrentStage() != &stage; }))
            << "the stage ends";
    }

    // The stage's marked line-up position dragged onto the position `to`.
    void swapPositions(int to) {
        ASSERT_NO_FATAL_FAILURE(readLinesUntilFinger());
        const clsGuideStage* stage = GetGuideManager().getCurrentStage();
        engine::Node* from = stage->getTarget();
        ASSERT_NE(from, nullptr);
        engine::Node* onto = resolveGuideTarget(
            {kTagMainScene,
             {kTagHeroPage, "pnl_xinxi", kTagLineupPage,
              std::vector<std::string>{"pnl_zhenwei", "pnl_weizhi" + std::to_string(to)}}});
        ASSERT_NE(onto, nullptr);
        const engine::Vec2 start = centreOf(*from);
        const engine::Vec2 end = centreOf(*onto);
        engine::TouchDispatcher& touch = engine::director().touch();
        touch.touchBegan(start);
        for (int i = 1; i <= 8; ++i) {
            touch.touchMoved({start.x + (end.x - start.x) * i / 8, start.y + (end.y - start.y) * i / 8});
        }
        touch.touchEnded(end);
        ASSERT_NO_FATAL_FAILURE(awaitTheEndOf(*stage));
    }

    static engine::Vec2 centreOf(engine::Node& node) {
        const engine::Rect box = node.boundingBox();
        return node.parent()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }

    clsResultPage* resultPage() const { return dynamic_cast<clsResultPage*>(bed.find("kTagResultPage")); }

    // Plays the running battle to its whole result: the story lines tapped away, the
    // ultimates on automatic where the scene offers it.
    void playToTheResult() {
        auto* scene = dynamic_cast<clsBattlescene*>(bed.scene());
        ASSERT_NE(scene, nullptr) << "a battle runs";
        bool automatic = false;
        ASSERT_TRUE(until(
            [&] {
                if (clsDialoguePage* line = dialogue()) {
                    engine::tapPath(line, {"pnl_root", "pnl_bg"});
                } else if (!automatic && scene->btn_zidong != nullptr && scene->btn_zidong->isVisible()) {
                    automatic = engine::tapNode(*scene->btn_zidong).reached;
                }
                const clsResultPage* page = resultPage();
                return page != nullptr && page->bShowAllResult();
            },
            240))
            << "the battle ends in its result page";
    }

    // The prologue's lines tapped away, each partner's ultimate pressed where the pointing hand
    // shows it, until the scene gives the hub beneath back.
    void playThePrologue() {
        auto* prologue = running<clsBattlesceneProlog>();
        ASSERT_NE(prologue, nullptr);
        const std::weak_ptr<engine::Node> scene = prologue->shared_from_this();
        ASSERT_TRUE(until(
            [&] {
                if (scene.expired() || bed.scene() != prologue) {
                    return GetMainScene() != nullptr && bed.scene() == GetMainScene();
                }
                if (clsDialoguePage* line = dialogue()) {
                    engine::tapPath(line, {"pnl_root", "pnl_bg"});
                    return false;
                }
                for (const int cell : prologue->speakingCells()) {
                    const auto panel = prologue->panels.find(cell);
                    if (panel != prologue->panels.end() && panel->second != nullptr) {
                        engine::tapNode(*panel->second);
                        break;
                    }
                }
                return false;
            },
            240))
            << "the prologue ends on the hub";
    }

    // The server's run of the claim ended as the client's: its answer, which carries the
    // result, made the scene's record, and no refusal showed.
    void expectTheClaimHeld(Enum_Result expected) {
        auto* scene = dynamic_cast<clsBattlescene*>(bed.scene());
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(scene->resultInfo) << "the check's answer made the result";
        EXPECT_EQ(scene->resultInfo->result, static_cast<int>(expected));
        EXPECT_FALSE(tipShown(loopback::kCheckFailed) || tipShown(loopback::kCheckRefused));
    }

    // The result page's taps lead back to the hub.
    void leaveForTheHub() {
        ASSERT_TRUE(until(
            [this] {
                if (bed.scene() == GetMainScene()) {
                    return true;
                }
                if (clsResultPage* page = resultPage()) {
                    engine::tapPath(page, {"pnl_root"});
                    bed.advance(0.5);
                }
                return false;
            },
            30))
            << "back on the hub";
        bed.advance(1);
    }

    // The shown alert's confirm, tapped: its one button in the middle, or the left of two.
    void confirmTheAlert(ui::Button& (clsAlert::*button)() const = &clsAlert::middleButton) {
        const std::shared_ptr<clsAlert> alert = g_curAlert.lock();
        ASSERT_TRUE(alert);
        bed.advance(0.3);
        ASSERT_TRUE(engine::tapNode(((*alert).*button)()).reached);
        bed.advance(0.3);
    }

    // The first challenge button of the arena's list.
    engine::Node* challengeButton() const {
        auto* list = dynamic_cast<ui::ScrollView*>(bed.find("kTagRodeoActionPage/pnl_root/" +
                                                            std::to_string(kTagActivityPvPPage) +
                                                            "/pnl_root/pnl_caozuoqu/slv_player"));
        if (list == nullptr) {
            return nullptr;
        }
        for (const engine::NodePtr& row : list->innerContainer().children()) {
            engine::Node* button = ui::findPath(row.get(), "btn_tiaozhan");
            if (button != nullptr && button->isVisible()) {
                return button;
            }
        }
        return nullptr;
    }

    int checks() { return live().applied("battleCheck"); }

    // As an operator does between two runs of the server: stops it, raises the role in the
    // save file and grants gems, and starts it again on the same port from that file.
    void restartWithTheRoleRaised() {
        const std::filesystem::path file = *savedServer(saves).savePath;
        const int port = server.port();
        server.shutDown();
        std::optional<loopback::PlayerSave> save = loopback::loadSave(file);
        ASSERT_TRUE(save && save->playerinfo);
        for (HeroMsg& hero : save->heroes) {
            hero.set_level(kRaisedLevel);
        }
        save->playerinfo->set_gem(save->playerinfo->gem() + kGrantedGems);
        // The role skips the tutorial's later events, which a raised role would meet at once.
        save->playerinfo->set_guiderecordflags(test::kTutorialFinished);
        // A clan the role founded.
        loopback::foundClan(*save, kClanName, kClanNotice, save->playerinfo->playerid(),
                            static_cast<std::int64_t>(std::time(nullptr)));
        ASSERT_TRUE(loopback::writeSave(file, *save));
        loopback::ServerOptions options = savedServer(saves);
        options.port = port;
        save = loopback::loadSave(file);
        ASSERT_TRUE(save);
        options.save = std::move(*save);
        restarted = std::make_unique<loopback::GameServer>(std::move(options));
        ASSERT_TRUE(restarted->listening());
    }

    std::unique_ptr<loopback::GameServer> restarted;
};

int checkpointWins(const loopback::PlayerSave& save) {
    int wins = 0;
    for (const CheckpointRecordMsg& record : save.checkpointRecords) {
        wins += record.counts();
    }
    return wins;
}

TEST_F(WholeClientFlowTest, ANewRoleWalksTheTutorialAndTheHubsFeaturesThroughTheProgram) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(enterAsGuest());
    ASSERT_TRUE(until([this] { return running<clsCreaterolescene>() != nullptr; }));
    ASSERT_TRUE(startWithTheChosenRole());
    ASSERT_TRUE(until([this] { return running<clsStoryScene>() != nullptr; }));
    ASSERT_TRUE(until([this] { return running<clsBattlesceneProlog>() != nullptr; }, 30)) << "the prologue";
    ASSERT_NO_FATAL_FAILURE(playThePrologue());
    EXPECT_EQ(server.applied("completeProlog"), 1);

    // The tutorial: its story on the hub, then the campaign building, the first chapter, the
    // details and the challenge, whose battle asks for the ultimates.
    ASSERT_NO_FATAL_FAILURE(tapTarget());
    ASSERT_TRUE(until([] { return GetPageManager().getPage(kTagMapPage) != nullptr; }));
    for (int stage = 0; stage < 3; ++stage) {
        ASSERT_NO_FATAL_FAILURE(tapTarget());
    }
    ASSERT_TRUE(until([this] { return bed.scene()->tag() == kTagBattleScene; })) << "the first battle";
    ASSERT_NO_FATAL_FAILURE(tapTarget());
    ASSERT_NO_FATAL_FAILURE(tapTarget());
    ASSERT_NO_FATAL_FAILURE(playToTheResult());
    EXPECT_EQ(checks(), 1) << "the claim went to the server";
    ASSERT_NO_FATAL_FAILURE(expectTheClaimHeld(Enum_Result::Win));
    EXPECT_EQ(checkpointWins(server.save()), 1) << "the server's own run of the claim passed";

    // The level-up's go, a free common and a free gem recruit, the new partner in the line-up,
    // three guided swaps, home, and the first checkpoint again.
    ASSERT_TRUE(until(
        [this] {
            if (bed.scene()->childByTag(kTagLevelUpPage) != nullptr) {
                return true;
            }
            if (clsDialoguePage* line = dialogue()) {
                engine::tapPath(line, {"pnl_root", "pnl_bg"});
            } else if (resultPage() != nullptr) {
                engine::tapPath(resultPage(), {"pnl_root"});
            }
            return false;
        },
        60))
        << "the level-up page follows the win";
    const std::size_t heroesBefore = server.save().heroes.size();
    for (int stage = 1; stage <= 13; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_NO_FATAL_FAILURE(tapTarget());
    }
    for (const int to : {2, 4, 6}) {
        SCOPED_TRACE(to);
        ASSERT_NO_FATAL_FAILURE(swapPositions(to));
    }
    for (int stage = 19; stage <= 22; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_NO_FATAL_FAILURE(tapTarget());
    }
    EXPECT_EQ(server.save().heroes.size(), heroesBefore + 2) << "two partners recruited";
    ASSERT_TRUE(until([this] { return bed.scene()->tag() == kTagBattleScene; })) << "the second battle";
    ASSERT_TRUE(until([] { return GetGuideManager().getCurrentStage() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(playToTheResult());
    EXPECT_EQ(checks(), 2);
    ASSERT_NO_FATAL_FAILURE(expectTheClaimHeld(Enum_Result::Win));
    EXPECT_EQ(checkpointWins(server.save()), 2) << "the second claim passed";
    ASSERT_NO_FATAL_FAILURE(leaveForTheHub());

    // The server stops under the hub and comes back with the role raised; the client logs in
    // again.
    ASSERT_NO_FATAL_FAILURE(restartWithTheRoleRaised());
    ASSERT_TRUE(until([] { return g_curAlert.lock() != nullptr; }, 30))
        << "the client finds its session gone";
    EXPECT_TRUE(tipShown(kTipSetupError));
    ASSERT_NO_FATAL_FAILURE(confirmTheAlert());
    ASSERT_TRUE(until([this] { return running<clsLoginscene>() != nullptr; }));
    bed.advance(0.5);
    ASSERT_TRUE(enterAsGuest());
    ASSERT_TRUE(until([this] { return GetMainScene() != nullptr && bed.scene() == GetMainScene(); }, 10));
    ASSERT_EQ(g_User.getLevel(), kRaisedLevel);
    bed.advance(1);

    // A purchase in the mall: the shop building, a row's buy, the dialog's confirm.
    ASSERT_TRUE(tapLater(kWorld + "btn_zhenbaoge"));
    ASSERT_TRUE(until([] { return !g_mallList.empty() && g_mallList.front().widget->parent() != nullptr; }));
    bed.advance(1);
    const std::int64_t gems = g_User.gem.value_or(0);
    const MallRow& row = g_mallList.front();
    ASSERT_TRUE(engine::tapPath(row.widget.get(), {"btn_goumai"}).reached);
    ASSERT_TRUE(until([] { return g_curAlert.lock() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(confirmTheAlert(&clsAlert::leftButton));
    ASSERT_TRUE(until([&] { return live().applied("buyGoods") == 1 && g_User.gem.value_or(0) < gems; }))
        << "the goods bought";
    EXPECT_EQ(live().save().playerinfo->gem(), g_User.gem.value_or(-1)) << "the server took the price";
    ASSERT_TRUE(tapLater("kTagStoreActionPage/pnl_root/pnl_biaoqian/btn_zhuye"));
    ASSERT_TRUE(until([this] { return bed.find("kTagStoreActionPage") == nullptr; }));

    // An arena challenge from the competition building, fought by the server's rules and
    // played to its result.
    ASSERT_TRUE(tapLater(kWorld + "btn_penglaidao"));
    ASSERT_TRUE(until([this] { return challengeButton() != nullptr; })) << "the arena's list";
    bed.advance(1.5);
    ASSERT_TRUE(engine::tapNode(*challengeButton()).reached);
    // The new role has no free attempt yet (the day's reset gives them): it buys one.
    ASSERT_TRUE(until([] { return g_curAlert.lock() != nullptr; }));
    EXPECT_TRUE(tipShown(kTipBuyArenaAttempt));
    ASSERT_NO_FATAL_FAILURE(confirmTheAlert(&clsAlert::leftButton));
    ASSERT_TRUE(until([this] { return dynamic_cast<clsBattlescene*>(bed.scene()) != nullptr; }));
    EXPECT_EQ(live().applied("rankBattleRequest"), 1);
    ASSERT_NO_FATAL_FAILURE(playToTheResult());
    ASSERT_NO_FATAL_FAILURE(leaveForTheHub());
    ASSERT_TRUE(until([this] { return bed.find("kTagRodeoActionPage") != nullptr; }));
    ASSERT_TRUE(tapLater("kTagRodeoActionPage/pnl_root/pnl_biaoqian/btn_zhuye"));
    ASSERT_TRUE(until([this] { return bed.find("kTagRodeoActionPage") == nullptr; }));

    // An activity: the hall's treasure trial, its easy grade fought and its claim checked.
    ASSERT_TRUE(tapLater(kWorld + "btn_kunlunxianjing"));
    ASSERT_TRUE(until([this] { return bed.find("kTagActivityPage") != nullptr; }));
    // The tab row scrolls sideways: the trial's tab comes into view by a drag.
    const std::string tabs = "kTagActivityPage/pnl_root/slv_list/";
    bed.advance(1);
    ASSERT_TRUE(bed.drag(tabs + "btn_huodong06", {105, 1065}));
    bed.advance(1);
    ASSERT_TRUE(bed.tap(tabs + "btn_huodong10"));
    const std::string trial = "kTagActivityPage/pnl_root/pnl_content/" +
                              std::to_string(kTagActivityGainTreasureExpPage) + "/pnl_root/";
    ASSERT_TRUE(until([&] { return bed.isShown(trial + "btn_tiaozhan"); }));
    ASSERT_TRUE(tapLater(trial + "btn_tiaozhan"));
    ASSERT_TRUE(tapLater(trial + "pnl_nandu/img_ditu/btn_jiandan"));
    ASSERT_TRUE(until([this] { return dynamic_cast<clsBattlescene*>(bed.scene()) != nullptr; }));
    const std::int64_t goldBefore = live().save().playerinfo->gold();
    ASSERT_NO_FATAL_FAILURE(playToTheResult());
    EXPECT_EQ(live().applied("expBattleCheck"), 1) << "the claim went to the server";
    ASSERT_NO_FATAL_FAILURE(expectTheClaimHeld(Enum_Result::Win));
    EXPECT_GT(live().save().playerinfo->gold(), goldBefore) << "the trial's gold";
    ASSERT_NO_FATAL_FAILURE(leaveForTheHub());

    // The battle gave the hall back; its home button leads to the hub.
    ASSERT_TRUE(until([this] { return bed.find("kTagActivityPage") != nullptr; }));
    ASSERT_TRUE(tapLater("kTagActivityPage/pnl_root/pnl_biaoqian/btn_zhuye"));
    ASSERT_TRUE(until([this] { return bed.find("kTagActivityPage") == nullptr; }));

    // The clan building opens the clan home of the role's clan, whose home button leads back.
    ASSERT_TRUE(tapLater(kWorld + "btn_xianpai"));
    ASSERT_TRUE(until([] { return clsClanHomePage::running() != nullptr; })) << "the clan home";
    bed.advance(1);
    EXPECT_EQ(bed.text("kTagClanHomePage/pnl_root/pnl_ditu/pnl_biaoti/lbt_mingzi"), kClanName);
    EXPECT_EQ(g_User.factionID, live().save().clans.front().id());
    ASSERT_TRUE(tapLater("kTagClanHomePage/pnl_root/clanAction/pnl_root/img_ditu/btn_zhuye"));
    EXPECT_TRUE(until([] { return clsClanHomePage::running() == nullptr; })) << "back on the hub";
}

} // namespace
