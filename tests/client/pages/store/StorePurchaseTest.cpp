// Buying in every shop against the loopback server: what `buyGoods` carries, the dialogs'
// prices, the limits, the spending reports, the reused rows of the mall, the daily reset, the
// refreshes of the rolled shops and their grid.

#include "StoreFixture.h"
#include "client/Session.h"
#include "client/config/TargetPlatform.h"
#include "client/pages/store/MallStorePage.h"
#include "client/pages/store/PrestigeStorePage.h"
#include "client/pages/store/RolledStorePage.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Labels.h"
#include "platform/ui/WidgetLookup.h"

#include <gmock/gmock.h>

namespace {

using test::StoreTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Purchase = std::pair<int, int>;

constexpr int kStamina = 2001;
constexpr int kSpecialOffer = 2003;      // 100, specially 80
constexpr int kVipOnePack = 5001;        // VIP 1, once, 100 specially 80
constexpr int kPrestigeGoods = 4001;     // 500 prestige, five times
constexpr int kMysteryDiscounted = 3004; // 120 gems at 8 tenths
constexpr int kMysteryGold = 3001;       // 50000 silver at 8 tenths
constexpr int kMysteryPlain = 3002;      // 120 gems
constexpr int kSoulGoods = 1001;         // 200 soul jade

std::string shownText(engine::Node* root, const std::string& path) {
    engine::Node* node = root != nullptr ? ui::findPath(root, path) : nullptr;
    if (const auto* atlas = dynamic_cast<const ui::AtlasLabel*>(node)) {
        return atlas->string();
    }
    if (const auto* text = dynamic_cast<const ui::TextLabel*>(node)) {
        return text->string();
    }
    return "?";
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool shown(engine::Node* root, const std::string& path) {
    engine::Node* node = ui::findPath(root, path);
    return node != nullptr && node->isVisible();
}

// The kept goods-list row that shows the goods now.
ui::Widget& mallRow(int goodsId) {
    for (const MallRow& row : g_mallList) {
        if (row.goodsId == goodsId && row.widget->parent() != nullptr) {
            return *row.widget;
        }
    }
    throw std::logic_error("no goods row shows " + std::to_string(goodsId));
}

void rollShops(PlayerInfoMsg& shops, std::vector<int> mystery, std::vector<int> soul = {kSoulGoods}) {
    for (const int id : mystery) {
        shops.mutable_specialshop()->add_shopitems()->set_id(id);
    }
    for (const int id : soul) {
        shops.mutable_soulshop()->add_shopitems()->set_id(id);
    }
}

class StorePurchase : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        previousPlatform = targetPlatform;
        targetPlatform = TargetPlatform::Android;
    }
    void TearDown() override {
        targetPlatform = previousPlatform;
        StoreTest::TearDown();
    }

    clsMallStorePage& mall(bool gifts = false) {
        clsStoreActionPage& shop = screen ? *screen : open();
        bed.advance(2);
        if (gifts) {
            EXPECT_TRUE(bed.tap(tabPath(kTagMallStorePage, "btn_libao")));
            bed.advance(2);
        }
        return *shop.mallStore();
    }

    // Taps the row's buy button and confirms; the server's answer handled.
    void buyThrough(ui::Widget& row, const std::string& button = "btn_goumai") {
        ASSERT_NO_FATAL_FAILURE(tapIn(row, button));
        ASSERT_NO_FATAL_FAILURE(confirmAndAwait("buyGoodsResponse"));
    }

    TargetPlatform previousPlatform{};
};

