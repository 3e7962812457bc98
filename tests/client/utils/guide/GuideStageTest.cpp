// A tap stage on the hub: the flag it waits for, the finger that follows its target and the
// hint towards a target outside the window.

#include "GuideFixture.h"
#include "client/pages/BasePage.h"
#include "client/utils/Resolution.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/guide/GuideScreen.h"
#include "platform/engine/Armature.h"

namespace {

using test::GuideTest;
using test::hubPath;
using test::makeEvent;

const char* const kChallenge = "kTagMainScene/pnl_root/btn_challenge";

// One event: a tap on a hub button, waiting for the battle start answer when asked to.
std::function<std::vector<std::unique_ptr<clsGuideEvent>>()> tapStage(const char* button, int flag) {
    return [button, flag] {
        std::vector<std::unique_ptr<clsGuideEvent>> events;
        events.push_back(
            makeEvent("tap", 1, {1, 0, 0}, {{{GuideType::TOUCH_END, flag}, hubPath({std::string(button)})}}));
        return events;
    };
}

TEST_F(GuideTest, ABattleFlagLeftFromBeforeTheStageDoesNotCompleteIt) {
    // A battle answer that came while no stage waited for it.
    g_guideReceivedFlags = static_cast<int>(GuideMsgFlag::BATTLE);
    play(tapStage("btn_challenge", static_cast<int>(GuideMsgFlag::BATTLE)));
    clsGuideManager& guide = GetGuideManager();
    ASSERT_NE(guide.getCurrentStage(), nullptr);

    tapLater(kChallenge); // the request goes out; its answer is not delivered yet
    frames();
    ASSERT_NE(guide.getCurrentStage(), nullptr);
    EXPECT_FALSE(guide.getCurrentStage()->checkGuideStageCompleted());
    EXPECT_TRUE(fingerShown());

    // A second tap on the target does not repeat its action while the stage waits.
    tapLater(kChallenge);
    EXPECT_EQ(hub->challengeTaps, 1);

    guide.onMsgRecieved(GuideMsgFlag::BATTLE);
    frames();
    EXPECT_EQ(guide.getExcusingEvent(), nullptr);
    EXPECT_FALSE(fingerShown());
    EXPECT_EQ(g_guideReceivedFlags, 0);
}

// A page reached by its tag (a one-panel layout, the story's), bound as a whole with the shared
// touch helpers.
class TappablePage : public clsBasePage {
public:
    static constexpr int kTag = 7001;
    TappablePage() : clsBasePage("res/UI/ui_gushichangjing.json") {
        setTag(kTag);
        addTouchEndEvent(*ui_, [this](ui::Widget&) { ++taps; });
    }
    int taps = 0;
};

TEST_F(GuideTest, ATapStageOnAPageWaitsForATapOnThePageItself) {
    auto page = std::make_shared<TappablePage>();
    hub->addChild(page, 1, TappablePage::kTag);
    ASSERT_TRUE(page->uiRoot().isTouchEnabled()) << "the layout of the page loads";
    play([] {
        std::vector<std::unique_ptr<clsGuideEvent>> events;
        events.push_back(
            makeEvent("page", 1, {1, 0, 0}, {{{GuideType::TOUCH_END}, hubPath({TappablePage::kTag})}}));
        return events;
    });
    clsGuideManager& guide = GetGuideManager();
    ASSERT_NE(guide.getExcusingEvent(), nullptr) << "the page takes touches, so the stage shows";
    EXPECT_TRUE(fingerShown());

    tapLater("kTagMainScene/" + std::to_string(TappablePage::kTag) + "/pnl_root");
    frames();
    EXPECT_EQ(page->taps, 1) << "the page's root is on the whitelist";
    EXPECT_EQ(guide.getExcusingEvent(), nullptr);
    EXPECT_FALSE(fingerShown());
}

TEST_F(GuideTest, TheFlagMaskOutlivesTheManager) {
    GetGuideManager().onMsgRecieved(GuideMsgFlag::LINEUP);
    DestroyGuideManager();
    EXPECT_EQ(g_guideReceivedFlags, static_cast<int>(GuideMsgFlag::LINEUP));
}

TEST_F(GuideTest, AHintPointsTowardsATargetOutsideTheWindowAndTheFingerFollows) {
    play(tapStage("btn_far", 0));
    engine::Node* far = bed.find("kTagMainScene/pnl_root/btn_far");
    ASSERT_NE(far, nullptr);
    const double w = g_windowsSize.width;
    const double h = g_windowsSize.height;
    struct Case {
        const char* where;
        engine::Vec2 position;
        const char* animation;
    };
    const Case cases[] = {
        {"left", {-100, 500}, "1"},
        {"below", {320, -100}, "4"},
        {"above", {320, h + 100}, "3"},
        {"right", {w + 100, 500}, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        far->setPosition(c.position);
        frames();
        const auto* hint = dynamic_cast<engine::Armature*>(hub->childByTag(kGuideHintTag));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->currentMovement(), c.animation);
        EXPECT_EQ(hint->position(), (engine::Vec2{w / 2, h / 2}));
        EXPECT_EQ(hub->childByTag(kGuideFingerTag)->position(), c.position);
        // Back inside: the hint goes.
        far->setPosition({320, 900});
        frames();
        EXPECT_EQ(hub->childByTag(kGuideHintTag), nullptr);
        EXPECT_EQ(hub->childByTag(kGuideFingerTag)->position(), (engine::Vec2{320, 900}));
    }
}

TEST_F(GuideTest, ADisabledTargetHoldsTheEventBeforeItStarts) {
    auto* button = static_cast<ui::Widget*>(bed.find(kChallenge));
    button->setEnabled(false);
    play(tapStage("btn_challenge", 0));
    EXPECT_EQ(GetGuideManager().getExcusingEvent(), nullptr);
    EXPECT_FALSE(g_bGuiding);
    EXPECT_TRUE(records().empty());
    button->setEnabled(true);
    frames();
    EXPECT_NE(GetGuideManager().getExcusingEvent(), nullptr);
    EXPECT_TRUE(fingerShown());
}

} // namespace
