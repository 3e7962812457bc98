#include "platform/render/sdl/TtfFonts.h"

#include <gtest/gtest.h>

namespace {

// A second user (a screenshot's fonts beside the program's measurer) comes and goes while the
// first one keeps measuring.
TEST(TtfFonts, OneInstanceGoingAwayLeavesTheOthersWorking) {
    render::TtfFonts kept;
    ASSERT_TRUE(kept.ready());
    TTF_Font* font = kept.font("", 20);
    ASSERT_NE(font, nullptr);
    const int before = kept.width(font, "测试 text");
    {
        render::TtfFonts passing;
        ASSERT_TRUE(passing.ready());
    }
    EXPECT_TRUE(TTF_WasInit() > 0);
    EXPECT_EQ(kept.width(font, "测试 text"), before);
}

} // namespace
