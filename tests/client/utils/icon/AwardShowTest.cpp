/*
 * Checks reward pop-ups through the running scene, both for a single reward and for a list shown
 * one after another. popUps finds them by node name among the scene's children, and the tests then
 * read their labels, order and scale. The first test leaves the clock alone, so what it reads is
 * the state right after the call. The second moves the clock in steps to see when each pop-up
 * starts and that all are gone at the end.
 */
#include "client/utils/icon/AwardShow.h"

#include "IconFixture.h"
#include "client/utils/Text.h"
#include "client/utils/game/NameColors.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Labels.h"
#include "platform/ui/WidgetLookup.h"

#include <algorithm>

namespace {

using test::IconTest;

// The pop-ups in the running scene, in the order they were added.
std::vector<engine::Node*> popUps(engine::Scene& scene) {
    // The pointers are borrowed from the scene, so they hold only while the pop-ups are still in
    // it.
    std::vector<engine::Node*> shown;
    for (const engine::NodePtr& child : scene.children()) {
        if (child->name() == "pnl_itemWindow") {
            shown.push_back(child.get());
        }
    }
    return shown;
}

TEST_F(IconTest, ThePopUpNamesTheLootInItsQualityColour) {
    constexpr engine::Color3 kWhite{255, 255, 255};
    struct Case {
        const char* what;
        Enum_LootType type;
        int id;
        std::string name;
        engine::Color3 color;
    };
    // A fragment takes its colour from what it makes, not from its own row: the treasure fragment
    // has quality 12, yet shows the green of its quality 8 treasure.
    const Case cases[] = {
        {"partner fragment: the partner's colour", Enum_LootType::Item, test::kPartnerChip, "item",
         kNameBlue},
        {"piece fragment: the piece's colour", Enum_LootType::Item, test::kPieceChip, "item", kNamePurple},
        {"treasure fragment: the treasure's colour", Enum_LootType::Item, test::kTreasureChip, "item",
         kNameGreen},
        {"other item", Enum_LootType::Item, test::kPill, "item", kWhite},
        {"equipment", Enum_LootType::Equipment, test::kBluePiece, "piece", kNameBlue},
        {"partner", Enum_LootType::Hero, test::kPurplePartner, "partner", kNamePurple},
        {"treasure", Enum_LootType::Treasure, test::kGreenTreasure, "treasure", kNameGreen},
        {"currency", Enum_LootType::Gem, 0, "元宝", kWhite},
        {"destiny", Enum_LootType::Destiny, 0, "", kWhite},
        {"contribution", Enum_LootType::Contribution, 0, "", kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        awardShow(c.type, c.id, 12);
        // Pop-ups of earlier cases may still be in the scene, so the newest is the last one.
        engine::Node* shown = popUps(*bed.scene()).back();
        auto* name = dynamic_cast<ui::TextLabel*>(ui::findPath(shown, "lbl_name"));
        auto* count = dynamic_cast<ui::AtlasLabel*>(ui::findPath(shown, "lba_count"));
        ASSERT_TRUE(name && count);
        EXPECT_EQ(name->string(), c.name);
        EXPECT_EQ(name->color(), c.color);
        EXPECT_EQ(count->string(), "@12");
        // The count starts where the name ends, so it moves with the length of the name; with a
        // name of no width both share one x.
        EXPECT_DOUBLE_EQ(count->position().x, name->position().x + name->contentSize().width);
        EXPECT_EQ(shown->localZOrder(), kAwardZOrder);
    }
}

TEST_F(IconTest, ThreeRewardsPopUpAFractionOfASecondApartWithTheSoundAtTheCall) {
    awardShowForTable(
        {{Enum_LootType::Gold, 0, 1000}, {Enum_LootType::Soul, 0, 100}, {Enum_LootType::Gem, 0, 10}});
    // The sounds are counted before the clock moves, so they can't depend on the staggered starts.
    const auto sounds = std::count(bed.audioCalls().begin(), bed.audioCalls().end(),
                                   "playEffect res/Sound_Mp3/eft_got_reward.mp3 once");
    EXPECT_EQ(sounds, 3) << "all at the call";
    const std::vector<engine::Node*> shown = popUps(*bed.scene());
    ASSERT_EQ(shown.size(), 3u);
    // All three nodes exist from the call on; a waiting one is told by its scale of 0.
    const auto grown = [&] {
        std::vector<bool> started;
        for (engine::Node* popUp : shown) {
            started.push_back(popUp->scale() > 0);
        }
        return started;
    };
    // The times are steps, not moments: they add up to 0.05, 0.65, 0.75, 1.35 and 1.45 s. The
    // second pop-up therefore starts between 0.65 and 0.75 s and the third between 1.35 and 1.45
    // s. The steps end before the first goes at about 1.7 s, so the pointers in shown still hold.
    const std::pair<double, std::vector<bool>> timeline[] = {
        {0.05, {true, false, false}}, {0.6, {true, false, false}}, {0.1, {true, true, false}},
        {0.6, {true, true, false}},   {0.1, {true, true, true}},
    };
    for (const auto& [step, started] : timeline) {
        bed.advance(step);
        EXPECT_EQ(grown(), started) << "at " << bed.now();
    }
    // Each goes 1.7 s after its start.
    bed.advance(1.7);
    // The clock now stands at 3.15 s, and the third started by 1.45 s, so its 1.7 s are over too.
    EXPECT_TRUE(popUps(*bed.scene()).empty());
}

} // namespace
