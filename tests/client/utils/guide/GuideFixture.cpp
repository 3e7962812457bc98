/*
 * Supplies the scenes, script builders and test base that the tutorial tests share. SetUp logs a
 * synthetic player in to the loopback server and runs the hub; play() then installs a script and
 * starts the guide manager on it. Taps go through the real touch path into the scenes' button
 * handlers, which count them, send requests or call back into the manager. The manager's finish
 * records travel to the loopback server, where records() reads them back. User data, received
 * flags, script and manager are global, so TearDown clears them between tests.
 */
#include "GuideFixture.h"

#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/pages/BasePage.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/user/ClientUser.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/guide/GuideScreen.h"
#include "client/utils/guide/dialogue/GuideDialogue.h"
#include "common/logic/config/RegisterPb.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "support/loopback/LoopbackClient.h"

#include <battle.pb.h>
#include <heartbeat.pb.h>
#include <login.pb.h>

namespace test {

namespace {

constexpr int kLeadType = 50000;
// Given to the dialogue page at tap time so that a tap path can name it; the literal path in
// tapDialogue() starts with the same number.
constexpr int kDialogueTag = 777;

// The lineup tab stand-in: position 5 asks the tutorial before it swaps with position 2.
class LineupPage : public clsBasePage {
public:
    LineupPage() : clsBasePage("res/UI/test_guide_lineup.json") {
        setTag(kLineupTag);
        if (auto* five = getwidget(ui_.get(), {"pnl_zhenwei", "pnl_weizhi5"})) {
            addTouchEndEvent(*static_cast<ui::Widget*>(five), [](ui::Widget&) {
                // With no lineup stage running the check allows every swap, so this tap then
                // raises the flag too.
                if (GetGuideManager().checkGuideCondition({GuideType::LINEUP, 0, GuideSwap{5, 2}})) {
                    GetGuideManager().onMsgRecieved(GuideMsgFlag::LINEUP);
                }
            });
        }
    }
};

} // namespace

GuideHub::GuideHub() {
    setTag(kTagMainScene);
    ui_ = createwidget(kHubLayout);
    addChild(ui_);
    addChild(std::make_shared<LineupPage>(), 1);
    endGuide_ = createwidget("res/UI/test_guide_endguide.json");
    endGuide_->setVisible(false);
    addChild(endGuide_, 50);
    auto* end = getwidget<ui::Button>(endGuide_.get(), "btn_end");
    setGreen(*end);
    addTouchEndEvent(*end, [](ui::Widget&) { GetGuideManager().skipCurrentEvent(); });
    addTouchEndEvent(*getwidget<ui::Button>(ui_.get(), "btn_other"), [this](ui::Widget&) { ++otherTaps; });
    addTouchEndEvent(*getwidget<ui::Button>(ui_.get(), "btn_challenge"), [this](ui::Widget&) {
        // The tap only counts and sends; a battle scene appears only if the test handles the
        // server's answer.
        ++challengeTaps;
        battleRequest request;
        request.set_checkpoint(10101);
        sendMsg("battleRequest", request);
    });
}

GuideBattle::GuideBattle() {
    setTag(kTagBattleScene);
    ui_ = createwidget("res/UI/test_guide_battle.json");
    addChild(ui_);
    addTouchEndEvent(*getwidget<ui::Button>(ui_.get(), "btn_skill"), [this](ui::Widget&) { ++skillTaps; });
}

engine::Node* GuideBattle::getGuideTarget(int heroId) {
    // The skip runs while the manager is still resolving this target, so the event is already
    // finished when null comes back. For example, hero 41700 skips, while hero 0 yields the skill
    // button.
    if (heroId != kLeadHero) {
        GetGuideManager().skipCurrentEvent();
        return nullptr;
    }
    return getwidget(ui_.get(), "btn_skill");
}

std::unique_ptr<clsGuideEvent> makeEvent(const char* name, int bit, GuideActivateCondition activate,
                                         std::initializer_list<ScriptStage> stages) {
    // Each event owns one bit of the record: bits 0, 1 and 3 are 1, 2 and 8, so finishing them in
    // turn records 1, 3 and 11.
    auto event = std::make_unique<clsGuideEvent>(name, GuideFlags{1} << bit, activate);
    for (const ScriptStage& stage : stages) {
        event->enqueueGuideStage(clsGuideStage::create(stage.condition, stage.path, stage.dialogue));
    }
    return event;
}

GuideTargetPath hubPath(std::vector<GuidePathStep> steps) {
    return {kTagMainScene, std::move(steps)};
}

loopback::ServerOptions GuideTest::withPlayer() {
    loopback::ServerOptions options;
    options.save.playerinfo.emplace();
    return options;
}

void GuideTest::SetUp() {
    ASSERT_TRUE(registerPb(filePbLoader(IC_RESOURCE_ROOT)));
    bed.loadGameData();
    bed.writeImage("res/UI/test_button.png", 120, 60);
    resetUser();
    g_User.heros[1] = {1, kLeadType, 1, 0, 1};
    // The team points into g_User.heros, so the hero has to be stored first and stay there as long
    // as the team is used.
    g_User.team = std::map<int, const OwnedHero*>{{1, &g_User.heros[1]}};
    g_guideReceivedFlags = 0;
    registerGuideDialogue();
    ASSERT_TRUE(connectToLoopback(server));
    ASSERT_TRUE(loginToLoopback(server));
    hub = std::make_shared<GuideHub>();
    bed.run(hub);
}

void GuideTest::TearDown() {
    DestroyGuideManager();
    setGuideScript({});
    setGuideDialoguePresenter({});
    g_guideReceivedFlags = 0;
    net.reset();
    resetUser();
}

void GuideTest::play(std::function<std::vector<std::unique_ptr<clsGuideEvent>>()> script) {
    // The script goes in before the manager starts, so that its first evaluation already sees
    // these events.
    setGuideScript(std::move(script));
    GetGuideManager().start();
    GetGuideManager().updateEventList();
    frames();
}

void GuideTest::frames(int count) {
    bed.advance(count * ClientBed::kFrameSeconds);
}

void GuideTest::tapLater(std::string_view path) {
    // Waiting out the debounce keeps this tap from being dropped as a repeat of the one before.
    bed.advance(kTouchDebounceSeconds + ClientBed::kFrameSeconds);
    EXPECT_TRUE(bed.tap(path)) << path;
    frames();
}

bool GuideTest::tapDialogue() {
    for (const engine::NodePtr& child : bed.scene()->children()) {
        // The page is found by its type among the scene's direct children, and only the first
        // match is tapped.
        if (dynamic_cast<clsDialoguePage*>(child.get()) != nullptr) {
            child->setTag(kDialogueTag);
            bed.advance(kTouchDebounceSeconds + ClientBed::kFrameSeconds);
            const bool tapped = bed.tap("777/pnl_root/pnl_bg");
            // Gives the page time to react before the caller looks at the scene; the result tells
            // only whether the tap landed.
            bed.advance(0.1);
            return tapped;
        }
    }
    return false;
}

std::vector<std::int64_t> GuideTest::records() {
    // A heartbeat sent last arrives after every record sent before it.
    sendMsg("heartbeat", heartbeat());
    const std::size_t before = server.frames().size();
    EXPECT_TRUE(deliverUntil(server, [&] {
        // Records still on their way can raise the count by themselves, so the newest frame must
        // also be the heartbeat.
        return server.frames().size() > before && server.frames().back().name == "heartbeat";
    }));
    // Built from every frame since the server started, so a second call returns the earlier
    // records again.
    std::vector<std::int64_t> flags;
    for (const host::Frame& frame : server.frames()) {
        if (frame.name == "guideRecordRequest") {
            guideRecordRequest record;
            record.ParseFromString(frame.body);
            EXPECT_EQ(record.guidestageindex(), 0);
            flags.push_back(record.guiderecordflags());
        }
    }
    return flags;
}

bool GuideTest::deliver(const std::function<bool()>& condition) {
    return deliverUntil(server, condition);
}

bool GuideTest::fingerShown() const {
    // Looks at the current scene only: once a battle is pushed, a finger on the hub no longer
    // counts.
    return bed.scene()->childByTag(kGuideFingerTag) != nullptr;
}

} // namespace test
