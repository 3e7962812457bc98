// The mall's goods list and the mystery shop drawn offscreen against their reference images.
// After a deliberate change of drawing, run with IC_UPDATE_REFERENCE=1 and look at the images.

#include "HubPicture.h"
#include "StoreFixture.h"
#include "common/logic/define/Tags.h"
#include "support/client/ScreenReference.h"

namespace {

using test::StoreTest;

// As a player opens it: the hub's shop building, which hides the hub's own widgets.
void openFromHub(test::ClientBed& bed) {
    ASSERT_TRUE(bed.tap("kTagMainScene/pnl_root/pnl_world/pnl_orgin/img_world/btn_zhenbaoge"));
    bed.advance(1);
}

TEST_F(StoreTest, TheMallsGoodsList) {
    ASSERT_NO_FATAL_FAILURE(start({.vip = 2}));
    ASSERT_NO_FATAL_FAILURE(openFromHub(bed));
    bed.advance(3);
    test::hideMarqueeLine();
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
    ASSERT_NO_FATAL_FAILURE(openFromHub(bed));
    ASSERT_TRUE(bed.tap("kTagStoreActionPage/pnl_root/pnl_biaoqian/btn_shenmishangdian"));
    bed.advance(1.5);
    test::hideMarqueeLine();
    test::expectScreenLikeReference(bed, "store_mystery.png", "store-");
}

} // namespace
