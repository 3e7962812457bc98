/*
 * Steps a running scene through chosen times and checks where the light of getIconRunSprite stands
 * after each. Corners are compared as points; between them only the side to which the path bulges
 * is checked.
 */
#include "client/utils/game/IconRunSprite.h"

#include "support/client/ClientBed.h"

namespace {

class IconRunSpriteTest : public test::ClientTest {
protected:
    // The light's place after each of the times, stepped one after the other.
    std::vector<engine::Vec2> path(bool reverse, const std::vector<double>& steps) {
        bed.run(std::make_shared<engine::Scene>());
        auto runner = getIconRunSprite(10, 50, 100, reverse);
        bed.scene()->addChild(runner);
        // The light is the runner's first child, and its position is relative to the runner, so
        // the runner's own place in the scene plays no part.
        const engine::Node& light = *runner->children().at(0);
        std::vector<engine::Vec2> places;
        for (double step : steps) {
            bed.advance(step);
            places.push_back(light.position());
        }
        return places;
    }
};

void expectNear(const std::vector<engine::Vec2>& actual, const std::vector<engine::Vec2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-6) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-6) << "point " << i;
    }
}

// Sides of 50 take 0.15 s and sides of 100 take 0.3 s: one speed.
TEST_F(IconRunSpriteTest, TheLightRunsAroundTheFrameFromItsLowerLeftCornerAndBulgesOutwards) {
    // The steps add up to 0.05, 0.15, 0.45, 0.5, 0.6, 0.9 and 1.05 s. Indexes 0 and 3 fall a third
    // of the way through the left and right sides, the others on corners; the last is one side
    // into the second lap.
    const auto places = path(false, {0.05, 0.1, 0.3, 0.05, 0.1, 0.3, 0.15});
    EXPECT_LT(places[0].x, -5) << "the left side bulges to the left";
    EXPECT_GT(places[3].x, 105) << "the right side bulges to the right";
    expectNear({places[1], places[2], places[4], places[5], places[6]},
               {{0, 50}, {100, 50}, {100, 0}, {0, 0}, {0, 50}});
}

TEST_F(IconRunSpriteTest, AReversedLightPlaysEachMoveBackwardsInTheSameOrder) {
    const auto places = path(true, {0.05, 0.1, 0.3, 0.05, 0.1, 0.3});
    EXPECT_LT(places[0].x, -5);
    EXPECT_LT(places[0].y, 0) << "down first";
    EXPECT_GT(places[3].x, -95) << "the way back up bulges to the right";
    // Each move's offset is negated but the order stays: up 50 becomes down 50 and right 100
    // becomes left 100, so the frame lies below and to the left of the start.
    expectNear({places[1], places[2], places[4], places[5]}, {{0, -50}, {-100, -50}, {-100, 0}, {0, 0}});
}

} // namespace
