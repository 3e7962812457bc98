// The chapter map against the loopback game server: opened from the hub's world button, the
// checkpoint states, the avatar's walk to a newly opened checkpoint, the cleared notice and the
// next-chapter button.

#include "LevelPageFixture.h"
#include "client/Session.h"
#include "client/pages/PageManager.h"
#include "client/pages/campaign/chapter/ChapterFlags.h"
#include "client/scene/main/MainScene.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "support/loopback/LoopbackClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace test {
namespace {

using testing::ElementsAre;

constexpr int kTipChapterCleared = 100006;

int tipsOf(const ClientBed& bed, int id) {
    return static_cast<int>(std::ranges::count(bed.tips(), id, &ShownTip::id));
}

TEST_F(LevelPageTest, AChapterOpensFromTheHubsWorldButtonAndStartsItsBattle) {
    ASSERT_NO_FATAL_FAILURE(enter({}));
    ASSERT_TRUE(tapLater("pnl_root/pnl_world/pnl_orgin/img_world/btn_lilian"));
    ASSERT_TRUE(tapLater("kTagMapPage/pnl_root/slv_worldmap/img_map/btn_map1"));
    bed.advance(0.5);
    readDialogue();
    EXPECT_EQ(page().mapid(), 1);
    EXPECT_EQ(bed.text(kPage + "lba_xingshu"), "0/45");
    EXPECT_EQ(bed.texture(kPage + "img_nameBG/img_name"), "res/UI/guanqia/name/img_chentangguan1.png");

    const std::size_t from = mark();
    // A double tap sends one request: the busy indicator of the awaited answer takes the second.
    ASSERT_TRUE(tapLater(kIntro + "btn_chuangguan"));
    tapLater(kIntro + "btn_chuangguan");
    ASSERT_TRUE(deliverUntil(*server, [this] {
        bed.advance(0.1);
        return bed.scene()->tag() == kTagBattleScene;
    }));
    EXPECT_THAT(sentSince(from), ElementsAre("battle " + std::to_string(ids(1).front())));
}

TEST_F(LevelPageTest, ABattleStartIsNotSentWhileTheSceneChanges) {
    ASSERT_NO_FATAL_FAILURE(enter({}));
    open(1);
    const std::size_t from = mark();
    bed.advance(0.2);
    engine::director().pushScene(std::make_shared<engine::Scene>());
    ASSERT_TRUE(bed.tap(kIntro + "btn_chuangguan")) << "the hub still runs until the next frame";
    EXPECT_TRUE(sentSince(from).empty());
}

struct SlotState {
    int slot;
    bool shown;
    bool enabled;
    int stars;
};

struct StateCase {
    const char* name;
    int mapId;
    std::vector<RecordOf> records;
    std::vector<SlotState> slots;
    const char* starsText;
};

TEST_F(LevelPageTest, CheckpointStates) {
    const std::vector<int> normal = ids(1);
    const std::vector<int> elite = ids(101);
    std::vector<RecordOf> chapterOne = won(1, 15);
    const StateCase cases[] = {
        {"a new player: the first open, the rest closed",
         1,
         {},
         {{1, true, true, 0}, {2, true, false, 0}},
         "0/45"},
        {"won with one, two and three stars, the next open",
         1,
         {{normal[0], 1}, {normal[1], 2}, {normal[2], 3}},
         {{1, true, true, 1},
          {2, true, true, 2},
          {3, true, true, 3},
          {4, true, true, 0},
          {5, true, false, 0}},
         "6/45"},
        {"elite: closed until the normal chapter is cleared",
         101,
         {},
         {{1, true, false, 0}, {11, false, false, 0}},
         "0/30"},
        {"elite: open once it is", 101, chapterOne, {{1, true, true, 0}, {2, true, false, 0}}, "0/30"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(enter(c.records));
        open(c.mapId);
        for (const SlotState& state : c.slots) {
            SCOPED_TRACE(state.slot);
            const std::string button = slot(state.slot);
            ASSERT_NE(bed.find(button), nullptr);
            EXPECT_EQ(bed.isShown(button), state.shown);
            if (!state.shown) {
                continue;
            }
            auto* widget = dynamic_cast<ui::Button*>(bed.find(button));
            EXPECT_EQ(widget->isEnabled(), state.enabled);
            EXPECT_EQ(widget->color().r, state.enabled ? 255 : 80);
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(bed.isShown(button + "/img_xing" + std::to_string(k)), k <= state.stars) << k;
            }
        }
        EXPECT_EQ(bed.text(kPage + "lba_xingshu"), c.starsText);
        leave();
    }
}

TEST_F(LevelPageTest, AWonBattleWalksTheAvatarAlongTheLitDots) {
    const std::vector<int> chapter = ids(1);
    ASSERT_NO_FATAL_FAILURE(enter({}));
    clsLevelPage& shown = open(1);
    ASSERT_EQ(shown.lastCheckpointID(), chapter[0]);
    const LevelPositions positions = getLevelPositions(1);
    const std::vector<engine::Vec2> dots = getPathDotPositions(positions[0], positions[1]);
    ASSERT_FALSE(dots.empty());
    const double walk = 0.25 * static_cast<double>(dots.size());
    EXPECT_EQ(shown.armature()->position(), positions[0]);

    pushRecords({{chapter[0], 3}});
    EXPECT_TRUE(shown.isChangingLevel());
    bed.advance(walk / 2);
    EXPECT_NE(shown.armature()->position(), positions[0]) << "the avatar walks";
    EXPECT_EQ(shown.checkpoint()->id, chapter[0]) << "until it arrives, the won checkpoint stays selected";
    bed.advance(walk / 2 + 0.2);
    EXPECT_FALSE(shown.isChangingLevel());
    EXPECT_EQ(shown.armature()->position(), positions[1]);
    EXPECT_EQ(shown.checkpoint()->id, chapter[1]);
    EXPECT_EQ(shown.lastCheckpointID(), chapter[1]);
    EXPECT_EQ(shown.offsetPosition(), positions[0]) << "the scroll target stays until a tap";
    EXPECT_EQ(bed.text(kIntro + "lba_tiaozhancishu"), "0/0");
    EXPECT_TRUE(bed.isShown(slot(1) + "/img_xing3"));

    // The lit dots of the path stand on the dot centres, lit.
    std::vector<engine::Vec2> lit;
    auto* map = dynamic_cast<ui::ScrollView*>(bed.find(kPage + "slv_map"));
    ASSERT_NE(map, nullptr);
    for (const engine::NodePtr& child : map->innerContainer().children()) {
        // The lit dot over each unlit one.
        if (dynamic_cast<engine::Sprite*>(child.get()) != nullptr && child->localZOrder() == 2 &&
            child->isVisible()) {
            lit.push_back(child->position());
        }
    }
    EXPECT_EQ(lit, dots);

    // A tap on a checkpoint selects it and puts the avatar there.
    ASSERT_TRUE(tapLater(slot(1)));
    EXPECT_EQ(shown.checkpoint()->id, chapter[0]);
    EXPECT_EQ(shown.armature()->position(), positions[0]);
    EXPECT_TRUE(bed.isShown(kIntro + "btn_saodang")) << "three stars offer the sweep";
}

TEST_F(LevelPageTest, TheClearedNoticeShowsOncePerAccountAcrossAStoreReload) {
    ASSERT_NO_FATAL_FAILURE(enter(won(1, 15)));
    open(1);
    bed.advance(0.3);
    EXPECT_EQ(tipsOf(bed, kTipChapterCleared), 1);
    page().update();
    bed.advance(0.3);
    EXPECT_EQ(tipsOf(bed, kTipChapterCleared), 1);
    page().destroy();

    // The flag is in the file: a store read afresh still has it.
    g_localRepository = clsLocalRepository(bed.writable());
    open(1);
    bed.advance(0.3);
    EXPECT_EQ(tipsOf(bed, kTipChapterCleared), 1);
    page().destroy();

    // Another account on the device sees it once for itself.
    const Value index = g_localRepository.get("index");
    g_localRepository.set("index", Value("someone_else"));
    g_localRepository.set("someone_else", Value::table());
    open(1);
    bed.advance(0.3);
    EXPECT_EQ(tipsOf(bed, kTipChapterCleared), 2);
    page().destroy();
    g_localRepository.set("index", index);
}

// Chapter 99 has no bit in the stored words: its notice is kept for the run, not shown again at
// every refresh.
TEST_F(LevelPageTest, ChapterNinetyNinesNoticeShowsOnceARun) {
    std::vector<RecordOf> records = won(99, 3);
    ASSERT_NO_FATAL_FAILURE(enter(records));
    open(99);
    bed.advance(0.3);
    page().update();
    bed.advance(0.3);
    EXPECT_EQ(tipsOf(bed, kTipChapterCleared), 1);
    page().destroy();
    open(99);
    bed.advance(0.3);
    EXPECT_EQ(tipsOf(bed, kTipChapterCleared), 1);
    EXPECT_FALSE(bed.isShown(kPage + "btn_next")) << "chapter 99 has no next chapter";
}

// The next chapter's page replaces this one while this one still plays its exit: the tag is
// given up at once, so the record push and the answers reach the new page.
TEST_F(LevelPageTest, TheNextChapterButtonReplacesThePageWhileTheOldOneHides) {
    ASSERT_NO_FATAL_FAILURE(enter(won(1, 15)));
    open(1);
    ASSERT_TRUE(bed.isShown(kPage + "btn_next"));
    ASSERT_TRUE(tapLater(kPage + "btn_next"));
    EXPECT_EQ(page().mapid(), 2) << "found by its tag while the old page hides";
    readDialogue();
    const std::vector<int> second = ids(2);
    pushRecords({{second[0], 2}});
    bed.advance(2);
    EXPECT_EQ(page().mapid(), 2);
    EXPECT_EQ(page().lastCheckpointID(), second[1]) << "the push reached the new page";
    EXPECT_THAT(bed.pageTags(), ElementsAre(kTagLevelPage));
}

TEST_F(LevelPageTest, NoNextChapterButtonUntilTheNextChapterOpens) {
    std::vector<RecordOf> records = won(1, 14);
    ASSERT_NO_FATAL_FAILURE(enter(records));
    open(1);
    EXPECT_FALSE(bed.isShown(kPage + "btn_next"));
    EXPECT_EQ(tipsOf(bed, kTipChapterCleared), 0);
}

TEST_F(LevelPageTest, TheFirstEntryDialogueIsDoneOnlyOnceItsLastLineIsRead) {
    ASSERT_NO_FATAL_FAILURE(enter({}));
    std::make_shared<clsLevelPage>(1)->show();
    bed.advance(0.5);
    for (int line = 0; line < 3; ++line) {
        ASSERT_NE(dialogueLine(), nullptr);
        engine::tapNode(dialogueLine()->uiRoot());
        bed.advance(0.5);
    }
    // Cut off: the next entry plays it from its start.
    page().destroy();
    if (clsDialoguePage* line = dialogueLine()) {
        line->destroy();
    }
    EXPECT_TRUE(checkMapFirstEnter(1));
    std::make_shared<clsLevelPage>(1)->show();
    bed.advance(0.5);
    ASSERT_NE(dialogueLine(), nullptr);
    EXPECT_EQ(dialogueLine()->dialogueInfo().id, getMapDialogues(1).front());
    EXPECT_EQ(readDialogue(), 7);
    EXPECT_FALSE(checkMapFirstEnter(1));
    page().destroy();

    open(1);
    EXPECT_EQ(dialogueLine(), nullptr);
    page().destroy();
    // An elite chapter has no lines: its first entry is done at once.
    EXPECT_TRUE(checkMapFirstEnter(101));
    open(101);
    EXPECT_FALSE(checkMapFirstEnter(101));
}

// A partner left out of a line-up with room: the run's first chapter entry offers the line-up,
// and no later one does.
TEST_F(LevelPageTest, TheFirstEntryOfTheRunOffersToFillTheLineup) {
    fillLineup = false;
    g_bAskLinup = false; // as at the start of a run
    ASSERT_NO_FATAL_FAILURE(enter({}));
    auto first = std::make_shared<clsLevelPage>(101);
    first->show();
    bed.advance(0.5);
    ASSERT_EQ(tipsOf(bed, 21024), 1);
    EXPECT_TRUE(bed.tips().back().hasConfirm);
    ASSERT_TRUE(bed.confirmLastTip());
    bed.advance(0.5);
    EXPECT_NE(GetPageManager().getPage(kTagHeroPage), nullptr) << "the line-up opens";
    GetPageManager().destroyPage(kTagHeroPage);
    first->destroy();
    open(101);
    EXPECT_EQ(tipsOf(bed, 21024), 1);
}

TEST_F(LevelPageTest, BackClosesThePageAtOnce) {
    ASSERT_NO_FATAL_FAILURE(enter({}));
    open(1);
    ASSERT_TRUE(tapLater(kPage + "btn_back"));
    EXPECT_EQ(GetPageManager().getPage(kTagLevelPage), nullptr);
}

} // namespace
} // namespace test