// The goods list and the gift-pack list send their own shop ids; the dialog names the price
// the rules give (the stamina rule, the special price) and the server takes that price.
TEST_F(StorePurchase, MallPurchasesSendTheirShopAndTheDialogsPrice) {
    const struct {
        int goods;
        bool gifts;
        int shopType;
        int price;
    } cases[] = {
        {kStamina, false, VAR_SHOP_SHANGCHENG, 15},
        {kSpecialOffer, false, VAR_SHOP_SHANGCHENG, 80},
        {kVipOnePack, true, VAR_SHOP_LIBAO, 80},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.goods);
        ASSERT_NO_FATAL_FAILURE(start({.vip = 1}));
        device->clear();
        clsMallStorePage& tab = mall(each.gifts);
        ui::Widget* row = nullptr;
        if (each.gifts) {
            row = tab.giftRows().front().get();
        } else {
            row = &mallRow(each.goods);
        }
        const std::int64_t gems = *g_User.gem;
        ASSERT_NO_FATAL_FAILURE(tapIn(*row, "btn_goumai"));
        EXPECT_THAT(alertText(), HasSubstr("#FF8E5512\n" + std::to_string(each.price) + "元宝购买#FFFF0000"));
        ASSERT_NO_FATAL_FAILURE(confirmAndAwait("buyGoodsResponse"));
        EXPECT_THAT(purchases(), ElementsAre(Purchase{each.shopType, each.goods}));
        EXPECT_EQ(*g_User.gem, gems - each.price);
        EXPECT_EQ(shownText(&tab.uiRoot(), "pnl_caozuoqu/img_ditu/lba_gem"),
                  std::to_string(gems - each.price));
        EXPECT_THAT(spendings(), ElementsAre("currencySpending 商城购买 1 " + std::to_string(each.price)));
        close();
        net.reset();
    }
}

TEST_F(StorePurchase, ASpecialOfferShowsBothPricesAndTheStruckListPrice) {
    ASSERT_NO_FATAL_FAILURE(start());
    mall();
    ui::Widget& row = mallRow(kSpecialOffer);
    EXPECT_EQ(shownText(&row, "lba_money1"), "100");
    EXPECT_EQ(shownText(&row, "lba_money2"), "80");
    for (const char* mark : {"img_delete", "img_tejia", "img_money2"}) {
        EXPECT_TRUE(shown(&row, mark)) << mark;
    }
    EXPECT_FALSE(shown(&mallRow(kStamina), "img_delete"));
}

// Once its purchases are used, a limited goods shows 0 left and its button refuses with tip
// 20603 without asking or sending; the server refuses what the client lets through.
TEST_F(StorePurchase, LimitedGoodsAreRefusedPastTheirLimit) {
    ASSERT_NO_FATAL_FAILURE(start({.vip = 1}));
    clsMallStorePage& tab = mall(true);
    ASSERT_NO_FATAL_FAILURE(buyThrough(*tab.giftRows().front()));
    ui::Widget& pack = *tab.giftRows().front();
    EXPECT_EQ(shownText(&pack, "img_huawen/lba_cishu"), "0");
    bed.clearTips();
    ASSERT_NO_FATAL_FAILURE(tapIn(pack, "btn_goumai"));
    EXPECT_THAT(tipIds(), ElementsAre(clsMallStorePage::kTipNoPurchasesLeft));
    EXPECT_EQ(alertText(), "");
    EXPECT_EQ(purchases().size(), 1u);

    // A VIP pack above the player's level: the client asks, the server refuses (tip 1001).
    ui::Widget& vipTwo = *tab.giftRows()[1];
    bed.clearTips();
    device->clear();
    ASSERT_NO_FATAL_FAILURE(buyThrough(vipTwo));
    EXPECT_THAT(tipIds(), ElementsAre(1001));
    EXPECT_EQ(purchases().back(), (Purchase{VAR_SHOP_LIBAO, 5002}));
    EXPECT_TRUE(spendings().empty()) << "a refused purchase is not reported";
}

