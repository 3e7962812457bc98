// The world map over the hub: its chapters' states from the records on both layers, the elite
// gate, the avatar on the newest open chapter, the view centred on it, and the chapter maps it
// opens (normal, elite and chapter 99).

#include "WorldMapFixture.h"
#include "client/pages/PageManager.h"
#include "client/pages/campaign/chapter/ChapterFlags.h"
#include "client/pages/campaign/level/LevelPage.h"
#include "client/scene/main/MainScene.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WidgetLookup.h"
#include "support/client/ScreenReference.h"

#include <algorithm>

namespace test {
namespace {

constexpr const char* kNormal = "img_map";
constexpr const char* kElite = "img_map_hard";
constexpr const char* kNormalView = "slv_worldmap/img_map";
constexpr const char* kEliteView = "slv_worldmap/img_map_hard";

ui::Button* button(const ClientBed& bed, const std::string& path) {
    return dynamic_cast<ui::Button*>(bed.find(path));
}

int musicPlays(const ClientBed& bed, const std::string& name) {
    return static_cast<int>(
        std::ranges::count(bed.audioCalls(), "playMusic res/Sound_Mp3/" + name + ".mp3 loop"));
}

struct ChapterState {
    const char* layer;
    int k;
    bool open;
    const char* stars;
    bool allStars;
    bool chest;
};

TEST_F(WorldMapTest, EachChapterShowsWhetherItIsOpenItsStarsAndItsMarks) {
    // Chapter 1 won whole with three stars, chapter 2 in part with one; elite chapter 101 opens
    // with chapter 1 and is won in part.
    ASSERT_NO_FATAL_FAILURE(start({{1, 15, 3}, {2, 4, 1}, {101, 2, 2}}));
    ASSERT_NO_FATAL_FAILURE(openMap());
    const ChapterState states[] = {
        {kNormal, 1, true, "45/45", true, true},   {kNormal, 2, true, "4/45", false, false},
        {kNormal, 3, false, "0/45", false, false}, {kNormal, 20, false, "0/45", false, false},
        {kNormal, 0, false, "0/9", false, false},  {kElite, 1, true, "4/30", false, false},
        {kElite, 2, false, "0/30", false, false},
    };
    for (const ChapterState& state : states) {
        const std::string path = chapterButton(state.layer, state.k);
        SCOPED_TRACE(path);
        ui::Button* chapter = button(bed, path);
        ASSERT_NE(chapter, nullptr);
        EXPECT_EQ(chapter->isEnabled(), state.open);
        EXPECT_EQ(bed.find(path + "/img_name")->isVisible(), state.open);
        EXPECT_EQ(bed.text(path + "/lba_mapxing"), state.stars);
        EXPECT_EQ(bed.find(path + "/img_xing")->isVisible(), state.allStars);
        if (state.k != 0) {
            EXPECT_EQ(bed.find(path + "/img_baoxiang")->isVisible(), state.chest);
        }
    }
    // A closed chapter takes no tap.
    EXPECT_FALSE(tapLater(chapterButton(kNormal, 3)));
    EXPECT_EQ(bed.pageTags(), std::vector<int>{kTagMapPage});

    // A claimed chest puts its mark out; the push of the records redraws the map.
    pushChestFlag(1, 2 | 4 | 8);
    pushCleared({{2, 5, 1}});
    EXPECT_FALSE(bed.find(chapterButton(kNormal, 1) + "/img_baoxiang")->isVisible());
    EXPECT_EQ(bed.text(chapterButton(kNormal, 2) + "/lba_mapxing"), "5/45");
}

TEST_F(WorldMapTest, TheAvatarStandsOnTheNewestOpenChapterOfItsLayerAndTheViewCentresOnIt) {
    ASSERT_NO_FATAL_FAILURE(
        start({{1, 15}, {2, 15}, {3, 15}, {4, 15}, {5, 15}, {6, 15}, {7, 15}, {8, 15}, {9, 3}, {101, 10}}));
    ASSERT_NO_FATAL_FAILURE(openMap());
    clsMapPage* page = map();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mapShowType(), kMapTypeNormal);
    EXPECT_TRUE(bed.isShown(mapPath(kNormalView)));
    EXPECT_FALSE(bed.isShown(mapPath(kEliteView)));
    EXPECT_TRUE(bed.isShown(mapPath("btn_hard")));
    EXPECT_FALSE(bed.isShown(mapPath("btn_easy")));
    EXPECT_GE(musicPlays(bed, "BGM_Main"), 1);

