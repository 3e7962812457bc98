// The star rewards against the loopback game server: the world map's star-total panel (the
// award on offer, its progress text, the claim granted by the server, the refusals, its removal
// once every target is claimed) and a chapter's star chests (their states from the record at
// every refresh, the claim granted with its rewards shown, the server's refusal, the closing
// tap).

#include "CH/ch_activity/AimAwards.h"
#include "WorldMapFixture.h"
#include "client/pages/PageManager.h"
#include "client/pages/campaign/worldMap/BattleStarAwardPage.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/response/EventResponse.h"
#include "common/base/Value.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetLookup.h"

#include <algorithm>

#include <other.pb.h>

namespace test {
namespace {

std::vector<TipId> tipIds(const ClientBed& bed) {
    std::vector<TipId> ids;
    for (const ShownTip& tip : bed.tips()) {
        ids.push_back(tip.id);
    }
    return ids;
}

std::vector<int> allTargets() {
    std::vector<int> thresholds;
    for (const RewardTier& tier : ch_getCheckpointStarAward()) {
        thresholds.push_back(tier.threshold);
    }
    return thresholds;
}

// Chapters `from` to `to` won whole with `stars` stars each.
std::vector<ClearedRun> chapters(int from, int to, int stars = 3) {
    std::vector<ClearedRun> runs;
    for (int mapId = from; mapId <= to; ++mapId) {
        runs.push_back({mapId, static_cast<int>(g_checkpoints.at(mapId).size()), stars});
    }
    return runs;
}

std::vector<ClearedRun> joined(std::vector<ClearedRun> runs, const std::vector<ClearedRun>& more) {
    runs.insert(runs.end(), more.begin(), more.end());
    return runs;
}

// The reward pop-ups that have started (each waits at scale 0 for its turn).
std::size_t awardPopUps(engine::Scene& scene) {
    return static_cast<std::size_t>(std::ranges::count_if(scene.children(), [](const engine::NodePtr& child) {
        return child->name() == "pnl_itemWindow" && child->scale() > 0;
    }));
}

class StarRewardTest : public WorldMapTest {
protected:
    const clsBattleStarAwardPage* panel() const {
        return map() != nullptr ? map()->battleStarPage() : nullptr;
    }

    // The panel's claim button, past the shared debounce; true when the tap reached it.
    bool tapClaim() {
        bed.advance(0.5);
        const clsBattleStarAwardPage* shown = panel();
        auto* claim = shown != nullptr
                          ? dynamic_cast<ui::Button*>(ui::findPath(&shown->uiRoot(), "btn_lingqu"))
                          : nullptr;
        return claim != nullptr && engine::tapNode(*claim).reached;
    }

    // The panel offers a target not reached: the total in red, the button still, a tap refused
    // with tip 60014 and nothing sent.
    void expectShortTarget(const char* text) {
        ASSERT_NO_FATAL_FAILURE(openMap());
        const clsBattleStarAwardPage* shown = panel();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->parent(), bed.find(mapPath("pnl_xingshujiangli")));
        EXPECT_EQ(shown->countText()->content(), Value(std::string(text)));
        EXPECT_FALSE(shown->isPulsing());
        EXPECT_EQ(ui::findPath(&shown->uiRoot(), "pnl_jiangli")->children().size(), 1u) << "the award's icon";
        const std::size_t sent = server->frames().size();
        ASSERT_TRUE(tapClaim());
        EXPECT_EQ(tipIds(bed), std::vector<TipId>{60014});
        ASSERT_TRUE(deliverUntil(*server, [] { return true; }));
        EXPECT_TRUE(sentSince(sent, "aimAwardRequest").empty());
    }

    // Delivers until the awaited answer has come.
    void answered(const char* name) {
        ASSERT_TRUE(deliverUntil(*server, [name] { return !g_eventResponse.isPending(name); }));
        bed.advance(0.1);
    }
};

// 315 stars from chapters 1 to 7 won whole, 30 from chapter 8 at two stars.
std::vector<ClearedRun> threeHundredFortyFive() {
    return joined(chapters(1, 7), chapters(8, 8, 2));
}

TEST_F(StarRewardTest, With349StarsThePanelOffersTheFirstTargetInRedAndRefusesTheClaim) {
    ASSERT_NO_FATAL_FAILURE(start(joined(threeHundredFortyFive(), {{9, 4, 1}})));
    ASSERT_NO_FATAL_FAILURE(expectShortTarget("#FFFF0000349#FFFFFFFF/350"));
}

TEST_F(StarRewardTest, AfterTheFirstTargetWith380StarsThePanelOffersTheSecondAndRefusesTheClaim) {
    ASSERT_NO_FATAL_FAILURE(start(joined(threeHundredFortyFive(), {{9, 15, 2}, {10, 5, 1}}), {}, {350}));
    ASSERT_NO_FATAL_FAILURE(expectShortTarget("#FFFF0000380#FFFFFFFF/400"));
}

TEST_F(StarRewardTest, AReachedTargetPulsesAndTheServerGrantsItThenTheNextIsOffered) {
    ASSERT_NO_FATAL_FAILURE(start(joined(threeHundredFortyFive(), {{9, 5, 1}})));
    ASSERT_NO_FATAL_FAILURE(openMap());
    const clsBattleStarAwardPage* shown = panel();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->countText()->content(), Value(std::string("#FFFFFFFF350#FFFFFFFF/350")));
    EXPECT_TRUE(shown->isPulsing());

