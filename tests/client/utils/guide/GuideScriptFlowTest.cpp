// The shipped script on the real hub, its pages and the battle scene, against the
// loopback game server: the opening story and the first battle up to its start, played by taps
// through the shared touch helpers as a player would.

#include "client/ReturnToLogin.h"
#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/packetHandler/battleHandler/BattleHandler.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/login/StoredServer.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/user/UserHandlers.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/guide/GuideTarget.h"
#include "client/utils/guide/dialogue/GuideDialogue.h"
#include "client/utils/guide/script/GuideScriptInstall.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Tags.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/TestTouch.h"
#include "support/client/ClientBed.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/PlayerRecord.h"

#include <gtest/gtest.h>
#include <sstream>

#include <login.pb.h>

namespace test {
namespace {

constexpr int kDialogueTag = 777;
constexpr const char* kDialogueBackground = "777/pnl_root/pnl_bg";

// A role just made, its opening story seen: the lead hero and two partners at level 1.
loopback::ServerOptions newPlayer() {
    loopback::ServerOptions options;
    options.save = loopback::newRole("青云试剑", 1);
    options.save.prolog = false;
    return options;
}

class GuideScriptFlowTest : public ClientTest {
protected:
    void SetUp() override {
        bed.startProgram();
        resetUser();
        DestroyGuideManager();
        g_guideReceivedFlags = 0;
        ASSERT_TRUE(connectToLoopback(server));
        ASSERT_TRUE(loginToLoopback(server));
        ASSERT_TRUE(deliverUntil(server, [] { return g_User.team.has_value(); }));
        hub = clsMainScene::create();
        bed.run(hub);
    }

    // The registrations (the handlers, the script) are the process's and stay for the next test.
    void TearDown() override {
        DestroyGuideManager();
        g_eventResponse.clear();
        net.reset();
        resetUser();
    }

    // Steps frames (delivering what the server sends) until the condition holds.
    bool until(const std::function<bool()>& condition, double seconds = 10) {
        for (double t = 0; t < seconds; t += 0.05) {
            server.pump(std::chrono::milliseconds(0));
            // The way back to login drops the connection; a new login makes one.
            for (int packet = 0; packet < 20 && net; ++packet) {
                net->processPacket();
            }
            bed.advance(0.05);
            if (condition()) {
                return true;
            }
        }
        return false;
    }

    clsDialoguePage* dialogue() const {
        for (const engine::NodePtr& child : bed.scene()->children()) {
            if (auto* page = dynamic_cast<clsDialoguePage*>(child.get())) {
                return page;
            }
        }
        return nullptr;
    }

    // Waits for the stage's line and taps it away.
    void readLine() {
        ASSERT_TRUE(until([this] { return dialogue() != nullptr; })) << "a dialogue line shows";
        clsDialoguePage* line = dialogue();
        ASSERT_NE(line, nullptr);
        line->setTag(kDialogueTag);
        bed.advance(kTouchDebounceSeconds + 0.05);
        // A scene's cover may still be lifting.
        ASSERT_TRUE(until([this] { return bed.tap(kDialogueBackground); })) << stageState();
        const std::weak_ptr<engine::Node> shown = line->shared_from_this();
        ASSERT_TRUE(until([&] {
            const engine::NodePtr node = shown.lock();
            return node == nullptr || node->parent() == nullptr;
        }));
    }

    // What the executing stage is doing, for a failure's message.
    static std::string stageState() {
        const clsGuideStage* stage = GetGuideManager().getCurrentStage();
        if (stage == nullptr) {
            return " (no stage executes)";
        }
        std::ostringstream out;
        out << " (stage in " << stage->getState() << ", dialogue " << stage->dialogueID() << ", target "
            << (stage->getTarget() != nullptr ? "found" : "not found") << ")";
        return out.str();
    }

    bool fingerShown() const { return bed.scene()->childByTag(9871) != nullptr; }

    // Reads every line shown (the battle's own story lines too) until the stage's finger shows,
    // then taps the stage's target.
    void tapTarget() {
        ASSERT_NO_FATAL_FAILURE(readLinesUntilFinger());
        engine::Node* target = GetGuideManager().getCurrentStage()->getTarget();
        ASSERT_NE(target, nullptr);
        bed.advance(kTouchDebounceSeconds + 0.05);
        ASSERT_TRUE(until([target] { return engine::tapNode(*target).reached; })) << stageState();
    }

    void readLinesUntilFinger() {
        for (int line = 0; line < 20; ++line) {
            ASSERT_TRUE(until([&] { return dialogue() != nullptr || fingerShown(); }))
                << "the stage shows" << stageState();
            if (fingerShown()) {
                return;
            }
            ASSERT_NO_FATAL_FAILURE(readLine());
        }
        FAIL() << "the finger never shows";
    }

    // Waits for the stage's press marker on a line-up position and drags that position onto
    // the other one.
    void swapPositions(int to) {
        ASSERT_NO_FATAL_FAILURE(readLinesUntilFinger());
        engine::Node* from = GetGuideManager().getCurrentStage()->getTarget();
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
    }

    static engine::Vec2 centreOf(engine::Node& node) {
        const engine::Rect box = node.boundingBox();
        return node.parent()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }

