// The skip overlay: shown while a stage guides, and after a bounded wait for a target that
// never appears; its button finishes the event.

#include "GuideFixture.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/guide/GuideScreen.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

namespace {

using test::GuideTest;
using test::hubPath;
using test::makeEvent;

const char* const kEndButton = "kTagMainScene/pnl_endguide/btn_end";

TEST_F(GuideTest, TheSkipButtonFinishesTheGuidedEvent) {
    play([] {
        std::vector<std::unique_ptr<clsGuideEvent>> events;
        events.push_back(makeEvent("tap", 2, {1, 0, 0},
                                   {{{GuideType::TOUCH_END}, hubPath({std::string("btn_challenge")})},
                                    {{GuideType::TOUCH_END}, hubPath({std::string("btn_other")})}}));
        return events;
    });
    ASSERT_TRUE(hub->endGuide().isVisible());
    ASSERT_TRUE(fingerShown());

    tapLater(kEndButton);
    clsGuideManager& guide = GetGuideManager();
    EXPECT_EQ(guide.getExcusingEvent(), nullptr);
    EXPECT_TRUE(guide.eventList()[0]->isCompleted());
    EXPECT_FALSE(hub->endGuide().isVisible());
    EXPECT_FALSE(fingerShown());
    EXPECT_FALSE(g_bGuiding);
    // No whitelist is left: the other button works, and the event's second stage never runs.
    tapLater("kTagMainScene/pnl_root/btn_other");
    EXPECT_EQ(hub->otherTaps, 1);
    EXPECT_FALSE(fingerShown());
    // The skip records the event again.
    EXPECT_EQ(records(), (std::vector<std::int64_t>{4, 4}));
    // With nothing executing a skip does nothing and sends nothing.
    guide.skipCurrentEvent();
    EXPECT_EQ(records().size(), 2U);
}

TEST_F(GuideTest, ATargetThatNeverAppearsShowsTheSkipOverlayAfterABoundedWait) {
    play([] {
        std::vector<std::unique_ptr<clsGuideEvent>> events;
        events.push_back(makeEvent("lost", 4, {1, 0, 0},
                                   {{{GuideType::NONE}, hubPath()},
                                    {{GuideType::TOUCH_END}, hubPath({std::string("btn_missing")})}}));
        return events;
    });
    clsGuideManager& guide = GetGuideManager();
    frames();
    ASSERT_NE(guide.getExcusingEvent(), nullptr);
    ASSERT_TRUE(guide.getCurrentStage()->isReady());
    // While it waits every control works and no overlay shows yet.
    bed.advance(clsGuideManager::kTargetWaitSeconds - 0.5);
    EXPECT_FALSE(hub->endGuide().isVisible());
    tapLater("kTagMainScene/pnl_root/btn_other");
    EXPECT_EQ(hub->otherTaps, 1);

    bed.advance(0.5);
    ASSERT_TRUE(hub->endGuide().isVisible());
    tapLater(kEndButton);
    EXPECT_EQ(guide.getExcusingEvent(), nullptr);
    EXPECT_TRUE(guide.eventList()[0]->isCompleted());
    EXPECT_FALSE(hub->endGuide().isVisible());
}

TEST_F(GuideTest, ATargetThatSkipsTheEventWhileItIsResolvedEndsTheStepThere) {
    constexpr int kHeroNotOnTheField = 41700;
    play([] {
        std::vector<std::unique_ptr<clsGuideEvent>> events;
        events.push_back(makeEvent(
            "ultimate", 1, {1, 0, 0},
            {{{GuideType::NONE}, hubPath()},
             {{GuideType::TOUCH_END},
              GuideTargetPath{kTagBattleScene, {GuideMethodStep{"getGuideTarget", kHeroNotOnTheField}}}}}));
        return events;
    });
    frames();
    auto battle = std::make_shared<test::GuideBattle>();
    engine::director().pushScene(battle);
    frames();
    EXPECT_EQ(GetGuideManager().getExcusingEvent(), nullptr);
    EXPECT_TRUE(GetGuideManager().eventList()[0]->isCompleted());
    EXPECT_EQ(battle->childByTag(kGuideFingerTag), nullptr);
    EXPECT_EQ(battle->pauses, 0);
    EXPECT_EQ(records(), (std::vector<std::int64_t>{2, 2}));
}

} // namespace
