// What a card shows of its row and its hit points: clouds and shadows, the bar's image, the
// name panel and top-grade mark, the bar's reading, and the speech bubble.

#include "CardFixture.h"
#include "client/object/battle/HeroObject.h"
#include "client/object/battle/NpcObject.h"
#include "common/logic/define/Constants.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadingBar.h"
#include "support/LogCapture.h"

#include <ostream>
#include <string>

namespace {

using test::CardTest;

// The cast is to a reference, so a display of another kind throws and fails the test instead of
// yielding null. The bone itself must exist.
const engine::Sprite& boneSprite(const engine::Armature& armature, const char* bone) {
    return dynamic_cast<const engine::Sprite&>(*armature.bone(bone)->display(0));
}

// The size is compared first because the subtraction is unsigned and would wrap for a text shorter
// than the ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct QualityCase {
    int quality;
    const char* cloud;
    const char* hpBar;
};
void PrintTo(const QualityCase& c, std::ostream* os) {
    *os << "quality " << c.quality;
}

class Quality : public CardTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(Quality, PicksCloudsThatExistAndTheBarsImage) {
    // The cloud images must exist before the card is made, since it picks its textures while being
    // built. The content does not matter, so 8 by 8 is enough.
    for (const char* cloud : {"res/UI/yun1.png", "res/UI/yun2.png", "res/UI/yun3.png"})
        bed.writeImage(cloud, 8, 8);
    const QualityCase& c = GetParam();
    const UnitColumns data = row(c.quality);
    auto card = makeCard<clsHeroObject>(kHeroCell, data);
    const engine::Sprite& shaded = boneSprite(*card->armature(), "kapai2");
    const engine::Sprite& plain = boneSprite(*card->armature(), "kapai3");
    ASSERT_TRUE(shaded.texture());
    // Only the end of the key is compared, which leaves room for a directory in front of it.
    EXPECT_TRUE(endsWith(shaded.texture()->key, c.cloud)) << shaded.texture()->key;
    EXPECT_TRUE(endsWith(plain.texture()->key, c.cloud)) << plain.texture()->key;
    // Both clouds use the same picture; the shadow on kapai2 alone tells them apart.
    EXPECT_TRUE(shaded.isShadowEnabled());
    EXPECT_FALSE(plain.isShadowEnabled());
    EXPECT_EQ(card->ld_action_hp()->texture().name, c.hpBar);
    EXPECT_DOUBLE_EQ(card->ld_action_hp()->percent(), 100);
}

// Clouds stop at the third picture, so quality 5 looks like 3. Quality 0 borrows the cloud of
// quality 1 but has a bar image of its own.
const QualityCase kQualities[] = {
    {0, "res/UI/yun1.png", "res/UI/card/img_xuetiao.png"}, {1, "res/UI/yun1.png", "res/UI/xuetiaolv.png"},
    {2, "res/UI/yun2.png", "res/UI/xuetiaolan.png"},       {3, "res/UI/yun3.png", "res/UI/xuetiaozi.png"},
    {5, "res/UI/yun3.png", "res/UI/xuetiaozi.png"},
};
INSTANTIATE_TEST_SUITE_P(Table, Quality, ::testing::ValuesIn(kQualities));

TEST_F(CardTest, TheBodySkinCastsAShadowAndCopiesShowTheSameArt) {
    const UnitColumns data = row();
    auto card = makeCard<clsHeroObject>(kHeroCell, data);
    // The body is an armature nested in the bone kapai1, so its sprite is reached through its own
    // bone named body.
    const auto& body = dynamic_cast<const engine::Armature&>(*card->armature()->bone("kapai1")->display(0));
    EXPECT_EQ(body.armatureName(), "ani_card_body");
    EXPECT_TRUE(boneSprite(body, "body").isShadowEnabled());
    auto copy = card->createSkin();
    // The copy comes back unattached, and whoever asked for it decides where to add it.
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_TRUE(boneSprite(*copy, "body").isShadowEnabled());
    EXPECT_DOUBLE_EQ(card->positionZ(), 30);
}

TEST_F(CardTest, ChangeSkinShowsAPlayingArmatureOnABoneAndReportsWhatIsMissing) {
    const UnitColumns data = row();
    auto card = makeCard<clsHeroObject>(kHeroCell, data);
    // Puts a new armature on the bone and starts it at once, which is why a current movement can
    // be read without advancing time.
    card->changeSkin("effect_gongji", "ani_card_body");
    const auto* shown =
        dynamic_cast<const engine::Armature*>(card->armature()->bone("effect_gongji")->display(0));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->currentMovement(), "1");

    const test::LogCapture log;
    card->changeSkin("no_bone", "ani_card_body");
    // Here the bone exists and the armature does not: the call logs the missing name and leaves
    // the bone without a display.
    card->changeSkin("effect_shouji", "ani_none");
    EXPECT_TRUE(log.contains("no_bone is incorrect!"));
    EXPECT_TRUE(log.contains("ani_none is incorrect!"));
    EXPECT_EQ(card->armature()->bone("effect_shouji")->displayCount(), 0u);
}

struct NameCase {
    const char* what;
    int id;
    int quality;
    bool namePanel;
    // The mark sits inside the name panel, so it cannot show where the panel is hidden, even for a
    // top-grade lead hero.
    bool mark;
};
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.what;
}