    const std::size_t sent = server->frames().size();
    ASSERT_TRUE(tapClaim());
    ASSERT_NO_FATAL_FAILURE(answered("aimAwardResponse"));
    const std::vector<host::Frame> requests = sentSince(sent, "aimAwardRequest");
    ASSERT_EQ(requests.size(), 1u);
    aimAwardRequest request;
    ASSERT_TRUE(request.ParseFromString(requests.front().body));
    EXPECT_EQ(request.aimtype(), 1);
    EXPECT_EQ(server->save().checkpointStarAwards, std::vector<int>{350});
    EXPECT_EQ(awardPopUps(*bed.scene()), 1u) << "the granted award";
    EXPECT_TRUE(bed.tips().empty());
    // The answer redrew the map: the next target, not reached.
    ASSERT_EQ(panel(), shown);
    EXPECT_EQ(shown->countText()->content(), Value(std::string("#FFFF0000350#FFFFFFFF/400")));
    EXPECT_FALSE(shown->isPulsing());
}

TEST_F(StarRewardTest, TheServerRefusesATargetItsRecordHasNotReached) {
    ASSERT_NO_FATAL_FAILURE(start(threeHundredFortyFive()));
    // The client is told of more stars than the server holds.
    pushStarTotal(350, {});
    pushCleared({{9, 1, 1}});
    ASSERT_NO_FATAL_FAILURE(openMap());
    ASSERT_TRUE(tapClaim());
    ASSERT_NO_FATAL_FAILURE(answered("aimAwardResponse"));
    EXPECT_EQ(tipIds(bed), std::vector<TipId>{60014});
    EXPECT_TRUE(server->save().checkpointStarAwards.empty());
    EXPECT_EQ(awardPopUps(*bed.scene()), 0u);
}

TEST_F(StarRewardTest, ThePanelGoesOnceTheLastTargetIsClaimedAndStaysGone) {
    std::vector<int> claimed = allTargets();
    ASSERT_EQ(claimed.size(), 13u);
    claimed.pop_back();
    // Every chapter of both kinds won whole: 1500 stars.
    ASSERT_NO_FATAL_FAILURE(start(joined(chapters(1, 20), chapters(101, 120)), {}, claimed));
    ASSERT_NO_FATAL_FAILURE(openMap());
    const clsBattleStarAwardPage* shown = panel();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->countText()->content(), Value(std::string("#FFFFFFFF1500#FFFFFFFF/1300")));
    ASSERT_TRUE(tapClaim());
    ASSERT_NO_FATAL_FAILURE(answered("aimAwardResponse"));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(bed.find(mapPath("pnl_xingshujiangli"))->children().empty());
    // Later refreshes do not bring it back.
    pushCleared({{1, 1}});
    EXPECT_TRUE(bed.find(mapPath("pnl_xingshujiangli"))->children().empty());
}

constexpr const char* kChests = "kTagLevelRewardPage/pnl_root/pnl_tanchuang/";

std::string chest(int index, std::string_view widget) {
    std::string path = kChests;
    path.append("pnl_jiangli");
    path.append(std::to_string(index));
    path.append("/");
    path.append(widget);
    return path;
}

struct ChestState {
    int index;
    const char* needed;
    bool claimed;
    bool reached;
};

// The claim button of a chest: shown while unclaimed; at full colour taking touches once the
// chapter has the stars, greyed without touches before.
void expectChest(const ClientBed& bed, const ChestState& state) {
    SCOPED_TRACE(state.index);
    EXPECT_EQ(bed.text(chest(state.index, "lba_num")), state.needed);
    EXPECT_EQ(bed.find(chest(state.index, "img_yilingqu"))->isVisible(), state.claimed);
    engine::Node* button = bed.find(chest(state.index, "btn_lingqu"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isVisible(), !state.claimed);
    EXPECT_EQ(button->isTouchEnabled(), state.reached);
    EXPECT_EQ(button->color(), state.reached ? (engine::Color3{255, 255, 255}) : clsLevelRewardPage::kGrey);
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(bed.find(chest(state.index, "pnl_jiangli" + std::to_string(slot)))->children().size(), 1u);
    }
}

