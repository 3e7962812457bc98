/*
 * Plays the floating numbers of clsNumber on the test clock and checks their look at fixed
 * moments. A number is given its kind, which picks the atlas, the starting scale and, for a
 * critical hit, a second label as halo; play then runs a pop, a hold and a fade. The kinds differ
 * in scale and halo but share one length of 0.75 s, after which the number leaves its parent.
 */
#include "client/object/number/Number.h"

#include "platform/engine/Scene.h"
#include "support/LogCapture.h"
#include "support/client/ClientBed.h"

#include <memory>

namespace {

constexpr double kFrame = test::ClientBed::kFrameSeconds;

class Number : public test::ClientTest {
protected:
    void SetUp() override {
        scene = std::make_shared<engine::Scene>();
        bed.run(scene);
    }

    // The kind has to be set before play, since play without one only logs that there is no
    // action. The returned pointer keeps the number readable after it has removed itself.
    std::shared_ptr<clsNumber> playNumber(int kind, engine::Node* parent = nullptr) {
        auto number = std::make_shared<clsNumber>();
        number->initWithType(kind);
        number->setPosition(320, 568);
        number->play();
        (parent != nullptr ? *parent : *scene).addChild(number);
        return number;
    }

    engine::ScenePtr scene;
};

// Kinds that start at scale 0 grow into view, while hits and critical hits begin at full size.
TEST_F(Number, EachKindHasItsAtlasAndStartingScale) {
    struct Case {
        int kind;
        const char* atlas;
        double scale;
    };
    for (const Case c :
         {Case{NumberTypeHarm, "res/UI/jian.png", 1}, Case{NumberTypeCritical, "res/UI/bao.png", 1},
          Case{NumberTypeHeal, "res/UI/jia.png", 0}, Case{NumberTypePoisioning, "res/UI/jiandu.png", 0}}) {
        SCOPED_TRACE(c.kind);
        auto number = std::make_shared<clsNumber>();
        EXPECT_EQ(number->labelAltas().string(), "");
        number->initWithType(c.kind);
        const engine::LabelAtlas& label = number->labelAltas();
        EXPECT_EQ(number->type(), c.kind);
        EXPECT_EQ(label.charMapFile(), c.atlas);
        EXPECT_EQ(label.string(), "/234") << "the placeholder until setValue";
        // In ASCII '/' comes directly before '0', so cell 0 of the atlas holds the sign and the
        // digits follow from cell 1.
        EXPECT_EQ(label.startChar(), '/');
        EXPECT_DOUBLE_EQ(label.itemWidth(), 35);
        EXPECT_DOUBLE_EQ(label.itemHeight(), 63);
        EXPECT_EQ(label.anchorPoint(), (engine::Vec2{0.5, 0.5}));
        EXPECT_DOUBLE_EQ(label.scale(), c.scale);
        EXPECT_EQ(number->halo() != nullptr, c.kind == NumberTypeCritical);
    }
}

TEST_F(Number, SetValueShowsTheSignCellThenTheDigitsOnTheHaloToo) {
    auto number = std::make_shared<clsNumber>();
    number->initWithType(NumberTypeCritical);
    ASSERT_NE(number->halo(), nullptr);
    EXPECT_EQ(number->halo()->string(), "/234");
    number->setValue(1089);
    EXPECT_DOUBLE_EQ(number->value(), 1089);
    EXPECT_EQ(number->labelAltas().string(), "/1089");
    EXPECT_EQ(number->halo()->string(), "/1089");
    // The sign takes a cell too: "/1089" is five cells of 35, which makes 175.
    EXPECT_DOUBLE_EQ(number->labelAltas().contentSize().width, 5 * 35);
}

TEST_F(Number, AHitPopsHoldsAndFadesBackToFullSize) {
    auto number = playNumber(NumberTypeHarm);
    const engine::LabelAtlas& label = number->labelAltas();
    // The pop peaks at 0.1 s and is back to normal at 0.15 s. Full opacity holds until at least
    // 0.4 s, and the fade is over at 0.75 s.
    bed.advance(0.1);
    EXPECT_DOUBLE_EQ(label.scale(), 1.5);
    EXPECT_DOUBLE_EQ(label.opacity(), 155);
    bed.advance(0.05);
    EXPECT_DOUBLE_EQ(label.scale(), 1);
    EXPECT_DOUBLE_EQ(label.opacity(), 255);
    bed.advance(0.25);
    EXPECT_DOUBLE_EQ(label.opacity(), 255) << "held";
    // One step before the end the label is nearly faded but still attached, the last moment at
    // which its final scale can be read in the tree.
    bed.advance(0.35 - kFrame);
    EXPECT_GT(label.opacity(), 0);
    EXPECT_LT(label.opacity(), 255);
    EXPECT_DOUBLE_EQ(label.scale(), 1) << "a hit ends at full size";
    EXPECT_NE(number->parent(), nullptr);
}

TEST_F(Number, AHealGrowsOutOfNothing) {
    auto number = playNumber(NumberTypeHeal);
    const engine::LabelAtlas& label = number->labelAltas();
    EXPECT_DOUBLE_EQ(label.scale(), 0);
    bed.advance(kFrame);
    EXPECT_GT(label.scale(), 0);
    // The first step must land below the 1.5 peak, which shows growth and not a jump.
    EXPECT_LT(label.scale(), 1.5);
    bed.advance(0.15 - kFrame);
    EXPECT_DOUBLE_EQ(label.scale(), 1);
}

TEST_F(Number, ACriticalHitFlashesItsHaloAndEndsAtOneAndAHalf) {
    auto number = playNumber(NumberTypeCritical);
    const engine::LabelAtlas& label = number->labelAltas();
    engine::LabelAtlas& halo = *number->halo();
    // The halo stays hidden until the label reaches its peak at 0.1 s. It then grows from 2.0 to
    // 3.5 while fading out, and is gone at 0.3 s.
    bed.advance(0.1 - kFrame);
    EXPECT_FALSE(halo.isVisible());
    bed.advance(kFrame);
    EXPECT_DOUBLE_EQ(label.scale(), 2.0);
    EXPECT_DOUBLE_EQ(label.opacity(), 155);
    EXPECT_TRUE(halo.isVisible());
    EXPECT_DOUBLE_EQ(halo.scale(), 2.0);
    EXPECT_DOUBLE_EQ(halo.opacity(), 255);
    bed.advance(0.05);
    EXPECT_DOUBLE_EQ(label.scale(), 1.5);
    EXPECT_DOUBLE_EQ(label.opacity(), 255);
    bed.advance(0.15);
    EXPECT_DOUBLE_EQ(halo.scale(), 3.5);
    EXPECT_DOUBLE_EQ(halo.opacity(), 0);
    // 0.3 s have passed, so this stops one step before 0.75 s.
    bed.advance(0.45 - kFrame);
    EXPECT_DOUBLE_EQ(label.scale(), 1.5) << "a critical hit ends at one and a half";
    EXPECT_NE(number->parent(), nullptr);
}

TEST_F(Number, EveryKindRemovesItselfThreeQuartersOfASecondAfterPlay) {
    for (int kind : {NumberTypeHarm, NumberTypeCritical, NumberTypeHeal, NumberTypePoisioning}) {
        SCOPED_TRACE(kind);
        auto number = playNumber(kind);
        bed.advance(0.75 - kFrame);
        EXPECT_NE(number->parent(), nullptr);
        bed.advance(kFrame);
        EXPECT_EQ(number->parent(), nullptr);
    }
}

TEST_F(Number, ANumberUnderARemovedParentGoesWithIt) {
    auto holder = std::make_shared<engine::Node>();
    scene->addChild(holder);
    // The shared pointer returned is a temporary that dies with this statement, which leaves the
    // holder's tree as the owner of the number.
    const std::weak_ptr<clsNumber> number = playNumber(NumberTypeCritical, holder.get());
    // The holder goes at 0.2 s, in the middle of the animation; the wait that follows runs past
    // the 0.75 s at which the number would have removed itself.
    bed.advance(0.2);
    holder->removeFromParent();
    holder.reset();
    bed.advance(1);
    EXPECT_TRUE(number.expired());
}

TEST_F(Number, PlayWithoutAKindSaysSo) {
    test::LogCapture log;
    auto number = std::make_shared<clsNumber>();
    number->play();
    EXPECT_TRUE(log.contains("action is nil"));
    // Clearing the log makes sure that the second "action is nil" comes from the second play. An
    // unknown kind leaves the type at 0, so play still has nothing to run.
    log.clear();
    number->initWithType(5);
    EXPECT_TRUE(log.contains("number type unknown: 5"));
    EXPECT_EQ(number->type(), 0);
    number->play();
    EXPECT_TRUE(log.contains("action is nil"));
}

} // namespace
