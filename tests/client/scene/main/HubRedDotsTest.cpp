// The hub's red dots: the menu dot that three flags share, a locked feature that leaves its
// building unmarked without a word, the channel that drops one task, and spare gear that
// would improve the line-up.

#include "CH/ch_collectionReward/CollectionReward.h"
#include "CH/ch_common/FunctionGate.h"
#include "CH/ch_common/RuleTestServices.h"
#include "CH/services/RuleServices.h"
#include "HubFixture.h"
#include "client/utils/game/RemindImg.h"
#include "common/logic/config/GameData.h"

#include <gtest/gtest.h>
#include <map>
#include <string_view>

namespace {

using test::HubTest;

class HubRedDotsTest : public HubTest {
protected:
    // Buildings and entries are marked by adding a child with this tag, so its presence is the
    // test. The three img_new dots below are widgets of the layout and are checked by their
    // visibility instead.
    bool marked(std::string_view path) { return bed.childWithTag(path, kRemindImgTag) != nullptr; }

    static constexpr const char* kMenuDot = "pnl_root/pnl_mainmenu/btn_menu/img_new";
    static constexpr const char* kBagDot = "pnl_root/pnl_mainmenu/btn_zhuangbei/img_new";
    static constexpr const char* kAlbumDot = "pnl_root/pnl_mainmenu/btn_tujian/img_new";
    static constexpr const char* kLineup =
        "pnl_root/pnl_world/pnl_orgin/img_world/btn_zhenrong/img_liezhenlou";
};

TEST_F(HubRedDotsTest, TheAlbumFlagKeepsTheMenuDotWhenTheOtherRulesFindNothing) {
    setPlayerLevel(30);
    // The threshold is read from the rules, so the album can be filled to exactly that number.
    // With a threshold of 10, for example, it would hold 10000 to 10009.
    const std::optional<RewardTier> first = ch_getNextCollectionReward(1);
    ASSERT_TRUE(first);
    g_User.collectionReward = 1;
    g_User.herocollection.emplace();
    for (int i = 0; i < first->threshold; ++i) {
        g_User.herocollection->insert(10000 + i);
    }
    auto hub = runHub();
    // The album rule runs first and lights the shared menu dot. The two rules after it find
    // nothing and would put the dot out if they set it from their own result alone.
    hub->remindCollecttion();
    hub->remindCompound();
    hub->remindItemCanUse();
    EXPECT_TRUE(bed.find(kAlbumDot)->isVisible());
    EXPECT_TRUE(bed.find(kMenuDot)->isVisible()) << "the album flag alone lights the menu";
    EXPECT_FALSE(bed.find(kBagDot)->isVisible());

    // One hero fewer leaves the album just short of the threshold, so both the album's dot and the
    // menu's must go out.
    g_User.herocollection->erase(10000);
    hub->remindCollecttion();
    EXPECT_FALSE(bed.find(kAlbumDot)->isVisible());
    EXPECT_FALSE(bed.find(kMenuDot)->isVisible());
}

TEST_F(HubRedDotsTest, ALockedFeatureLeavesItsBuildingUnmarkedAndSaysNothing) {
    // Three explorations are waiting, which would mark the building if the feature were open. Only
    // the gate can keep it unmarked here.
    g_User.exploreCount = 3;
    setPlayerLevel(1);
    ASSERT_NE(ch_checkFunctionOpenned(Enum_Function::Explore, 1, 0), 0) << "explore opens later than level 1";
    auto hub = runHub();
    const char* explore = "pnl_root/pnl_world/pnl_orgin/img_world/btn_xunxian/img_xunxian";
    EXPECT_FALSE(marked(explore));
    EXPECT_TRUE(bed.tips().empty());

    // The same count now passes the gate, and the rule is run again by hand. Setting the count to
    // 0 afterwards shows that the rule also removes a mark it has placed.
    setPlayerLevel(80);
    hub->remindExplore();
    EXPECT_TRUE(marked(explore));
    g_User.exploreCount = 0;
    hub->remindExplore();
    EXPECT_FALSE(marked(explore));
}

TEST_F(HubRedDotsTest, OnUcTheBindingTask2601AloneMarksNothingButAnotherReadyTaskDoes) {
    setPlayerLevel(1);
    // Without this row in the task table, the first check below would hold for the wrong reason.
    ASSERT_NE(g_taskDataConfig.find(2601), nullptr);
    // Every daily and experience task claimed but 2601, which a bound account has reached.
    const TaskRow* levelTask = nullptr;
    // Each id goes into both records, whichever of them its category uses, so that 2601 is the one
    // task left unclaimed. The loop also keeps the first normal task whose condition starts with
    // 1, to be made ready again at the end.
    for (const TaskRow& row : g_taskDataConfig) {
        if (row.id == 2601) {
            continue;
        }
        g_User.dailyTaskRecord.complete.push_back(row.id);
        g_User.experienceTaskRecord.complete.push_back(row.id);
        if (levelTask == nullptr && row.category == VAR_Task_Category_Noraml && !row.condition.empty() &&
            row.condition[0] == 1) {
            levelTask = &row;
        }
    }
    ASSERT_NE(levelTask, nullptr);
    // Meets the condition of task 2601, so that on "uc" only the channel can keep the button
    // unmarked.
    g_User.isCompleteAccount = 1;
    auto hub = runHub();
    const char* task = "pnl_root/btn_jiangli";
    {
        // The override lasts until the closing brace. The next remindTask therefore runs on the
        // ordinary channel, with the player's records unchanged.
        test::ChannelOverride channel("uc");
        hub->remindTask();
        EXPECT_FALSE(marked(task));
    }
    hub->remindTask();
    EXPECT_TRUE(marked(task)) << "other channels count 2601";

    test::ChannelOverride channel("uc");
    // Takes the level task out of the claimed ones and raises the player to the level it asks for,
    // the second number of its condition, or 1 if there is none. A condition of {1, 20} would give
    // level 20.
    std::erase(g_User.experienceTaskRecord.complete, levelTask->id);
    setPlayerLevel(levelTask->condition.size() > 1 ? levelTask->condition[1] : 1);
    hub->remindTask();
    EXPECT_TRUE(marked(task));
}

TEST_F(HubRedDotsTest, SpareGearMarksTheLineupOnlyWhenItFillsOrRaisesAPlace) {
    setPlayerLevel(80);
    // Two pieces for one slot, of two qualities.
    const EquipmentRow* low = nullptr;
    const EquipmentRow* high = nullptr;
    for (const EquipmentRow& a : g_equipDataConfig) {
        for (const EquipmentRow& b : g_equipDataConfig) {
            // The null check keeps the first pair found; later pairs pass through the loops
            // without effect.
            if (low == nullptr && a.slot == b.slot && a.quality < b.quality) {
                low = &a;
                high = &b;
            }
        }
    }
    ASSERT_NE(low, nullptr);
    auto hub = runHub();
    // Maps an instance id to the type of the piece and the instance id of its wearer, where 0
    // means that nobody wears it. No rule is called by hand after a push: the message itself has
    // to bring the mark up to date.
    const auto pushGear = [](std::map<InstanceId, std::pair<int, InstanceId>> pieces) {
        asynInfo message;
        for (const auto& [id, piece] : pieces) {
            EquipMsg& equip = *message.mutable_equipinfo()->add_items();
            equip.set_id(id);
            equip.set_type(piece.first);
            equip.set_lev(1);
            equip.set_heroid(piece.second);
        }
        push(message);
    };
    // The lead (instance 1) wears nothing: any spare piece marks.
    pushGear({{501, {low->id, 0}}});
    EXPECT_TRUE(marked(kLineup));
    // Worn at the same quality: a spare of that quality does not mark.
    pushGear({{500, {low->id, 1}}});
    // Piece 501 from the first push is the spare here. It has the same type as the worn 500, so it
    // raises nothing, and the mark set a moment ago has to go.
    EXPECT_FALSE(marked(kLineup));
    // A spare of a higher quality does.
    pushGear({{502, {high->id, 0}}});
    // The lead still wears 500 of the lower quality, and 502 fits the same slot with a higher one.
    EXPECT_TRUE(marked(kLineup));
}

} // namespace
