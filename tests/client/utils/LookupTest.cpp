/*
 * Exercises the widget lookups on the fixture's layout: paths walked name by name, lists of names,
 * and a lookup that also re-anchors the widget it finds. A name missing under its parent gives
 * nullptr, and the tests read the logged parent and name through LogCapture.
 */
#include "client/utils/Lookup.h"

#include "WidgetsFixture.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace {

class Lookup : public test::WidgetsTest {};

TEST_F(Lookup, PathsWalkDirectChildrenAndThroughScrollViews) {
    EXPECT_EQ(getwidget(root.get()), root.get());
    EXPECT_EQ(getwidget(nullptr, "btn_a"), nullptr);
    EXPECT_EQ(getwidget(root.get(), {"slv_list", "btn_inner"}), bed.find("pnl_root/slv_list/btn_inner"));
    test::LogCapture log;
    EXPECT_EQ(getwidget(root.get(), "lbt_count"), nullptr) << "one name is a direct child only";
    // The walk stops at lbt_none, so x is not looked up; the log names the first missing step and
    // the whole path.
    EXPECT_EQ(getwidget(root.get(), {"pnl_info", "lbt_none", "x"}), nullptr);
    EXPECT_TRUE(log.contains("pnl_info has no child lbt_none (path pnl_info/lbt_none/x)"));
}

TEST_F(Lookup, ByNameAListGivesEachChildInOrder) {
    test::LogCapture log;
    EXPECT_THAT(getWidgetByName(*root, std::vector<std::string>{"btn_b", "btn_none", "btn_a"}),
                ::testing::ElementsAre(bed.find("pnl_root/btn_b"), nullptr, bed.find("pnl_root/btn_a")));
    EXPECT_TRUE(log.contains("pnl_root has no child btn_none"));
}

TEST_F(Lookup, CentringTheAnchorKeepsTheNodeInPlace) {
    engine::Node& info = *getwidget(root.get(), "pnl_info"); // a panel: anchored at its lower left
    // With a scale of 2 the position has to shift by half the scaled size when the anchor moves to
    // the middle; a shift by the unscaled size would move the box.
    info.setScale(2);
    const engine::Rect before = info.worldBoundingBox();
    EXPECT_EQ(getFormatWidget(root.get(), "pnl_info"), &info);
    EXPECT_EQ(info.anchorPoint(), (engine::Vec2{0.5, 0.5}));
    EXPECT_EQ(info.worldBoundingBox(), before);
    EXPECT_TRUE(getwidget(&info, "lbt_count")->isCascadeOpacityEnabled());
    EXPECT_EQ(size_2_point({3, 4}, 2), (engine::Vec2{6, 8}));
}

} // namespace
