// The mall's goods list and the mystery shop drawn offscreen against their reference images.
// After a deliberate change of drawing, run with IC_UPDATE_REFERENCE=1 and look at the images.

#include "StoreFixture.h"
#include "common/logic/define/Tags.h"
#include "support/client/ScreenReference.h"

namespace {

using test::StoreTest;

TEST_F(StoreTest, TheMallsGoodsList) {
    ASSERT_NO_FATAL_FAILURE(start({.vip = 2}));
    open();
    bed.advance(3);
    test::expectScreenLikeReference(bed, "store_mall.png", "store-");
}

TEST_F(StoreTest, TheMysteryShopWithItsDiscounts) {
    ASSERT_NO_FATAL_FAILURE(start({.refreshTokens = 2, .shops = [](PlayerInfoMsg& shops) {
                                       for (const int id : {3001, 3002, 3004, 3005, 3007, 3010}) {
                                           shops.mutable_specialshop()->add_shopitems()->set_id(id);
                                       }
                                       shops.mutable_specialshop()->mutable_shopitems(1)->set_sellout(true);
                                       shops.mutable_soulshop()->add_shopitems()->set_id(1001);
                                   }}));
    open(kStoreActionMystery);
    bed.advance(0.5);
    test::expectScreenLikeReference(bed, "store_mystery.png", "store-");
}

} // namespace