    const engine::Vec2 ninth = bed.find(chapterButton(kNormal, 9))->position();
    EXPECT_EQ(page->offsetPostion(), ninth);
    EXPECT_EQ(page->armatureNormal()->position(), ninth);
    // The chapter comes to the middle of the view.
    auto* view = dynamic_cast<ui::ScrollView*>(bed.find(mapPath("slv_worldmap")));
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(view->innerContainerPosition().x + ninth.x, view->contentSize().width / 2, 0.5);
    // Chapter 99 opens once chapter 8 is won.
    ui::Button* special = button(bed, chapterButton(kNormal, 0));
    ASSERT_NE(special, nullptr);
    EXPECT_TRUE(special->isEnabled());

    // The elite layer: its own avatar on elite chapter 108, the newest opened (each elite chapter
    // opens with its normal one won), and the view on it; the normal layer's avatar keeps its
    // place.
    ASSERT_TRUE(tapLater(mapPath("btn_hard")));
    EXPECT_EQ(page->mapShowType(), kMapTypeHero);
    EXPECT_TRUE(bed.isShown(mapPath(kEliteView)));
    EXPECT_FALSE(bed.isShown(mapPath(kNormalView)));
    EXPECT_TRUE(bed.isShown(mapPath("btn_easy")));
    EXPECT_FALSE(bed.isShown(mapPath("btn_hard")));
    EXPECT_EQ(musicPlays(bed, "BGM_Elite"), 1);
    const engine::Vec2 elite = bed.find(chapterButton(kElite, 8))->position();
    EXPECT_EQ(page->offsetPostion(), elite);
    EXPECT_EQ(page->armatureHard()->position(), elite);
    EXPECT_EQ(page->armatureNormal()->position(), ninth);
    EXPECT_NEAR(view->innerContainerPosition().x + elite.x, view->contentSize().width / 2, 0.5);