    // Taps the result page until the level-up page shows.
    void leaveResultForLevelUp() {
        // The battle's closing story lines come first.
        for (int line = 0; line < 20 && bed.scene()->childByTag(kTagResultPage) == nullptr; ++line) {
            ASSERT_TRUE(until(
                [this] {
                    return dialogue() != nullptr || bed.scene()->childByTag(kTagResultPage) != nullptr;
                },
                60))
                << "the battle ends with its result";
            if (dialogue() != nullptr) {
                ASSERT_NO_FATAL_FAILURE(readLine());
            }
        }
        ASSERT_TRUE(until(
            [this] {
                if (bed.scene()->childByTag(kTagLevelUpPage) != nullptr) {
                    return true;
                }
                if (auto* result = bed.scene()->childByTag(kTagResultPage)) {
                    if (auto* root = guideTouchTarget(result)) {
                        engine::tapNode(*root);
                    }
                }
                return false;
            },
            20))
            << "the level-up page follows";
    }

    loopback::GameServer server{newPlayer()};
    std::shared_ptr<clsMainScene> hub;
};

TEST_F(GuideScriptFlowTest, TheStoryTheFirstBattleAndRecruitingPlayByTaps) {
    // Event 1: eleven lines on the hub.
    for (int line = 0; line < 11; ++line) {
        SCOPED_TRACE(line);
        ASSERT_NO_FATAL_FAILURE(readLine());
    }
    // Event 2: its line on the hub, the campaign building, the first chapter, the details and
    // the challenge, which starts the battle.
    ASSERT_NO_FATAL_FAILURE(readLine());
    ASSERT_NO_FATAL_FAILURE(tapTarget());
    ASSERT_TRUE(until([] { return GetPageManager().getPage(kTagMapPage) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(tapTarget());
    ASSERT_TRUE(until([] { return GetPageManager().getPage(kTagLevelPage) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(tapTarget());
    ASSERT_NO_FATAL_FAILURE(tapTarget());
    const bool started = until([this] { return bed.scene()->tag() == kTagBattleScene; });
    ASSERT_TRUE(started) << "the battle starts";
    // The lead hero's ultimate, then the partner's.
    ASSERT_NO_FATAL_FAILURE(tapTarget());
    ASSERT_NO_FATAL_FAILURE(tapTarget());
    ASSERT_NO_FATAL_FAILURE(leaveResultForLevelUp());

    // Event 3: the level-up page's go, the recruiting building, a free common recruit, a free
    // gem recruit, the new partner's card, the line-up with a pick into position 5 and three
    // guided swaps, home, and the first chapter's challenge again.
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
    ASSERT_TRUE(until([this] { return bed.scene()->tag() == kTagBattleScene; })) << "the battle starts";
    ASSERT_TRUE(until([] { return GetGuideManager().getCurrentStage() == nullptr; }));

    // Every event was recorded as finished when it began.
    std::vector<std::int64_t> records;
    for (const host::Frame& frame : server.frames()) {
        if (frame.name == "guideRecordRequest") {
            guideRecordRequest record;
            ASSERT_TRUE(record.ParseFromString(frame.body));
            records.push_back(record.guiderecordflags());
        }
    }
    EXPECT_EQ(records, (std::vector<std::int64_t>{1, 3, 11}));
}

// The way back to login while a stage waits for its touch: the login scene ends the tutorial
// (its touch filter with it) and the music, and enter game logs in.
TEST_F(GuideScriptFlowTest, TheLoginSceneEndsATutorialStageAndItsTouchFilter) {
    for (int line = 0; line < 12; ++line) {
        ASSERT_NO_FATAL_FAILURE(readLine());
    }
    ASSERT_NO_FATAL_FAILURE(readLinesUntilFinger());
    ASSERT_TRUE(g_bGuiding) << "the stage guides the campaign building";
    auto recording = std::make_unique<audio::RecordingAudioBackend>();
    audio::RecordingAudioBackend& sound = *recording;
    audio::audioEngine().setBackend(std::move(recording));
    audio::audioEngine().playMusic("res/Sound_Mp3/BGM_Main.mp3");
    sound.clear();

    storeServer(ServerInfo{"127.0.0.1", std::to_string(server.port()), 7, "本地", 2, 1, std::nullopt});
    isShowNoticePage = false; // the run's later visit: no notice board over the scene
    returnToLogin();
    ASSERT_TRUE(until([this] { return dynamic_cast<clsLoginscene*>(bed.scene()) != nullptr; }));
    EXPECT_EQ(GetGuideManager().getCurrentStage(), nullptr);
    EXPECT_FALSE(g_bGuiding);
    ASSERT_GE(sound.calls().size(), 2U);
    EXPECT_EQ(sound.calls()[0], "stopMusic release") << "a new engine, before the login music";
    EXPECT_EQ(sound.calls()[1], "stopAllEffects");

    bed.clearTips();
    bed.advance(kTouchDebounceSeconds + 0.05);
    const int logins = server.applied("loginRequest");
    ASSERT_TRUE(until([this] { return bed.tap("pnl_root/pnl_fuwuqi/btn_fastlogin"); }));
    EXPECT_TRUE(until([&] { return server.applied("loginRequest") > logins; }));
    for (const ShownTip& tip : bed.tips()) {
        EXPECT_NE(tip.id, 1050) << "the tutorial's filter is gone";
    }
    audio::audioEngine().setBackend(nullptr);
}

} // namespace
} // namespace test