// The report goes out with the server's acceptance: none while the answer is awaited, none
// for a refusal.
TEST_F(StorePurchase, TheSpendingIsReportedOnlyOnceTheServerAccepts) {
    ASSERT_NO_FATAL_FAILURE(start({.gem = 10}));
    mall();
    ASSERT_NO_FATAL_FAILURE(tapIn(mallRow(kStamina), "btn_goumai"));
    ASSERT_NO_FATAL_FAILURE(confirmAlert());
    EXPECT_TRUE(spendings().empty()) << "nothing before the answer";
    ASSERT_NO_FATAL_FAILURE(deliver([] { return !g_eventResponse.isPending("buyGoodsResponse"); }));
    EXPECT_THAT(tipIds(), ElementsAre(100000));
    EXPECT_TRUE(spendings().empty());

    close();
    net.reset();
    ASSERT_NO_FATAL_FAILURE(start({.gem = 100}));
    device->clear();
    mall();
    ASSERT_NO_FATAL_FAILURE(buyThrough(mallRow(kStamina)));
    EXPECT_THAT(spendings(), ElementsAre("currencySpending 商城购买 1 15"));
}

// A kept row of the goods list serves every later mall tab: its button buys the goods at the
// price the row shows now, in the tab open now, never the first fill's.
TEST_F(StorePurchase, AReusedMallRowBuysItsCurrentGoodsAtItsCurrentPrice) {
    ASSERT_NO_FATAL_FAILURE(start({.vip = 3, .staminaBought = 2}));
    mall();
    ui::Widget* first = &mallRow(kStamina);
    EXPECT_EQ(shownText(first, "lba_money1"), "30");
    // Two purchases in the first tab: each push refills the kept row in place.
    for (int bought = 0; bought < 2; ++bought) {
        ASSERT_NO_FATAL_FAILURE(tapIn(mallRow(kStamina), "btn_goumai"));
        EXPECT_THAT(alertText(), HasSubstr("\n30元宝购买"));
        ASSERT_NO_FATAL_FAILURE(confirmAndAwait("buyGoodsResponse"));
    }
    EXPECT_EQ(shownText(first, "lba_money1"), "45");
    close();
    mall();
    ui::Widget& row = mallRow(kStamina);
    EXPECT_EQ(&row, first) << "the row widget is kept";
    const std::int64_t gems = *g_User.gem;
    ASSERT_NO_FATAL_FAILURE(tapIn(row, "btn_goumai"));
    EXPECT_THAT(alertText(), HasSubstr("\n45元宝购买"));
    ASSERT_NO_FATAL_FAILURE(confirmAndAwait("buyGoodsResponse"));
    EXPECT_EQ(purchases().size(), 3u);
    EXPECT_EQ(purchases().back(), (Purchase{VAR_SHOP_SHANGCHENG, kStamina}));
    EXPECT_EQ(*g_User.gem, gems - 45) << "the server took the price the dialog named";
    EXPECT_EQ(*g_User.buyStaminaCount, 5);
    EXPECT_THAT(spendings().back(), "currencySpending 商城购买 1 45");
}

