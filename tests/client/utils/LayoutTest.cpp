/*
 * Loads one layout path under different form types and checks which file createwidget picks.
 * setLayoutFormType changes state that later createwidget calls read, so it has to come before the
 * load it should affect. A form type without a variant falls back to the plain file, and a path
 * without a layout gives nullptr.
 */
#include "client/utils/Layout.h"

#include "platform/engine/SpriteFrameCache.h"
#include "platform/host/resources/PackedResources.h"
#include "platform/host/resources/ResourceDict.h"
#include "platform/host/resources/ZipMaker.h"
#include "support/client/ClientBed.h"

namespace {

class Layout : public test::ClientTest {};

TEST_F(Layout, TheFormTypeChoosesTheVariantAndItsAtlases) {
    EXPECT_EQ(createwidget("res/UI/test_variant.json")->name(), "pnl_phone");
    setLayoutFormType("iphone4"); // no such variant
    EXPECT_EQ(createwidget("res/UI/test_variant.json")->name(), "pnl_phone");
    // Has to stand before the ipad load: it shows that the atlas comes with the tablet variant and
    // not with the plain layout.
    EXPECT_FALSE(engine::spriteFrameCache().isLoaded("res/UI/test_variant_ipad1.plist"));
    setLayoutFormType("ipad");
    EXPECT_EQ(createwidget("res/UI/test_variant.json")->name(), "pnl_tablet");
    EXPECT_TRUE(engine::spriteFrameCache().isLoaded("res/UI/test_variant_ipad1.plist"));
    EXPECT_EQ(createwidget("res/UI/test_missing.json"), nullptr);
}

TEST_F(Layout, AVariantOnlyInThePackedResourcesIsLoadedWithTheAsynchronousSwitchOn) {
    const auto archive = bed.writable() / "init.zip";
    ASSERT_TRUE(
        test::makeZip(archive, {{"res/UI/test_variant_iphone4.json",
                                 R"({"layout": 1, "root": {"kind": "Panel", "name": "pnl_small"}})"}}));
    // Registering the archive is what lets createwidget find this variant; without it iphone4
    // falls back to pnl_phone, as in the test above.
    ASSERT_TRUE(host::packedResources().addResZip(archive.string()));
    setLayoutFormType("iphone4");
    EXPECT_EQ(createwidget("res/UI/test_variant.json")->name(), "pnl_small");
    EXPECT_FALSE(host::resourceDict().isEnableAsyn()); // the caller's setting is back
}

} // namespace
