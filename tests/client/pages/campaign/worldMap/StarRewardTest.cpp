// The star rewards: the world map's star-total panel (the award on offer, its progress text,
// the claim and its refusals, its removal once every target is claimed) and a chapter's star
// chests (their states from the record at every refresh, the claim, the rewards of a granted
// chest, the closing tap).

#include "CH/ch_activity/AimAwards.h"
#include "WorldMapFixture.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/pages/PageManager.h"
#include "client/pages/campaign/worldMap/BattleStarAwardPage.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/response/EventResponse.h"
#include "common/base/Value.h"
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

struct PanelCase {
    int stars;
    std::vector<int> claimed;
    const char* text;
    bool pulsing;
    // What the claim button gives: a refusal, or the request.
    std::vector<TipId> tips;
    bool sends;
};

TEST_F(WorldMapTest, TheStarTotalPanelOffersTheNextTargetAndRefusesWhatIsNotReached) {
    const PanelCase cases[] = {
        {349, {}, "#FFFF0000349#FFFFFFFF/350", false, {60014}, false},
        {350, {}, "#FFFFFFFF350#FFFFFFFF/350", true, {}, true},
        {380, {350}, "#FFFF0000380#FFFFFFFF/400", false, {60014}, false},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.stars);
        pushStarTotal(c.stars, c.claimed);
        ASSERT_NO_FATAL_FAILURE(openMap());
        const clsBattleStarAwardPage* panel = map()->battleStarPage();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->parent(), bed.find(mapPath("pnl_xingshujiangli")));
        EXPECT_EQ(panel->countText()->content(), Value(std::string(c.text)));
        EXPECT_EQ(panel->isPulsing(), c.pulsing);
        EXPECT_EQ(ui::findPath(&panel->uiRoot(), "pnl_jiangli")->children().size(), 1u) << "the award's icon";

        bed.clearTips();
        const std::size_t sent = server->frames().size();
        bed.advance(0.5);
        auto* claim = dynamic_cast<ui::Button*>(ui::findPath(&panel->uiRoot(), "btn_lingqu"));
        ASSERT_NE(claim, nullptr);
        ASSERT_TRUE(engine::tapNode(*claim).reached);
        EXPECT_EQ(tipIds(bed), c.tips);
        ASSERT_TRUE(deliverUntil(*server, [&] { return true; }));
        const std::vector<host::Frame> requests = sentSince(sent, "aimAwardRequest");
        EXPECT_EQ(requests.size(), c.sends ? 1u : 0u);
        if (!requests.empty()) {
            aimAwardRequest request;
            ASSERT_TRUE(request.ParseFromString(requests.front().body));
            EXPECT_EQ(request.aimtype(), 1);
        }
        g_eventResponse.clear();
        map()->destroy();
        GetMainScene()->showUI();
    }
}

TEST_F(WorldMapTest, ThePanelGoesOnceEveryTargetIsClaimedAndStaysGone) {
    std::vector<int> claimed = allTargets();
    ASSERT_EQ(claimed.size(), 13u);
    claimed.pop_back();
    pushStarTotal(1250, claimed);
    ASSERT_NO_FATAL_FAILURE(openMap());
    ASSERT_NE(map()->battleStarPage(), nullptr);
    EXPECT_EQ(map()->battleStarPage()->countText()->content(),
              Value(std::string("#FFFF00001250#FFFFFFFF/1300")));

    // The last target claimed: the record push that brings it redraws the map.
    pushStarTotal(1300, allTargets());
    pushCleared({{1, 1}});
    EXPECT_EQ(map()->battleStarPage(), nullptr);
    EXPECT_TRUE(bed.find(mapPath("pnl_xingshujiangli"))->children().empty());
    pushCleared({{1, 2}});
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

TEST_F(WorldMapTest, AChestFollowsTheRecordAtEveryRefreshAndIsClaimedOnceReached) {
    // Chapter 1: 15 stars of the 10, 17 and 24 its chests need; the first chest claimed.
    pushCleared({{1, 5}});
    pushChestFlag(1, 2);
    openChapterRewards(1);
    bed.advance(0.5);
    ASSERT_NE(chests(), nullptr);
    expectChest(bed, {1, "10", true, true});
    expectChest(bed, {2, "17", false, false});
    expectChest(bed, {3, "24", false, false});

    // More stars arrive while the chests are open: the record push redraws them.
    pushCleared({{1, 8}});
    expectChest(bed, {2, "17", false, true});
    expectChest(bed, {3, "24", false, true});

    const std::size_t sent = server->frames().size();
    ASSERT_TRUE(tapLater(chest(2, "btn_lingqu")));
    ASSERT_TRUE(deliverUntil(*server, [&] { return !sentSince(sent, "mapRewardRequest").empty(); }));
    mapRewardRequest request;
    ASSERT_TRUE(request.ParseFromString(sentSince(sent, "mapRewardRequest").front().body));
    EXPECT_EQ(request.mapid(), 1);
    EXPECT_EQ(request.index(), 2);
}

TEST_F(WorldMapTest, AChestNotReachedTakesNoTapAndChapter99OffersChapterOnesChests) {
    pushCleared({{1, 15}, {2, 15}, {3, 15}, {4, 15}, {5, 15}, {6, 15}, {7, 15}, {8, 15}, {99, 3}});
    openChapterRewards(99);
    bed.advance(0.5);
    ASSERT_NE(chests(), nullptr);
    // Chapter 99's 9 stars reach none of chapter 1's chests.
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

// The reward pop-ups that have started (each waits at scale 0 for its turn).
std::size_t awardPopUps(engine::Scene& scene) {
    return static_cast<std::size_t>(std::ranges::count_if(scene.children(), [](const engine::NodePtr& child) {
        return child->name() == "pnl_itemWindow" && child->scale() > 0;
    }));
}

TEST_F(WorldMapTest, AGrantedChestShowsItsThreeRewardsHalfASecondApartAndATapOutsideCloses) {
    pushCleared({{1, 15}});
    openChapterRewards(1);
    bed.advance(0.5);
    mapRewardResponse answer;
    answer.set_errorid(0);
    answer.set_index(2);
    ASSERT_EQ(spt_OnPacketHandler("mapRewardResponse", answer.SerializeAsString()), 0);
    const std::pair<double, std::size_t> timeline[] = {{0.05, 1}, {0.5, 2}, {0.5, 3}};
    for (const auto& [step, shown] : timeline) {
        bed.advance(step);
        EXPECT_EQ(awardPopUps(*bed.scene()), shown) << "at " << bed.now();
    }

    // A refusal shows the server's tip and grants nothing.
    bed.advance(3);
    bed.clearTips();
    answer.set_errorid(40000);
    ASSERT_EQ(spt_OnPacketHandler("mapRewardResponse", answer.SerializeAsString()), 0);
    bed.advance(0.5);
    EXPECT_EQ(tipIds(bed), std::vector<TipId>{40000});
    EXPECT_EQ(awardPopUps(*bed.scene()), 0u);

    ASSERT_TRUE(tapLater("kTagLevelRewardPage/pnl_root"));
    EXPECT_NE(chests(), nullptr) << "it fades out first";
    bed.advance(0.3);
    EXPECT_EQ(chests(), nullptr);
}

} // namespace
} // namespace test
