// Entering the hub: the page queues run before the red-dot rules and the panel's redraw, the
// hub's music plays on every enter unless an open tower or world-boss page plays its own.

#include "HubFixture.h"
#include "client/pages/PageManager.h"
#include "client/scene/main/HubHooks.h"
#include "client/utils/Sound.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using test::HubTest;
using ::testing::ElementsAre;

// A hub that notes what the red-dot rules and the redraw found open.
class ProbeHub : public clsMainScene {
public:
    // Goes through the inherited make helper, as a ProbeHub rather than a plain clsMainScene, so
    // the overrides below are in place when the hub is entered.
    static std::shared_ptr<ProbeHub> create() { return make<ProbeHub>(); }

    // Records the call without running the real rule, so the log shows only when the rule was
    // reached and which pages were open at that moment. The update override also calls the base,
    // so the panel is still redrawn.
    void remindButton() override { events.push_back("remindButton " + openPages()); }
    void remindCompound() override { events.push_back("remindCompound " + openPages()); }
    void update() override {
        events.push_back("update " + openPages());
        clsMainScene::update();
    }

    std::vector<std::string> events;

private:
    // Looks up just these two tags, in this fixed order, so the expected strings do not depend on
    // the order in which pages were opened. With neither page open the result is empty and an
    // event reads "update " with its trailing space.
    static std::string openPages() {
        std::string tags;
        for (const int tag : {kTagTaskPage, kTagRankPage}) {
            if (GetPageManager().getPage(tag) != nullptr) {
                tags += std::to_string(tag) + ";";
            }
        }
        return tags;
    }
};

class HubEnterTest : public HubTest {
protected:
    // Pushes a plain scene for a battle that plays its own music, then pops back to the hub.
    void returnFromBattle() {
        // The battle theme is played while the hub is covered. Without it the hub's own earlier
        // call would still be the last one logged, and a hub that stayed silent on its return
        // would pass the music checks.
        engine::director().pushScene(std::make_shared<engine::Scene>());
        bed.advance(0.1);
        playBGM("BGM_Fight");
        engine::director().popScene();
        bed.advance(0.1);
    }

    // Walks the whole audio log and keeps the latest entry that starts a track, skipping other
    // kinds of call. The result is empty if no track was ever started.
    std::string lastMusic() const {
        std::string last;
        for (const std::string& call : bed.audioCalls()) {
            if (call.starts_with("playMusic ")) {
                last = call;
            }
        }
        return last;
    }
};

TEST_F(HubEnterTest, PageQueuesRunBeforeTheRedDotsAndTheRedraw) {
    auto hub = ProbeHub::create();
    bed.run(hub);
    // Sets up both queues: the leaderboard is open and due to go, the task page is built and due
    // to appear. The events are cleared afterwards because the first enter has already logged its
    // own.
    GetPageManager().showTagPage(kTagRankPage);
    GetPageManager().addWillDisapperancePageTag(kTagRankPage);
    GetPageManager().addWillAppearancePage(GetPageManager().createTagPage(kTagTaskPage));
    hub->events.clear();

    returnFromBattle();
    const std::string task = std::to_string(kTagTaskPage) + ";";
    // The task tag alone in all three entries proves that both queues had run before the first
    // rule. A leaderboard still open would add its tag, and a changed order of calls would fail as
    // well.
    EXPECT_THAT(hub->events, ElementsAre("remindButton " + task, "remindCompound " + task, "update " + task));
    EXPECT_EQ(bed.scene()->tag(), kTagMainScene);
}

TEST_F(HubEnterTest, EveryEnterPlaysTheHubsMusicUnlessTheTowerPageIsOpen) {
    runHub();
    EXPECT_EQ(lastMusic(), "playMusic res/Sound_Mp3/BGM_Main.mp3 loop");

    returnFromBattle();
    EXPECT_EQ(lastMusic(), "playMusic res/Sound_Mp3/BGM_Main.mp3 loop");

    GetPageManager().showTagPage(kTagFloorActionPage);
    returnFromBattle();
    EXPECT_EQ(lastMusic(), "playMusic res/Sound_Mp3/BGM_Floor.mp3 loop");
}

TEST_F(HubEnterTest, TheMarqueeStartsOneSecondAfterEnteringWithTheOldestBroadcastFirst) {
    g_User.addNotice("#FFFFFFFFfirst");
    g_User.addNotice("#FFFFFFFFsecond");
    auto hub = runHub();
    auto* text = dynamic_cast<clsRichText*>(
        bed.childWithTag("kTagMainScene/pnl_gonggao", clsMainScene::kMarqueeTextTag));
    ASSERT_NE(text, nullptr);
    bed.advance(0.9);
    EXPECT_EQ(text->content(), Value("")) << "nothing before the first second";
    bed.advance(0.1);
    EXPECT_EQ(text->content(), Value("#FFFFFFFFfirst"));
    // The line starts at x 620 and stands at 20 when checked 5 s later, a run of 600 units.
    EXPECT_DOUBLE_EQ(text->position().x, 620);
    bed.advance(5);
    EXPECT_DOUBLE_EQ(text->position().x, 20);
    g_User.addNotice("#FFFFFFFFthird");
    // The first line appeared at 1 s, so 5 + 4.9 puts it at 9.9 s of its time and the next 0.2 s
    // carries it past 10. The third notice arrives meanwhile and must wait behind the second.
    bed.advance(4.9);
    EXPECT_EQ(text->content(), Value("#FFFFFFFFfirst")) << "a line holds for its whole 10 s";
    bed.advance(0.2);
    EXPECT_EQ(text->content(), Value("#FFFFFFFFsecond"));
}

TEST_F(HubEnterTest, TheMarqueeScrollsALongLineAsOneLine) {
    // Far wider than the bar, with a line break of its own.
    const std::string words = "天下修士齐聚昆仑，共论大道。今夜子时，仙门大开~";
    g_User.addNotice("#FFFFFFFF" + words + "\n" + words + words);
    auto hub = runHub();
    auto* text = dynamic_cast<clsRichText*>(
        bed.childWithTag("kTagMainScene/pnl_gonggao", clsMainScene::kMarqueeTextTag));
    ASSERT_NE(text, nullptr);
    bed.advance(1);
    ASSERT_FALSE(text->elementViews().empty());
    double right = 0;
    // Every piece must share the first piece's y, which a wrapped line would break. The furthest
    // right edge is gathered on the way, to show below that the text runs on past the width of its
    // box.
    for (const auto& view : text->elementViews()) {
        EXPECT_DOUBLE_EQ(view->position().y, text->elementViews().front()->position().y);
        right = std::max(right, view->position().x + view->contentSize().width);
    }
    EXPECT_DOUBLE_EQ(text->measuredHeight(), 24) << "more than one line of the marquee's font size";
    EXPECT_GT(right, text->contentSize().width) << "the line was cut to the bar";
}

} // namespace
