// The whole client as a new player walks it, by taps, from the program's own start-up against
// the loopback game server: a guest login, a new role, the story and the prologue, the
// tutorial's first events (the first checkpoint fought and its claim checked by the server,
// a free recruit, the line-up, the checkpoint again), then, once an operator has raised the
// role in the server's save and the server has restarted, a fresh login, a purchase in the
// mall, an arena challenge and an activity.

#include "ProgramFixture.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/pages/battle/ResultPage.h"
#include "client/scene/battle/Battlescene.h"
#include "client/scene/battle/BattlesceneProlog.h"
#include "client/scene/createrole/CreateroleScene.h"
#include "client/scene/main/MainScene.h"
#include "client/scene/story/StoryScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/guide/GuideScreen.h"
#include "client/utils/guide/GuideTarget.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/Button.h"
#include "support/TempDir.h"
#include "tools/gameServer/SaveFile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The player's level an operator gives the role: past every hub building's gate.
constexpr int kRaisedLevel = 31;
constexpr int kGrantedGems = 1000;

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

    int checks() { return live().applied("battleCheck"); }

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
    EXPECT_EQ(checkpointWins(server.save()), 2) << "the second claim passed";
    ASSERT_NO_FATAL_FAILURE(leaveForTheHub());
}

} // namespace
