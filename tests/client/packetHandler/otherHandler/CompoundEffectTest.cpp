/*
 * Feeds the answers for a joined hero and a joined piece of equipment, then looks for the effect
 * node they put up by its tag. The tests compare its name label with the config row and step
 * virtual time to find when a tap may remove it. Answers with an unknown id, no id or an error
 * must leave no effect behind.
 */
#include "client/packetHandler/otherHandler/CompoundEffect.h"

#include "HookPage.h"
#include "client/utils/Text.h"
#include "client/utils/game/NameColors.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Armature.h"
#include "platform/ui/Labels.h"

#include <item.pb.h>

namespace {

using test::PushTest;

class CompoundEffectTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        bed.loadGameData();
    }

    // Looked up afresh on each call, so a null result shows that the effect has gone; nameLabel()
    // needs it to be present.
    engine::Node* effect() const { return bed.childWithTag("", kTagCompoundEffect); }

    const ui::TextLabel* nameLabel() const {
        for (const auto& child : effect()->children()) {
            if (const auto* label = dynamic_cast<const ui::TextLabel*>(child.get())) {
                return label;
            }
        }
        return nullptr;
    }
};

TEST_F(CompoundEffectTest, TheEffectCannotBeDismissedBeforeItsFirstAnimationHasCompleted) {
    const HeroRow& hero = *g_heroConfig.begin();
    heroFramgentResponse joined;
    joined.set_herotype(hero.id);
    // The await must be registered before the feed, or the pending check below would pass without
    // the handler resuming anything.
    await("heroFramgentResponse");
    feed(joined);
    EXPECT_FALSE(g_eventResponse.isPending("heroFramgentResponse"));
    ASSERT_NE(effect(), nullptr);
    EXPECT_EQ(bed.z("kTagCompoundEffect"), 5);
    const ui::TextLabel* label = nameLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string(label->string()), toUTF8(hero.name));
    EXPECT_EQ(label->color(), getHeroNameColor(hero.quality));

    bed.advance(0.5);
    // This tap comes at 0.5 s, while the animation still runs; the effect must still be there at
    // 0.9 s.
    bed.tap("kTagCompoundEffect");
    bed.advance(0.4);
    ASSERT_NE(effect(), nullptr) << "still joining";

    bed.advance(0.2);
    // At 1.1 s (0.5 + 0.4 + 0.2) the tap is accepted, and the effect is gone 0.1 s later.
    EXPECT_TRUE(bed.tap("kTagCompoundEffect"));
    bed.advance(0.1);
    EXPECT_EQ(effect(), nullptr);
}

TEST_F(CompoundEffectTest, EquipmentTakesItsCardAndEquipmentColourAndUnknownIdsShowNothing) {
    const EquipmentRow& piece = *g_equipDataConfig.begin();
    equipFramgentResponse joined;
    joined.set_equiptype(piece.id);
    feed(joined);
    ASSERT_NE(effect(), nullptr);
    const ui::TextLabel* label = nameLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color(), getEquipNameColor(piece.quality));
    // The equipment effect is taken away by hand so that the null check at the end speaks only for
    // the three messages that follow.
    effect()->removeFromParent();

    heroFramgentResponse unknown;
    unknown.set_herotype(999999);
    feed(unknown);
    heroFramgentResponse absent;
    feed(absent);
    heroFramgentResponse failed;
    // The hero id is valid here, so only the error code can keep the effect from showing. It also
    // accounts for the single tip expected below, as the unknown and absent ids give none.
    failed.set_errorid(1012);
    failed.set_herotype(g_heroConfig.begin()->id);
    feed(failed);
    EXPECT_EQ(effect(), nullptr);
    EXPECT_EQ(tipIds(), std::vector<int>{1012});
}

} // namespace
