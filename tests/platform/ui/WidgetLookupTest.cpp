/*
 * Looks widgets up by path and by name in a tree where two buttons share a name and are told apart
 * by their tags. A path starts at the root's children, without the root's own name, and steps down
 * one child at a time; a search by name goes through the levels itself.
 */
#include "platform/ui/WidgetLookup.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/UiFixture.h"

namespace {

using Lookup = test::UiTest;

// Two subtrees that both hold a "btn_ok"; the second sits inside a scroll view.
const char* kRepeatedNames =
    R"({"layout": 1, "root": {"kind": "Panel", "name": "pnl_root", "size": [640, 1136],
  "children": [
    {"kind": "Panel", "name": "pnl_a", "children": [
      {"kind": "Panel", "name": "pnl_inner", "children": [{"kind": "Button", "name": "btn_ok", "tag": 1}]}]},
    {"kind": "Panel", "name": "pnl_b", "children": [
      {"kind": "ScrollView", "name": "slv_list", "size": [100, 100], "children": [
        {"kind": "Button", "name": "btn_ok", "tag": 2}]}]}]}})";

TEST_F(Lookup, PathsAreWalkedChildByChildAndThroughScrollViews) {
    ui::WidgetPtr root = build(kRepeatedNames);
    ASSERT_TRUE(root);
    // -100 stands for no match, since the buttons have tags 1 and 2.
    const auto tagAt = [&](std::string_view path) {
        engine::Node* n = ui::findPath(root.get(), path);
        return n ? n->tag() : -100;
    };
    EXPECT_EQ(tagAt("pnl_a/pnl_inner/btn_ok"), 1);
    EXPECT_EQ(tagAt("pnl_b/slv_list/btn_ok"), 2);
    EXPECT_EQ(ui::findPath(root.get(), std::vector<std::string>{"pnl_b", "slv_list", "btn_ok"}),
              ui::findPath(root.get(), "pnl_b/slv_list/btn_ok"));
    // A name is a direct child only: no skipping levels.
    std::string missing;
    EXPECT_EQ(ui::findPath(root.get(), "pnl_a/btn_ok", &missing), nullptr);
    // The out parameter names the step that failed; pnl_a itself was found.
    EXPECT_EQ(missing, "btn_ok");
    EXPECT_EQ(ui::findPath(root.get(), ""), root.get());

    // The first match depth first, in drawing order.
    EXPECT_EQ(ui::findFirstByName(root.get(), "btn_ok")->tag(), 1);
    EXPECT_EQ(ui::findFirstByName(root.get(), "btn_none"), nullptr);
    EXPECT_NE(ui::findAs<ui::ScrollView>(root.get(), "pnl_b/slv_list"), nullptr);
    // pnl_b exists but is a Panel, so the typed lookup gives null.
    EXPECT_EQ(ui::findAs<ui::ScrollView>(root.get(), "pnl_b"), nullptr);
}

} // namespace