// The once-a-day pack bought today: the next day's first shop answer carries the purchase
// record present and empty, the row shows the purchase again and the live check lets it through.
TEST_F(StorePurchase, ADailyResetThatArrivesEmptyClearsYesterdaysCounts) {
    const auto boughtToday = [](PlayerInfoMsg& shops) {
        GoodsBuyRecordMsg& record = *shops.mutable_goodsbuyrecord()->add_items();
        record.set_id(kVipOnePack);
        record.set_sellcount(1);
    };
    ASSERT_NO_FATAL_FAILURE(start({.vip = 1, .shops = boughtToday}));
    clsMallStorePage& tab = mall(true);
    EXPECT_EQ(shownText(tab.giftRows().front().get(), "img_huawen/lba_cishu"), "0");
    ASSERT_NO_FATAL_FAILURE(tapIn(*tab.giftRows().front(), "btn_goumai"));
    EXPECT_THAT(tipIds(), ElementsAre(clsMallStorePage::kTipNoPurchasesLeft));

    // A day later the player buys something else; the answer's push brings the new day.
    host::setCalendarClock([] { return kNow + 86400; });
    ASSERT_TRUE(bed.tap(tabPath(kTagMallStorePage, "btn_daoju")));
    bed.advance(0.5);
    ASSERT_NO_FATAL_FAILURE(buyThrough(mallRow(kSpecialOffer)));
    ASSERT_TRUE(g_User.goodsBuyRecord);
    EXPECT_TRUE(g_User.goodsBuyRecord->empty());
    // The gift-pack list, built before, shows again as it was; its button checks the record now.
    ASSERT_TRUE(bed.tap(tabPath(kTagMallStorePage, "btn_libao")));
    bed.advance(0.5);
    bed.clearTips();
    ASSERT_NO_FATAL_FAILURE(buyThrough(*tab.giftRows().front()));
    EXPECT_THAT(tipIds(), ElementsAre());
    EXPECT_THAT(purchases(), ElementsAre(Purchase{VAR_SHOP_SHANGCHENG, kSpecialOffer},
                                         Purchase{VAR_SHOP_LIBAO, kVipOnePack}));
    EXPECT_EQ(shownText(tab.giftRows().front().get(), "img_huawen/lba_cishu"), "0") << "redrawn by the push";
}

// The mystery shop sells at its discount (ceil(L x d / 10)) in the goods' own currency and
// reports gem spendings; the soul shop at list price; a bought entry stays, sold out, and the
// server refuses it.
TEST_F(StorePurchase, RolledShopsSellAtTheirPricesAndKeepSoldOutEntries) {
    ASSERT_NO_FATAL_FAILURE(start({.shops = [](PlayerInfoMsg& shops) {
        rollShops(shops, {kMysteryDiscounted, kMysteryGold, kMysteryPlain});
    }}));
    clsStoreActionPage& shop = open(kStoreActionMystery);
    clsRolledStorePage& mystery = *shop.mysteryStore();
    ui::Widget& discounted = *mystery.cells()[0];
    EXPECT_EQ(shownText(&discounted, "lba_jiage"), "96");
    EXPECT_TRUE(shown(&discounted, "pnl_dazhe"));
    EXPECT_EQ(shownText(&discounted, "pnl_dazhe/lba_jiage"), "120");
    EXPECT_TRUE(shown(&discounted, "img_yuanbao"));
    EXPECT_FALSE(shown(mystery.cells()[2].get(), "pnl_dazhe"));
    EXPECT_EQ(shownText(mystery.cells()[1].get(), "lba_jiage"), "40000");
    EXPECT_TRUE(shown(mystery.cells()[1].get(), "img_yinliang"));

    ASSERT_NO_FATAL_FAILURE(tapIn(discounted, "img_bg"));
    EXPECT_THAT(alertText(), HasSubstr("#FF8E5512\n    96元宝购买#FFFF0000"));
    ASSERT_NO_FATAL_FAILURE(confirmAndAwait("buyGoodsResponse"));
    ASSERT_NO_FATAL_FAILURE(tapIn(*mystery.cells()[1], "img_bg"));
    EXPECT_THAT(alertText(), HasSubstr("40000银两购买"));
    ASSERT_NO_FATAL_FAILURE(confirmAndAwait("buyGoodsResponse"));
    EXPECT_THAT(purchases(), ElementsAre(Purchase{VAR_SHOP_SHENMI, kMysteryDiscounted},
                                         Purchase{VAR_SHOP_SHENMI, kMysteryGold}));
    EXPECT_THAT(spendings(), ElementsAre("currencySpending 神秘商店购买 1 96"));
    EXPECT_EQ(*g_User.gold, 500000 - 40000);
    ASSERT_EQ(mystery.cells().size(), 3u);
    EXPECT_TRUE(shown(mystery.cells()[0].get(), "pnl_sellOut"));

    // The sold-out entry is not refused by the client; the server says no.
    bed.clearTips();
    device->clear();
    ASSERT_NO_FATAL_FAILURE(tapIn(*mystery.cells()[0], "img_bg"));
    ASSERT_NO_FATAL_FAILURE(confirmAndAwait("buyGoodsResponse"));
    EXPECT_THAT(tipIds(), ElementsAre(20603));
    EXPECT_TRUE(spendings().empty());

    shop.showAction(kStoreActionSoul);
    bed.advance(1);
    ASSERT_NO_FATAL_FAILURE(tapIn(*shop.soulStore()->cells()[0], "img_bg"));
    EXPECT_THAT(alertText(), HasSubstr("200魂玉购买"));
    ASSERT_NO_FATAL_FAILURE(confirmAndAwait("buyGoodsResponse"));
    EXPECT_EQ(purchases().back(), (Purchase{VAR_SHOP_HUNYU, kSoulGoods}));
    EXPECT_EQ(*g_User.soul, 5000 - 200);
}

