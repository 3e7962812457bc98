// A three-event script played through with taps: a line of dialogue on the hub, a tap that
// starts a battle and an ultimate in it, and a lineup swap; each event recorded once.

#include "GuideFixture.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/packetHandler/TypedHandler.h"
#include "client/user/ClientUser.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/guide/GuideScreen.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

#include <battle.pb.h>

namespace {

using test::GuideTest;
using test::hubPath;
using test::makeEvent;

constexpr int kStoryLine = 200001;

std::vector<std::unique_ptr<clsGuideEvent>> threeEvents() {
    std::vector<std::unique_ptr<clsGuideEvent>> events;
    events.push_back(makeEvent("story", 0, {1, 0, 0}, {{{GuideType::NONE}, hubPath(), kStoryLine}}));
    events.push_back(
        makeEvent("first battle", 1, {1, 0, 0},
                  {{{GuideType::TOUCH_END, static_cast<int>(GuideMsgFlag::BATTLE), engine::Vec2{0, -35}},
                    hubPath({std::string("btn_challenge")})},
                   {{GuideType::NONE}, GuideTargetPath{kTagBattleScene, {}}},
                   {{GuideType::TOUCH_END, 0, engine::Vec2{20, -20}},
                    GuideTargetPath{kTagBattleScene,
                                    {GuideMethodStep{"getGuideTarget", test::GuideBattle::kLeadHero}}}}}));
    // Due once the battle event is finished.
    events.push_back(
        makeEvent("lineup", 3, {1, 2, 0},
                  {{{GuideType::LINEUP, static_cast<int>(GuideMsgFlag::LINEUP), GuideSwap{5, 2}},
                    hubPath({test::kLineupTag, std::vector<std::string>{"pnl_zhenwei", "pnl_weizhi5"}})}}));
    return events;
}

class GuideFlow : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        // The battle start answer, as the campaign handler gives it: the flag, then the battle.
        addTypedHandler<battleResponse>("battleResponse", [this](const battleResponse&) {
            GetGuideManager().onMsgRecieved(GuideMsgFlag::BATTLE);
            battle = std::make_shared<test::GuideBattle>();
            engine::director().pushScene(battle);
        });
    }
    void TearDown() override {
        handlerT.remove("battleResponse");
        GuideTest::TearDown();
    }

    std::shared_ptr<test::GuideBattle> battle;
};

