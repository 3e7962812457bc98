#include "client/utils/Layout.h"

#include "platform/engine/SpriteFrameCache.h"
#include "support/client/ClientBed.h"

namespace {

class Layout : public test::ClientTest {};

TEST_F(Layout, TheFormTypeChoosesTheVariantAndItsAtlases) {
    EXPECT_EQ(createwidget("res/UI/test_variant.json")->name(), "pnl_phone");
    setLayoutFormType("iphone4"); // no such variant
    EXPECT_EQ(createwidget("res/UI/test_variant.json")->name(), "pnl_phone");
    EXPECT_FALSE(engine::spriteFrameCache().isLoaded("res/UI/test_variant_ipad1.plist"));
    setLayoutFormType("ipad");
    EXPECT_EQ(createwidget("res/UI/test_variant.json")->name(), "pnl_tablet");
    EXPECT_TRUE(engine::spriteFrameCache().isLoaded("res/UI/test_variant_ipad1.plist"));
    EXPECT_EQ(createwidget("res/UI/test_missing.json"), nullptr);
}

} // namespace