TEST_F(StorePurchase, ThePrestigeExchangeCountsItsLimitAndReportsNothing) {
    const auto fourBought = [](PlayerInfoMsg& shops) {
        GoodsBuyRecordMsg& record = *shops.mutable_goodsbuyrecord()->add_items();
        record.set_id(kPrestigeGoods);
        record.set_sellcount(4);
    };
    ASSERT_NO_FATAL_FAILURE(start({.shops = fourBought}));
    clsStoreActionPage& shop = open(kStoreActionPrestige);
    bed.advance(2);
    ui::Widget& row = *shop.prestigeStore()->rows().front();
    EXPECT_EQ(shownText(&row, "img_huawen/lba_cishu"), "1");
    EXPECT_FALSE(shown(&row, "btn_goumai"));
    ASSERT_NO_FATAL_FAILURE(tapIn(row, "btn_duihuan"));
    EXPECT_THAT(alertText(), HasSubstr("#FF8E5512\n500仙誉购买"));
    ASSERT_NO_FATAL_FAILURE(confirmAndAwait("buyGoodsResponse"));
    EXPECT_THAT(purchases(), ElementsAre(Purchase{VAR_SHOP_SHENGWANG, kPrestigeGoods}));
    EXPECT_EQ(*g_User.prestige, 5000 - 500);
    EXPECT_EQ(shownText(&shop.prestigeStore()->uiRoot(), "pnl_caozuoqu/img_ditu/lba_shengwang"), "4500");
    EXPECT_TRUE(spendings().empty());
    ui::Widget& redrawn = *shop.prestigeStore()->rows().front();
    EXPECT_EQ(shownText(&redrawn, "img_huawen/lba_cishu"), "0");
    bed.clearTips();
    ASSERT_NO_FATAL_FAILURE(tapIn(redrawn, "btn_duihuan"));
    EXPECT_THAT(tipIds(), ElementsAre(clsPrestigeStorePage::kTipNoPurchasesLeft));
    EXPECT_EQ(purchases().size(), 1u);
}

