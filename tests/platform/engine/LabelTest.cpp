#include "platform/engine/Label.h"

#include "ResourceFixture.h"
#include "platform/engine/TextMetrics.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(TextMetrics, FixedMetricsAreHalfWidthForAsciiAndFullForTheRest) {
    struct Case {
        const char* text;
        double wrap;
        Size size;
    };
    const Case cases[] = {
        {"abc", 0, {30, 20}},     {"中文", 0, {40, 20}}, {"a中", 0, {30, 20}}, {"a\nbbb", 0, {30, 40}},
        {"中文字", 45, {40, 40}}, {"中", 5, {20, 20}},   {"", 0, {0, 20}},     {"\xFF\xFE", 0, {40, 20}},
    };
    const FixedTextMetrics metrics;
    for (const auto& c : cases) {
        EXPECT_EQ(metrics.measure(c.text, "", 20, c.wrap), c.size) << c.text;
    }
}

using test::ResourceTest;

TEST_F(ResourceTest, LabelsTakeTheirSizeFromTheMeasurerOrTheirDimensions) {
    auto label = Label::create("ok", "", 24);
    EXPECT_EQ(label->contentSize(), (Size{24, 24}));
    label->setDimensions({280, 30});
    EXPECT_EQ(label->contentSize(), (Size{280, 30}));

    auto digits = LabelAtlas::create("/234", "res/UI/jian.png", 35, 63, '/');
    EXPECT_EQ(digits->contentSize(), (Size{140, 63}));
    digits->setString("12345");
    EXPECT_EQ(digits->contentSize(), (Size{175, 63}));
}

} // namespace