    ASSERT_TRUE(tapLater(mapPath("btn_easy")));
    EXPECT_EQ(page->mapShowType(), kMapTypeNormal);
    EXPECT_EQ(page->offsetPostion(), ninth);
}

TEST_F(WorldMapTest, TheEliteLayerWaitsForItsLevel) {
    ASSERT_NO_FATAL_FAILURE(start({{1, 15}}));
    struct Case {
        int level;
        int layer;
        std::vector<TipId> tips;
    };
    const Case cases[] = {{10, kMapTypeNormal, {3002}}, {11, kMapTypeHero, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        pushLeadLevel(c.level);
        ASSERT_NO_FATAL_FAILURE(openMap());
        bed.clearTips();
        ASSERT_TRUE(tapLater(mapPath("btn_hard")));
        EXPECT_EQ(map()->mapShowType(), c.layer);
        std::vector<TipId> tips;
        for (const ShownTip& tip : bed.tips()) {
            tips.push_back(tip.id);
        }
        EXPECT_EQ(tips, c.tips);
        map()->destroy();
        GetMainScene()->showUI();
    }
}

TEST_F(WorldMapTest, TheEliteOpeningShowsTheEliteLayer) {
    ASSERT_NO_FATAL_FAILURE(start({{1, 15}}));
    GetPageManager().showFunctionPage(FunctionPage::EliteMap);
    bed.advance(0.5);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->mapShowType(), kMapTypeHero);
    EXPECT_TRUE(bed.isShown(mapPath(kEliteView)));
}

struct Opening {
    const char* layer;
    int k;
    int mapId;
};

TEST_F(WorldMapTest, AnOpenChapterOpensItsChapterMapOverTheHiddenWorldMapParts) {
    ASSERT_NO_FATAL_FAILURE(start({{1, 15}, {2, 15}, {3, 15}, {4, 15}, {5, 15}, {6, 15}, {7, 15}, {8, 15}}));
    const Opening openings[] = {{kNormal, 9, 9}, {kNormal, 0, 99}, {kElite, 8, 108}};
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.mapId);
        ASSERT_NO_FATAL_FAILURE(openMap());
        if (opening.layer == kElite) {
            ASSERT_TRUE(tapLater(mapPath("btn_hard")));
        }
        const std::size_t sent = server->frames().size();
        ASSERT_TRUE(tapLater(chapterButton(opening.layer, opening.k)));
        ASSERT_NE(GetPageManager().getPage(kTagLevelPage), nullptr);
        for (const char* part : {"btn_back", "btn_hard", "btn_easy", "pnl_xinxi"}) {
            EXPECT_FALSE(bed.isShown(mapPath(part))) << part;
        }
        EXPECT_FALSE(map()->armatureNormal()->isVisible());
        EXPECT_FALSE(map()->armatureHard()->isVisible());
        EXPECT_FALSE(bed.find(chapterButton(kNormal, 1) + "/img_baoxiang")->isVisible());
        const auto* chapter = dynamic_cast<clsLevelPage*>(GetPageManager().getPage(kTagLevelPage));
        ASSERT_NE(chapter, nullptr);
        EXPECT_EQ(chapter->mapid(), opening.mapId);
        EXPECT_TRUE(sentSince(sent, "battleRequest").empty());

        // Back from the chapter map, the world map's parts show again on the layer it was on.
        ASSERT_NO_FATAL_FAILURE(settleChapterEntry());
        ASSERT_TRUE(tapLater("kTagLevelPage/pnl_root/btn_back"));
        bed.advance(0.5);
        EXPECT_EQ(GetPageManager().getPage(kTagLevelPage), nullptr);
        const bool elite = opening.layer == kElite;
        for (const char* part : {"btn_back", "pnl_xinxi"}) {
            EXPECT_TRUE(bed.isShown(mapPath(part))) << part;
        }
        EXPECT_EQ(bed.isShown(mapPath("btn_hard")), !elite);
        EXPECT_EQ(bed.isShown(mapPath("btn_easy")), elite);
        EXPECT_TRUE(map()->armatureNormal()->isVisible());
        EXPECT_TRUE(map()->armatureHard()->isVisible());
        EXPECT_TRUE(bed.find(chapterButton(kNormal, 1) + "/img_baoxiang")->isVisible());
        map()->destroy();
        GetMainScene()->showUI();
    }
}

TEST_F(WorldMapTest, TheBackButtonClosesTheMapAndShowsTheHub) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openMap());
    EXPECT_FALSE(GetMainScene()->uiRoot().isVisible());
    ASSERT_TRUE(tapLater(mapPath("btn_back")));
    bed.advance(1);
    EXPECT_TRUE(bed.pageTags().empty());
    EXPECT_TRUE(GetMainScene()->uiRoot().isVisible());
}

// The world map drawn offscreen against reference/world_map.png: the first chapters won in
// part, the avatar on chapter 3, a chest ready on chapters 1 and 2, the star-total panel and the
// header. After a deliberate change of drawing, run with IC_UPDATE_REFERENCE=1 and look at it.
TEST_F(WorldMapTest, TheWorldMapAsAPlayerSeesIt) {
    ASSERT_NO_FATAL_FAILURE(start({{1, 15, 3}, {2, 15, 2}, {3, 6, 1}}, {{1, 2}}));
    ASSERT_NO_FATAL_FAILURE(openMap());
    bed.advance(1);
    expectScreenLikeReference(bed, "world_map.png", "worldmap-");
}

} // namespace
} // namespace test
