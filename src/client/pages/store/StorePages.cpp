/*
 * Connects the shop screen to the page manager and to the server's two shop answers.
 * registerStorePages installs the page factories and both handlers. Each handler first resumes the
 * wait on its answer through g_eventResponse, then shows the error's tip or redraws what is open.
 * Screens of other modules take part through the callback list that registerPurchaseScreen fills.
 */
#include "client/pages/store/StorePages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/pages/PageManager.h"
#include "client/pages/store/StoreActionPage.h"
#include "client/pages/store/StoreGoods.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"

#include <vector>

#include <shop.pb.h>

namespace {

// Built on first use, so a screen can register during start-up in any order. Entries are only
// appended.
std::vector<std::function<bool()>>& purchaseScreens() {
    static std::vector<std::function<bool()>> screens;
    return screens;
}

// Whether a screen that sells is open, each one redrawn.
bool redrawPurchaseScreens() {
    bool open = false;
    if (clsStoreActionPage* screen = clsStoreActionPage::running()) {
        screen->updateCurrency();
        open = true;
    }
    for (const std::function<bool()>& redraw : purchaseScreens()) {
        // redraw() stands left of the || so that it runs for each screen; the other way round, the
        // first open screen would keep the rest from redrawing.
        open = redraw() || open;
    }
    return open;
}

// The record push came first: the lists already show the purchase.
void onBuyGoods(const buyGoodsResponse& message) {
    g_eventResponse.resume("buyGoodsResponse", &message);
    // Settled before the error check returns, so a refused purchase is reported here too, with
    // false.
    settlePurchase(message.goodsid(), message.errorid() == 0);
    if (message.errorid() != 0) {
        showTips(message.errorid());
        return;
    }
    const GoodsRow* goods = g_goodsConfig.find(message.goodsid());
    // The redraw comes first in the condition: it has to happen even for goods missing from the
    // table or with a count of 0, which only lose the pop-up.
    if (redrawPurchaseScreens() && goods != nullptr && goods->goodsInfo.count > 0) {
        awardShow(goods->goodsInfo.type, goods->goodsInfo.id, goods->goodsInfo.count);
    }
}

// The new goods came with the record push; the token spent may have come after the player's
// part of it, so the screen is drawn once more.
void onRefreshShop(const refreshShopResponse& message) {
    g_eventResponse.resume("refreshShopResponse", &message);
    if (message.errorid() != 0) {
        showTips(message.errorid());
        return;
    }
    if (clsStoreActionPage* screen = clsStoreActionPage::running()) {
        screen->update();
    }
}

} // namespace

// The callback is kept for good, so it must stay callable after its screen has closed and then
// answer false.
void registerPurchaseScreen(std::function<bool()> redraw) {
    purchaseScreens().push_back(std::move(redraw));
}

void registerStorePages() {
    clsPageManager& pages = GetPageManager();
    pages.registerTagPage(kTagStoreActionPage, [] { return std::make_shared<clsStoreActionPage>(); });
    for (const auto& [feature, kind] : {std::pair{FunctionPage::MallStore, kStoreActionMall},
                                        std::pair{FunctionPage::SoulStore, kStoreActionSoul},
                                        std::pair{FunctionPage::MysteryStore, kStoreActionMystery},
                                        std::pair{FunctionPage::PrestigeStore, kStoreActionPrestige}}) {
        // The kind is copied into the factory, because the list of pairs is gone by the time a
        // page is made.
        pages.registerFunctionPage(feature,
                                   [shown = kind] { return std::make_shared<clsStoreActionPage>(shown); });
    }
    addTypedHandler<buyGoodsResponse>("buyGoodsResponse", onBuyGoods);
    addTypedHandler<refreshShopResponse>("refreshShopResponse", onRefreshShop);
}