class NamePanel : public CardTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NamePanel, ShowsTheNameExceptOnTheLeadHero) {
    const NameCase& c = GetParam();
    const UnitColumns data = row(c.quality, c.id);
    // The returned pointer can be dropped: the scene holds the card, and the checks find it by
    // path.
    makeCard<clsHeroObject>(kHeroCell, data);
    EXPECT_EQ(bed.isShown(path(kHeroCell, "pnl_card/pnl_name")), c.namePanel);
    EXPECT_EQ(bed.isShown(path(kHeroCell, "pnl_card/pnl_name/img_shen")), c.mark);
    // The name is filled in even when the panel is hidden, as for the lead hero.
    EXPECT_EQ(bed.text(path(kHeroCell, "pnl_card/pnl_name/lbt_name")), "name");
}

const NameCase kNames[] = {
    {"a partner", 10100, 3, true, false},
    {"a top-grade partner", 10100, VAR_QUALITY_ZHUAN, true, true},
    {"the lead hero", VAR_LEAD_HERO[0], 3, false, false},
    {"a top-grade lead hero", VAR_LEAD_HERO[0], VAR_QUALITY_ZHUAN, false, false},
};
INSTANTIATE_TEST_SUITE_P(Table, NamePanel, ::testing::ValuesIn(kNames));

struct HpCase {
    double hp;
    double maxHp;
    double shownHp;
    double percent;
};
void PrintTo(const HpCase& c, std::ostream* os) {
    *os << "hp " << c.hp << " of " << c.maxHp;
}

class HpBar : public CardTest, public ::testing::WithParamInterface<HpCase> {};

TEST_P(HpBar, ClampsTheShownHitPointsAndReadsWholePercents) {
    const HpCase& c = GetParam();
    const UnitColumns data = row();
    auto card = makeCard<clsNpcObject>(kEnemyCell, data);
    // The maximum is changed on the unit and the current value on the card, because the tick takes
    // the maximum from the unit but works on the card's own hit points.
    unit(kEnemyCell).state.set(FvField::maxHp, c.maxHp);
    card->hp = c.hp;
    card->onTick(0);
    EXPECT_DOUBLE_EQ(card->hp, c.shownHp);
    EXPECT_DOUBLE_EQ(card->ld_action_hp()->percent(), c.percent);
    EXPECT_EQ(card->getState(), "StateWait") << "alive until the playback says otherwise";
}

// Hit points are capped at the maximum and cut to whole numbers, then the percent is cut too:
// 505.5 becomes 505, and 50.5 percent reads 50. A negative value is kept as it is while the bar
// stops at 0. At 0.4 the bar is empty, yet the card still waits.
const HpCase kHp[] = {
    {1500, 1000, 1000, 100}, {999.9, 1000, 999, 99}, {505.5, 1000, 505, 50},
    {-20, 1000, -20, 0},     {0.4, 1000, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, HpBar, ::testing::ValuesIn(kHp));

struct BubbleCase {
    int cell;
    engine::Vec2 position;
    bool mirrored;
    double scale;
};
void PrintTo(const BubbleCase& c, std::ostream* os) {
    *os << "cell " << c.cell;
}

class Bubble : public CardTest, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(Bubble, StandsWhereItsCellWantsItAndPopsUpWhenSpeaking) {
    const BubbleCase& c = GetParam();
    const UnitColumns data = row();
    // Made without a unit, because some of the cells in the table, such as 11 and 12, are not
    // filled in this battle. Only the cell number matters for the bubble.
    auto card = makeCard<clsNpcObject>(c.cell, data, false);
    ui::Widget& box = *card->dialogueBox();
    EXPECT_FALSE(box.isVisible());
    EXPECT_DOUBLE_EQ(box.position().x, c.position.x);
    EXPECT_DOUBLE_EQ(box.position().y, c.position.y);
    EXPECT_DOUBLE_EQ(box.scale(), c.scale);
    EXPECT_EQ(dynamic_cast<ui::ImageView&>(*box.childByName("img_bg")).sprite().isFlippedX(), c.mirrored);

    card->speak("hello");
    EXPECT_TRUE(box.isVisible());
    EXPECT_DOUBLE_EQ(box.opacity(), 0);
    // The bubble starts transparent at half its size and grows within 0.2 seconds. In cell 2 that
    // is 0.7 to 1.4, while its height goes from 0 to 50.
    EXPECT_DOUBLE_EQ(box.scale(), c.scale / 2);
    bed.advance(0.2);
    EXPECT_DOUBLE_EQ(box.opacity(), 255);
    EXPECT_DOUBLE_EQ(box.scale(), c.scale);
    EXPECT_DOUBLE_EQ(box.position().y, c.position.y + 50);
    EXPECT_EQ(bed.text("card" + std::to_string(c.cell) + "/pnl_duibai/lbt_duibai"), "hello");
    // Speaking again must return to the cell's own scale, not multiply it once more; the height
    // does add up, by 50 each time.
    card->speak("again");
    bed.advance(0.2);
    EXPECT_DOUBLE_EQ(box.scale(), c.scale);
    EXPECT_DOUBLE_EQ(box.position().y, c.position.y + 100) << "nothing moves it back down";
}

// The layout puts the bubble's corner at (-100, 120); centred, a 200 x 90 bubble stands at (0, 165).
const BubbleCase kBubbles[] = {
    {2, {-200, 0}, true, 1.4},  {4, {190, 80}, false, 1.8}, {6, {-210, 80}, true, 1.8},
    {7, {210, 70}, false, 1.8}, {9, {-240, 65}, true, 1.8}, {11, {-240, 100}, true, 1.8},
    {1, {0, 165}, false, 1},    {12, {0, 165}, false, 1},
};
INSTANTIATE_TEST_SUITE_P(Table, Bubble, ::testing::ValuesIn(kBubbles));

} // namespace
