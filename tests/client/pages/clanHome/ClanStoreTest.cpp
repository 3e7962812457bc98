// The clan store of the clan home against the loopback server: the goods of the clan shop by id
// with the clan level, the merit and the purchases left, the client's refusals (the clan level
// before the limit), a purchase in merit through the shops' message with the store redrawn, and
// rows that slide in on the first showing only.

#include "ClanHomeFixture.h"
#include "client/units/Alert.h"
#include "client/user/ClientUser.h"
#include "client/utils/response/EventResponse.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WidgetLookup.h"
#include "support/loopback/LoopbackClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <shop.pb.h>

namespace {

using test::ClanHomeTest;
using testing::ElementsAre;

std::string store(const std::string& path) {
    return ClanHomeTest::hallPath(clsClanStorePage::kClassName, path);
}

ui::ScrollView& goodsList(test::ClientBed& bed) {
    auto* list = dynamic_cast<ui::ScrollView*>(bed.find(store("slv_list")));
    if (list == nullptr) {
        throw std::logic_error("no goods list");
    }
    return *list;
}

// The rows in the list, top down.
std::vector<engine::Node*> rows(test::ClientBed& bed) {
    std::vector<engine::Node*> shown;
    for (const engine::NodePtr& row : goodsList(bed).innerContainer().children()) {
        shown.push_back(row.get());
    }
    return shown;
}

std::string rowText(engine::Node& row, const std::string& path) {
    const auto* label = ui::findAs<ui::AtlasLabel>(&row, path);
    return label == nullptr ? "?" : label->string();
}

class ClanStoreTest : public ClanHomeTest {
protected:
    // A clan of level 2 whose member has 500 merit and bought goods 602 three times today.
    void startStore() {
        ClanHomeTest::Clan clan;
        clan.level = 2;
        ClanHomeTest::Member member;
        member.contribution = 500;
        member.bought = {{602, 3}};
        ASSERT_NO_FATAL_FAILURE(start(clan, member));
        openHome();
        openStore();
    }

    void tapBuy(engine::Node& row) {
        engine::Node* button = ui::findPath(&row, "btn_duihuan");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(engine::tapNode(*button).reached);
        bed.advance(0.3);
    }
};

TEST_F(ClanStoreTest, TheStoreShowsTheClanLevelTheMeritAndThePurchasesLeftByGoodsId) {
    ASSERT_NO_FATAL_FAILURE(startStore());
    clsClanStorePage& page = *clsClanHomePage::running()->clanStorePage();
    std::vector<int> ids;
    for (const GoodsRow* goods : page.itemsData()) {
        ids.push_back(goods->id);
    }
    EXPECT_THAT(ids, ElementsAre(601, 602, 603));
    EXPECT_EQ(bed.text(store("img_dengji/lba_dengji")), "2");
    EXPECT_EQ(bed.text(store("img_banggong/lba_banggong")), "500");
    const std::vector<engine::Node*> shown = rows(bed);
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_EQ(rowText(*shown[0], "img_keguomai/lba_cishu"), "3");
    EXPECT_EQ(rowText(*shown[1], "img_keguomai/lba_cishu"), "0");
    EXPECT_EQ(rowText(*shown[0], "lba_money"), "100");
    EXPECT_GT(shown[0]->position().y, shown[1]->position().y) << "stacked from the top by id";
}

// In a level-2 clan: goods 603 needs level 3 (refused before its limit is looked at), goods 602
// has none left; goods 601 goes to the server and the store shows the purchase.
TEST_F(ClanStoreTest, TheClientRefusesByClanLevelThenByLimitAndAPurchaseRedrawsTheStore) {
    ASSERT_NO_FATAL_FAILURE(startStore());
    std::vector<engine::Node*> shown = rows(bed);
    ASSERT_EQ(shown.size(), 3U);
    ASSERT_NO_FATAL_FAILURE(tapBuy(*shown[2]));
    ASSERT_NO_FATAL_FAILURE(tapBuy(*shown[1]));
    EXPECT_THAT(tipIds(),
                ElementsAre(clsClanStorePage::kTipClanLevelLow, clsClanStorePage::kTipNoPurchasesLeft));
    EXPECT_TRUE(sent().empty());

    ASSERT_NO_FATAL_FAILURE(tapBuy(*shown[0]));
    const std::shared_ptr<clsAlert> alert = g_curAlert.lock();
    ASSERT_TRUE(alert);
    EXPECT_THAT(alert->content(), testing::HasSubstr("100功勋购买"));
    ASSERT_NO_FATAL_FAILURE(confirmAlert());
    deliver([] { return !g_eventResponse.isPending("buyGoodsResponse"); });
    const buyGoods request = test::lastRequest<buyGoods>(*server, "buyGoods");
    EXPECT_EQ(request.shoptype(), 6);
    EXPECT_EQ(request.goodsid(), 601);
    EXPECT_EQ(g_User.contribution, 400);
    EXPECT_EQ(bed.text(store("img_banggong/lba_banggong")), "400");
    shown = rows(bed);
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_EQ(rowText(*shown[0], "img_keguomai/lba_cishu"), "2");
    EXPECT_EQ(popups().size(), 1U) << "the goods bought pop up";
}

TEST_F(ClanStoreTest, RowsSlideInOnTheFirstShowingOnly) {
    ASSERT_NO_FATAL_FAILURE(start());
    openHome();
    const auto sliding = [this] {
        std::size_t running = 0;
        for (engine::Node* row : rows(bed)) {
            running += row->numberOfRunningActions();
        }
        return running;
    };
    tap(homePath("pnl_ditu/img_dixing/btn_danjiange"));
    EXPECT_GT(sliding(), 0U) << "the first showing slides the rows in";
    bed.advance(2);
    clsClanStorePage& page = *clsClanHomePage::running()->clanStorePage();
    EXPECT_TRUE(page.isPlayEffect());
    page.setVisible(false);
    tap(homePath("pnl_ditu/img_dixing/btn_danjiange"));
    EXPECT_EQ(sliding(), 0U) << "a later showing draws the rows in place";
}

} // namespace