TEST_F(GuideFlow, TheScriptPlaysThroughWithTapsAndEachEventIsRecordedOnce) {
    play(threeEvents);
    clsGuideManager& guide = GetGuideManager();
    ASSERT_NE(guide.getExcusingEvent(), nullptr);
    EXPECT_EQ(guide.getExcusingEvent()->name(), "story");
    EXPECT_EQ(guide.getActivatedEventList().size(), 2U); // the lineup waits for the battle

    // The story line: no finger, no whitelist; tapped away, the event ends.
    EXPECT_FALSE(fingerShown());
    ASSERT_TRUE(tapDialogue());
    frames();
    ASSERT_NE(guide.getExcusingEvent(), nullptr);
    EXPECT_EQ(guide.getExcusingEvent()->name(), "first battle");

    // The challenge: finger above the button, skip overlay, everything else refused.
    EXPECT_TRUE(g_bGuiding);
    EXPECT_TRUE(hub->endGuide().isVisible());
    ASSERT_TRUE(fingerShown());
    const engine::Node* button = bed.find("kTagMainScene/pnl_root/btn_challenge");
    const engine::Vec2 at = button->parent()->convertToWorldSpace(button->position());
    EXPECT_EQ(hub->childByTag(kGuideFingerTag)->position(), (engine::Vec2{at.x, at.y - 35}));
    bed.clearTips();
    tapLater("kTagMainScene/pnl_root/btn_other");
    EXPECT_EQ(hub->otherTaps, 0);
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips()[0].id, 1050);

    // The tap sends the battle request; the stage waits for the battle start answer.
    tapLater("kTagMainScene/pnl_root/btn_challenge");
    EXPECT_EQ(hub->challengeTaps, 1);
    EXPECT_TRUE(fingerShown());
    ASSERT_TRUE(deliver([&] { return battle != nullptr; }));
    frames();
    ASSERT_EQ(bed.scene(), battle.get());
    frames();

    // The ultimate: the field is paused while the finger points at the skill button.
    EXPECT_EQ(battle->pauses, 1);
    ASSERT_NE(battle->childByTag(kGuideFingerTag), nullptr);
    tapLater("kTagBattleScene/pnl_root/btn_skill");
    EXPECT_EQ(battle->skillTaps, 1);
    EXPECT_EQ(battle->pauses, 0);
    EXPECT_EQ(battle->childByTag(kGuideFingerTag), nullptr);
    EXPECT_FALSE(g_bGuiding);

    // Back on the hub the lineup event is due now and points at position 5.
    engine::director().popScene();
    frames();
    ASSERT_NE(guide.getExcusingEvent(), nullptr);
    EXPECT_EQ(guide.getExcusingEvent()->name(), "lineup");
    EXPECT_EQ(guide.getCurrentStageConditionType(), GuideType::LINEUP);
    EXPECT_TRUE(fingerShown());
    tapLater("kTagMainScene/102/pnl_root/pnl_zhenwei/pnl_weizhi5");
    frames();
    EXPECT_EQ(guide.getExcusingEvent(), nullptr);
    EXPECT_TRUE(guide.getActivatedEventList().empty());
    EXPECT_FALSE(fingerShown());
    EXPECT_FALSE(hub->endGuide().isVisible());

    // Between stages and after the script every widget works again.
    tapLater("kTagMainScene/pnl_root/btn_other");
    EXPECT_EQ(hub->otherTaps, 1);

    EXPECT_EQ(records(), (std::vector<std::int64_t>{1, 3, 11}));
    EXPECT_EQ(server.save().playerinfo->guiderecordflags(), 11);
}

TEST_F(GuideFlow, TheFirstEvaluationCompletesWhatTheServerReportsAsFinished) {
    g_User.guideRecordFlags = 1; // the story was told at an earlier login
    play(threeEvents);
    clsGuideManager& guide = GetGuideManager();
    EXPECT_TRUE(guide.eventList()[0]->isCompleted());
    ASSERT_NE(guide.getExcusingEvent(), nullptr);
    EXPECT_EQ(guide.getExcusingEvent()->name(), "first battle");
    // Later changes of the record do not reach the manager's own copy.
    g_User.guideRecordFlags = 0;
    guide.updateEventList();
    EXPECT_EQ(guide.guideRecordFlags(), 3);
    // The executing event goes on.
    ASSERT_NE(guide.getExcusingEvent(), nullptr);
    EXPECT_EQ(guide.getExcusingEvent()->name(), "first battle");
    EXPECT_EQ(records(), (std::vector<std::int64_t>{3}));
}

TEST_F(GuideFlow, ALineupStageAllowsOnlyItsOwnSwap) {
    play(threeEvents);
    clsGuideManager& guide = GetGuideManager();
    const auto lineup = [](int from, int to) {
        return GuideCondition{GuideType::LINEUP, 0, GuideSwap{from, to}};
    };
    // No lineup stage runs yet: every swap is allowed.
    EXPECT_TRUE(guide.checkGuideCondition(lineup(2, 5)));
    guide.skipCurrentEvent();
    frames();
    guide.skipCurrentEvent();
    frames();
    ASSERT_EQ(guide.getCurrentStageConditionType(), GuideType::LINEUP);
    EXPECT_TRUE(guide.checkGuideCondition(lineup(5, 2)));
    EXPECT_FALSE(guide.checkGuideCondition(lineup(2, 5)));
    EXPECT_FALSE(guide.checkGuideCondition(lineup(5, 3)));
}

} // namespace
