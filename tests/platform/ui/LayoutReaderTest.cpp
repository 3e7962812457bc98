#include "platform/ui/LayoutReader.h"

#include "UiFixture.h"
#include "platform/ui/RichText.h"

#include <climits>

namespace {

using namespace ui;
using LayoutReader = test::UiTest;

TEST_F(LayoutReader, TagsPastTheRangeOfAnIntTakeTheNearestEnd) {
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

} // namespace