// With a token the dialog offers it; without, the gems the server names. OK re-rolls the shop
// on the server, which takes the token; Cancel sends nothing.
TEST_F(StorePurchase, RefreshesOfferATokenOrTheServersPrice) {
    ASSERT_NO_FATAL_FAILURE(start({.refreshTokens = 1, .shops = [](PlayerInfoMsg& shops) {
                                       rollShops(shops, {kMysteryPlain});
                                   }}));
    clsStoreActionPage& shop = open(kStoreActionMystery);
    const std::string refresh = tabPath(kTagMysteryStorePage, "pnl_shuaxinxinxi/btn_shuaxin");
    EXPECT_EQ(bed.text(tabPath(kTagMysteryStorePage, "pnl_shuaxinxinxi/lba_daoju")), "1");
    ASSERT_TRUE(bed.tap(refresh));
    bed.advance(0.3);
    EXPECT_EQ(alertText(), "#FF8E5512是否消耗一个刷新符刷新商店？");
    ASSERT_NO_FATAL_FAILURE(confirmAndAwait("refreshShopResponse"));
    EXPECT_THAT(refreshes(), ElementsAre(VAR_SHOP_SHENMI));
    EXPECT_EQ(g_User.getItemCount(kRefreshToken), 0);
    ASSERT_TRUE(g_User.specialShop);
    EXPECT_EQ(g_User.specialShop->size(), 6u) << "the server rolled six goods";
    EXPECT_EQ(shop.mysteryStore()->cells().size(), 6u);
    EXPECT_EQ(bed.text(tabPath(kTagMysteryStorePage, "pnl_shuaxinxinxi/lba_daoju")), "0");

    // The server names the price with the goods; the dialog says what it named.
    pushPlayer([](PlayerInfoMsg& player) { player.mutable_specialshop()->set_refreshprice(80); });
    ASSERT_TRUE(bed.tap(refresh));
    bed.advance(0.3);
    EXPECT_EQ(alertText(), "#FF8E5512是否消耗80元宝刷新商店？");
    ASSERT_NO_FATAL_FAILURE(cancelAlert());
    EXPECT_EQ(refreshes().size(), 1u);

    // The soul shop's own price comes from the loopback's roll: the shared one.
    shop.showAction(kStoreActionSoul);
    bed.advance(1);
    const std::int64_t gems = *g_User.gem;
    ASSERT_TRUE(bed.tap(tabPath(kTagSoulStorePag, "pnl_shuaxinxinxi/btn_shuaxin")));
    bed.advance(0.3);
    EXPECT_EQ(alertText(), "#FF8E5512是否消耗60元宝刷新商店？");
    ASSERT_NO_FATAL_FAILURE(confirmAndAwait("refreshShopResponse"));
    EXPECT_THAT(refreshes(), ElementsAre(VAR_SHOP_SHENMI, VAR_SHOP_HUNYU));
    EXPECT_EQ(*g_User.gem, gems - 60);
}

// Six goods fill the two rows, 1 to 3 below and 4 to 6 above, left to right; more goods stack
// further rows, and no two cells overlap or leave the grid.
TEST_F(StorePurchase, TheRolledGridPlacesEveryGoodsApart) {
    ASSERT_NO_FATAL_FAILURE(start());
    clsStoreActionPage& shop = open(kStoreActionMystery);
    const auto cellBoxes = [&] {
        std::vector<engine::Rect> boxes;
        for (const ui::WidgetPtr& cell : shop.mysteryStore()->cells()) {
            boxes.push_back(cell->boundingBox());
        }
        return boxes;
    };
    for (const int count : {6, 9, 10}) {
        SCOPED_TRACE(count);
        pushPlayer([count](PlayerInfoMsg& player) {
            for (int i = 0; i < count; ++i) {
                player.mutable_specialshop()->add_shopitems()->set_id(3001 + i % 10);
            }
        });
        const std::vector<engine::Rect> boxes = cellBoxes();
        ASSERT_EQ(boxes.size(), static_cast<std::size_t>(count));
        const engine::Size grid =
            ui::findPath(&shop.mysteryStore()->uiRoot(), "pnl_caozuoqu/pnl_shangpin")->contentSize();
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            EXPECT_GE(boxes[a].origin.y, 0);
            EXPECT_LE(boxes[a].origin.y + boxes[a].size.height, grid.height) << "cell " << a + 1;
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                EXPECT_FALSE(overlap(boxes[a], boxes[b])) << "cells " << a + 1 << " and " << b + 1;
            }
        }
        if (count == 6) {
            EXPECT_LT(boxes[0].origin.x, boxes[1].origin.x);
            EXPECT_LT(boxes[1].origin.x, boxes[2].origin.x);
            EXPECT_LT(boxes[0].origin.y, boxes[3].origin.y) << "entries 4 to 6 stand above";
            EXPECT_EQ(boxes[0].origin.x, boxes[3].origin.x);
        }
    }
}

} // namespace
