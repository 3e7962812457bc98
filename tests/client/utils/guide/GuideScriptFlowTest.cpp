// The shipped script on the real hub, its stand-in screens and the battle scene, against the
// loopback game server: the opening story and the first battle up to its start, played by taps
// through the shared touch helpers as a player would.

#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/packetHandler/battleHandler/BattleHandler.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/pages/standIn/StandInScreens.h"
#include "client/scene/main/MainScene.h"
#include "client/scene/main/StandInPages.h"
#include "client/user/ClientUser.h"
#include "client/user/UserHandlers.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/guide/GuideTarget.h"
#include "client/utils/guide/dialogue/GuideDialogue.h"
#include "client/utils/guide/script/GuideScriptInstall.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/RegisterPb.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/TestTouch.h"
#include "support/client/ClientBed.h"
#include "support/loopback/LoopbackClient.h"

#include <gtest/gtest.h>

#include <login.pb.h>

namespace test {
namespace {

constexpr int kDialogueTag = 777;
constexpr const char* kDialogueBackground = "777/pnl_root/pnl_bg";

class GuideScriptFlowTest : public ClientTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(registerPb(filePbLoader(IC_RESOURCE_ROOT)));
        bed.loadGameData();
        resetUser();
        static const bool once = [] {
            registerBattleModule();
            return true;
        }();
        EXPECT_TRUE(once);
        registerUserHandlers();
        registerGuideDialogue();
        registerHubStandInPages();
        registerStandInPages();
        registerGuideScript();
        DestroyGuideManager();
        g_guideReceivedFlags = 0;
        ASSERT_TRUE(connectToLoopback(server));
        ASSERT_TRUE(loginToLoopback(server));
        ASSERT_TRUE(deliverUntil(server, [] { return g_User.team.has_value(); }));
        hub = clsMainScene::create();
        bed.run(hub);
    }

    void TearDown() override {
        DestroyGuideManager();
        setGuideScript({});
        g_eventResponse.clear();
        net.reset();
        handlerT.remove("asynInfo");
        resetUser();
    }

    // Steps frames (delivering what the server sends) until the condition holds.
    bool until(const std::function<bool()>& condition, double seconds = 10) {
        for (double t = 0; t < seconds; t += 0.05) {
            server.pump(std::chrono::milliseconds(0));
            for (int packet = 0; packet < 20; ++packet) {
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
        ASSERT_TRUE(bed.tap(kDialogueBackground));
        const std::weak_ptr<engine::Node> shown = line->shared_from_this();
        ASSERT_TRUE(until([&] {
            const engine::NodePtr node = shown.lock();
            return node == nullptr || node->parent() == nullptr;
        }));
    }

    bool fingerShown() const { return bed.scene()->childByTag(9871) != nullptr; }

    // Reads the stage's line when it has one, waits for the finger and taps the stage's target.
    void tapTarget() {
        clsGuideManager& guide = GetGuideManager();
        ASSERT_TRUE(until([&] { return dialogue() != nullptr || fingerShown(); })) << "the stage shows";
        if (!fingerShown()) {
            ASSERT_NO_FATAL_FAILURE(readLine());
        }
        ASSERT_TRUE(until([&] { return fingerShown(); })) << "the finger shows";
        engine::Node* target = guide.getCurrentStage()->getTarget();
        ASSERT_NE(target, nullptr);
        bed.advance(kTouchDebounceSeconds + 0.05);
        ASSERT_TRUE(engine::tapNode(*target).reached);
    }

    loopback::GameServer server{sampleServerOptions()};
    std::shared_ptr<clsMainScene> hub;
};

TEST_F(GuideScriptFlowTest, TheOpeningStoryAndTheWayIntoTheFirstBattlePlayByTaps) {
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
    // Both events were recorded as finished when they began.
    std::vector<std::int64_t> records;
    for (const host::Frame& frame : server.frames()) {
        if (frame.name == "guideRecordRequest") {
            guideRecordRequest record;
            ASSERT_TRUE(record.ParseFromString(frame.body));
            records.push_back(record.guiderecordflags());
        }
    }
    EXPECT_EQ(records, (std::vector<std::int64_t>{1, 3}));
}

} // namespace
} // namespace test
