/*
 * Reads layouts from JSON text and checks how tags and z orders arrive in the widgets built from
 * them.
 */
#include "platform/ui/LayoutReader.h"

#include "UiFixture.h"
#include "platform/ui/RichText.h"

#include <climits>

namespace {

using namespace ui;
using LayoutReader = test::UiTest;

TEST_F(LayoutReader, TagsPastTheRangeOfAnIntTakeTheNearestEnd) {
    // Converting a double outside int's range is undefined behaviour, so such tags have to be
    // clamped first; within the range the fraction is dropped, 7.9 giving 7.
    LayoutDocument doc = readLayout(R"({"layout": 1, "root": {"kind": "RichText", "tag": -1e12,
        "elements": [{"type": "text", "text": "a", "tag": 1e10}, {"type": "text", "text": "b", "tag": -3e9},
                     {"type": "image", "path": "c.png", "tag": 7.9}]}})");
    ASSERT_TRUE(doc.root);
    EXPECT_EQ(doc.root->tag(), INT_MIN);
    std::vector<int> tags;
    for (const RichElement& e : static_cast<RichText&>(*doc.root).elements()) {
        tags.push_back(e.tag);
    }
    EXPECT_EQ(tags, (std::vector<int>{INT_MAX, INT_MIN, 7}));
}

TEST_F(LayoutReader, EveryWidgetKeepsItsAuthoredZOrderTheRootToo) {
    LayoutDocument doc = readLayout(R"({"layout": 1, "root": {"kind": "Panel", "z": 3, "children": [
        {"kind": "Panel", "name": "front", "z": 2}, {"kind": "Panel", "name": "back", "z": -1},
        {"kind": "Panel", "name": "plain"}]}})");
    ASSERT_TRUE(doc.root);
    EXPECT_EQ(doc.root->localZOrder(), 3);
    std::vector<std::string> order;
    for (const engine::NodePtr& child : doc.root->children()) {
        order.push_back(child->name() + " " + std::to_string(child->localZOrder()));
    }
    // children() comes sorted by z, not as written: front is authored first but ends last, and
    // plain without a z counts as 0.
    EXPECT_EQ(order, (std::vector<std::string>{"back -1", "plain 0", "front 2"}));
}

} // namespace