TEST_F(StarRewardTest, AChestFollowsTheRecordAtEveryRefreshAndTheServerRefusesOneNotReached) {
    // Chapter 1: 15 stars of the 10, 17 and 24 its chests need; the first chest claimed.
    ASSERT_NO_FATAL_FAILURE(start({{1, 5}}, {{1, 2}}));
    openChapterRewards(1);
    bed.advance(0.5);
    ASSERT_NE(chests(), nullptr);
    expectChest(bed, {1, "10", true, true});
    expectChest(bed, {2, "17", false, false});
    expectChest(bed, {3, "24", false, false});

    // A record push with more stars reaches the open chests and redraws them.
    pushCleared({{1, 8}});
    expectChest(bed, {2, "17", false, true});
    expectChest(bed, {3, "24", false, true});

    // The server, whose record holds 15 stars, refuses; nothing is granted.
    const std::size_t sent = server->frames().size();
    ASSERT_TRUE(tapLater(chest(2, "btn_lingqu")));
    ASSERT_NO_FATAL_FAILURE(answered("mapRewardResponse"));
    mapRewardRequest request;
    ASSERT_EQ(sentSince(sent, "mapRewardRequest").size(), 1u);
    ASSERT_TRUE(request.ParseFromString(sentSince(sent, "mapRewardRequest").front().body));
    EXPECT_EQ(request.mapid(), 1);
    EXPECT_EQ(request.index(), 2);
    EXPECT_EQ(tipIds(bed), std::vector<TipId>{60014});
    EXPECT_EQ(awardPopUps(*bed.scene()), 0u);
    expectChest(bed, {2, "17", false, true});
}

TEST_F(StarRewardTest, AGrantedChestShowsItsClaimedMarkAndItsThreeRewardsHalfASecondApart) {
    ASSERT_NO_FATAL_FAILURE(start({{1, 8}}, {{1, 2}}));
    openChapterRewards(1);
    bed.advance(0.5);
    ASSERT_TRUE(tapLater(chest(2, "btn_lingqu")));
    ASSERT_TRUE(deliverUntil(*server, [] { return !g_eventResponse.isPending("mapRewardResponse"); }));
    EXPECT_TRUE(bed.tips().empty());
    EXPECT_EQ(server->save().mapRewardRecords.at(0).flag(), 2 | 4);
    expectChest(bed, {2, "17", true, true});
    expectChest(bed, {3, "24", false, true});
    const std::pair<double, std::size_t> timeline[] = {{0.05, 1}, {0.5, 2}, {0.5, 3}};
    for (const auto& [step, shown] : timeline) {
        bed.advance(step);
        EXPECT_EQ(awardPopUps(*bed.scene()), shown) << "at " << bed.now();
    }

    // A tap outside the controls closes the chests once they have faded out.
    bed.advance(3);
    ASSERT_TRUE(tapLater("kTagLevelRewardPage/pnl_root"));
    EXPECT_NE(chests(), nullptr);
    bed.advance(0.3);
    EXPECT_EQ(chests(), nullptr);
}

TEST_F(StarRewardTest, ChapterNinetyNineOffersChapterOnesChestsAndOneNotReachedTakesNoTap) {
    ASSERT_NO_FATAL_FAILURE(start(joined(chapters(1, 8), {{99, 3}})));
    // From the world map through chapter 99's chapter map and its chest button.
    ASSERT_NO_FATAL_FAILURE(openMap());
    ASSERT_TRUE(tapLater(chapterButton("img_map", 0)));
    ASSERT_NO_FATAL_FAILURE(settleChapterEntry());
    ASSERT_TRUE(tapLater("kTagLevelPage/pnl_root/btn_jiangli"));
    bed.advance(0.5);
    ASSERT_NE(chests(), nullptr);
    EXPECT_EQ(chests()->mapID(), 99);
    // Its 9 stars reach none of the 10, 17 and 24 of chapter 1's chests.
    for (const ChestState& state : {ChestState{1, "10", false, false}, ChestState{2, "17", false, false},
                                    ChestState{3, "24", false, false}}) {
        expectChest(bed, state);
    }
    const std::size_t sent = server->frames().size();
    bed.advance(0.5);
    bed.tap(chest(1, "btn_lingqu"));
    bed.advance(0.5);
    EXPECT_TRUE(sentSince(sent, "mapRewardRequest").empty());
}

} // namespace
} // namespace test
