/*
 * Draws the mystery shop and the soul shop from one base page, with a Shop record supplying what
 * differs between them. update() reads the player record, rebuilds the grid through placeCell()
 * and fillCell(), and keeps the cells by entry. A tap on a priced cell hands a Purchase to the
 * confirmation dialog, and the refresh button leads to a request that names the shop type. The
 * base constructor does not draw the goods, so each derived constructor ends with update().
 */
#include "client/pages/store/RolledStorePage.h"

#include "CH/ch_noticeTips/StoreTalk.h"
#include "CH/ch_price/GoodsRules.h"
#include "CH/services/RuleServices.h"
#include "client/SendMsg.h"
#include "client/pages/heroAction/HeroActionPage.h"
#include "client/pages/store/StoreGoods.h"
#include "client/units/Alert.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/FunctionPage.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cmath>

#include <shop.pb.h>

namespace {

constexpr double kUpperRowDivisor = 1.9;
constexpr double kLowerRowShare = 362;
constexpr double kRowMargin = 8;
constexpr double kBubblePadding = 20;

const clsRolledStorePage::Shop kMystery{clsMysteryStorePage::kLayout,
                                        kTagMysteryStorePage,
                                        VAR_SHOP_SHENMI,
                                        kStoreActionMystery,
                                        "img_bg",
                                        true,
                                        "黑市购买",
                                        "神秘商店购买"};
const clsRolledStorePage::Shop kSoul{clsSoulStorePage::kLayout,
                                     kTagSoulStorePag,
                                     VAR_SHOP_HUNYU,
                                     kStoreActionSoul,
                                     "img_ditu11",
                                     false,
                                     "鉴玉铺购买",
                                     "魂玉商店购买"};

const char* currencyMark(Enum_LootType currency) {
    switch (currency) {
    case Enum_LootType::Soul:
        return "img_hunyu";
    case Enum_LootType::Gold:
        return "img_yinliang";
    default:
        return "img_yuanbao";
    }
}

} // namespace

// Sets up the parts both shops share but stops short of update(), because that calls
// updateCurrencies(), which is still pure virtual while this constructor runs.
clsRolledStorePage::clsRolledStorePage(const Shop& shop) : clsBasePage(shop.layout), shop_(shop) {
    setTag(shop.tag);
    engine::Node* panel = getwidget(ui_.get(), {kPanel});
    talkView(1);
    if (auto* refreshButton = getwidget<ui::Button>(panel, {"pnl_shuaxinxinxi", "btn_shuaxin"})) {
        addButtonEvent(*refreshButton, [this](ui::Widget&) { refresh(); });
    }
    if (auto* keeper = getwidget<ui::Widget>(panel, {shop.keeper, "img_kanbanniang"})) {
        keeper->setTouchEnabled(true);
        addTouchEndEvent(*keeper, [this](ui::Widget&) { talkView(); });
    }
    ShowContent = {ContentEntry(), ContentEntry(), ContentEntry(getwidget(ui_.get(), {"img_biaoti"})),
                   ContentEntry(getwidget(panel, {"pnl_shuaxinxinxi"}))};
    updateRefreshShopTime("");
}

const std::optional<std::vector<ShopItem>>& clsRolledStorePage::goodsList() const {
    return shop_.shopType == VAR_SHOP_SHENMI ? g_User.specialShop : g_User.soulShop;
}

std::optional<int> clsRolledStorePage::priceOf(const GoodsRow& goods) const {
    return ch_rolledPrice(goods, shop_.discounted);
}

// Rebuilds the whole grid on each call. Without a list the old cells stay as they are; with an
// empty list they are removed and none are added.
void clsRolledStorePage::update() {
    updateCurrencies();
    engine::Node* panel = getwidget(ui_.get(), {kPanel});
    setNumberValue(panel, {"pnl_shuaxinxinxi", "lba_daoju"}, g_User.getItemCount(kRefreshToken));
    const std::optional<std::vector<ShopItem>>& list = goodsList();
    if (!list) {
        return;
    }
    engine::Node* grid = getwidget(panel, {"pnl_shangpin"});
    if (grid == nullptr) {
        return;
    }
    grid->removeAllChildren();
    cells_.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const ShopItem& item = (*list)[i];
        const GoodsRow* goods = g_goodsConfig.find(item.id);
        ui::WidgetPtr cell = goods != nullptr ? createwidget(kCellLayout) : nullptr;
        // A null cell is stored too, so that cells_ keeps the same index as the goods list;
        // leaving it out would shift the entries after it.
        cells_.push_back(cell);
        if (!cell) {
            continue;
        }
        placeCell(*cell, i, list->size());
        fillCell(*cell, *goods, item);
        grid->addChild(cell);
    }
}

// Three a row: entries 1 to 3 in the lower row, 4 to 6 in the upper; more than six goods
// stack further rows upwards, each in its own band of the grid, so no two cells overlap.
void clsRolledStorePage::placeCell(ui::Widget& cell, std::size_t entry, std::size_t count) {
    const engine::Node* grid =
        cell.parent() != nullptr ? cell.parent() : getwidget(ui_.get(), {kPanel, "pnl_shangpin"});
    if (grid == nullptr) {
        return;
    }
    const engine::Size area = grid->contentSize();
    const engine::Size size = cell.contentSize();
    // Three columns leave four gaps: one at each edge and two between. A grid 576 wide gives (576
    // - 456) / 4 = 30, so the second column starts at the cell width plus 60.
    const double gap = (area.width - kCellGaps) / 4;
    // The entry counts from 0 here: entry 4 lands in column 1 of row 1, and seven goods need (7 +
    // 2) / 3 = 3 rows.
    const auto column = static_cast<double>(entry % kPerRow);
    const std::size_t row = entry / kPerRow;
    const std::size_t rows = (count + kPerRow - 1) / kPerRow;
    cell.setAnchorPoint({0, 0});
    const double x = column * (size.width + gap) + gap;
    // Up to two rows keep their full size. In a grid 500 high the lower row sits at (500 - 362) /
    // 3 = 46 and the upper one at 500 / 1.9, about 263.
    if (rows <= 2) {
        cell.setPosition(x, row == 0 ? (area.height - kLowerRowShare) / 3 : area.height / kUpperRowDivisor);
        return;
    }
    // From three rows on, the height is split evenly and a cell shrinks only if it is too tall for
    // its band. With a height of 600 and three rows the band is 200; a cell 240 high gets the
    // scale 192 / 240 = 0.8 and stands 4 above the band's lower edge.
    const double band = area.height / static_cast<double>(rows);
    const double scale = std::min(1.0, (band - kRowMargin) / size.height);
    cell.setScale(scale);
    // The anchor is the lower left corner, so shrinking pulls the cell to the left; half of the
    // lost width is added back to keep it centred in its column.
    cell.setPosition(x + size.width * (1 - scale) / 2,
                     static_cast<double>(row) * band + (band - size.height * scale) / 2);
}

// Goods without a price keep their name, count and icon, but show no currency mark and get no tap
// handler, so they cannot be bought from here.
void clsRolledStorePage::fillCell(ui::Widget& cell, const GoodsRow& goods, const ShopItem& item) {
    setLabelText(&cell, {"lbt_name"}, goodsName(goods), false);
    setNumberValue(&cell, {"lba_num"}, atlasSign(AtlasSign::Times) + std::to_string(goodsCount(goods)));
    setGoodsIcon(getwidget(&cell, {"pnl_icon"}), goods);
    setWidgetVisible(&cell, {"pnl_sellOut"}, item.sellOut);
    setWidgetVisible(&cell, {"pnl_dazhe"}, false);
    const std::optional<int> price = priceOf(goods);
    const Enum_LootType currency = ch_goodsCurrency(goods);
    for (const Enum_LootType each : {Enum_LootType::Soul, Enum_LootType::Gold, Enum_LootType::Gem}) {
        setWidgetVisible(&cell, {currencyMark(each)}, price && each == currency);
    }
    if (!price) {
        return;
    }
    if (shop_.discounted) {
        setNumberValueOther(&cell, {"lba_jiage"}, *price, kLargeNumber);
        if (goods.discount > 0) {
            // The cast drops a fraction, so 8 and 8.5 would both pick img_zhekou8.png.
            const int tenths = static_cast<int>(goods.discount);
            setWidgetVisible(&cell, {"pnl_dazhe"}, true);
            setNumberValueOther(&cell, {"pnl_dazhe", "lba_jiage"}, goods.price[1], kLargeNumber);
            setWidgetTexture(&cell, {"pnl_dazhe", "img_dazhe"},
                             "res/UI/store/img_zhekou" + std::to_string(tenths) + ".png");
        }
    } else {
        setNumberValue(&cell, {"lba_jiage"}, *price);
    }
    if (auto* touch = getwidget<ui::Widget>(&cell, {"img_bg"})) {
        touch->setTouchEnabled(true);
        // Keeps the id instead of the row and looks up row and price again at the tap, so the
        // dialog asks for the price that holds then. If either is gone, the tap does nothing.
        addTouchEndEvent(*touch, [this, id = goods.id](ui::Widget&) {
            const GoodsRow* row = g_goodsConfig.find(id);
            const std::optional<int> now = row != nullptr ? priceOf(*row) : std::nullopt;
            if (now) {
                confirmPurchase({shop_.shopType, row, *now, ch_goodsCurrency(*row), shop_.spendingIOS,
                                 shop_.spendingOther},
                                "\n    ");
            }
        });
    }
}

// The token count and the price only word the question. The request carries just the shop type, so
// it does not tell the server how the refresh is paid.
void clsRolledStorePage::refresh() {
    const int tokens = g_User.getItemCount(kRefreshToken);
    const std::optional<int>& named =
        shop_.shopType == VAR_SHOP_SHENMI ? g_User.specialShopRefreshPrice : g_User.soulShopRefreshPrice;
    const std::string text =
        tokens > 0
            ? "#FF8E5512是否消耗一个刷新符刷新商店？"
            : "#FF8E5512是否消耗" + std::to_string(named.value_or(ch_refreshShopCost())) + "元宝刷新商店？";
    // Captures the shop type by value rather than this, so the answer does not depend on the page
    // still being there.
    MessageBoxShow("#FFFFFFFF提示", text, AlertShowType::Pop, Alert::OK | Alert::CANCEL,
                   [shopType = shop_.shopType] {
                       refreshShopRequest request;
                       request.set_shoptype(shopType);
                       sendMsg("refreshShopRequest", request, "refreshShopResponse");
                   });
}

void clsRolledStorePage::talkView(std::optional<int> count) {
    engine::Node* keeper = getwidget(ui_.get(), {kPanel, shop_.keeper});
    auto* bubble = getwidget<ui::Widget>(keeper, {"img_chat"});
    auto* line = getwidget<ui::TextLabel>(keeper, {"img_chat", "lbt_chat"});
    if (bubble == nullptr || line == nullptr) {
        return;
    }
    const std::optional<std::vector<std::string>> lines = ch_storeTalk(shop_.storeKind);
    if (!lines || lines->empty()) {
        bubble->setVisible(false);
        return;
    }
    bubble->setVisible(true);
    line->setVisible(true);
    const int n = count.value_or(static_cast<int>(lines->size()));
    // Draws a number counted from 1 up to n. An n below 1 is raised to 1, and a number past the
    // last line yields an empty text.
    const int drawn = ruleRandom(1, std::max(1, n));
    const std::string shown =
        drawn <= static_cast<int>(lines->size()) ? (*lines)[static_cast<std::size_t>(drawn - 1)] : "";
    line->setString(shown);
    bubble->setCascadeOpacityEnabled(true);
    bubble->setOpacity(0);
    // Counts characters, not bytes, since a common Chinese character takes three bytes in UTF-8.
    // Ten characters at font size 20 give a bubble 10 * 20 + 20 = 220 wide, and the line is then
    // centred on that new width.
    const double characters = static_cast<double>(ui::utf8Length(shown));
    bubble->setContentSize({characters * line->fontSize() + kBubblePadding, bubble->contentSize().height});
    line->setPosition(bubble->contentSize().width / 2, line->position().y);
    // Stops a running fade first, so that a quick second tap does not leave two sequences changing
    // the same opacity. The line fades in, stays and fades out for one second each.
    bubble->stopAllActions();
    bubble->runAction(engine::sequence(engine::fadeIn(kTalkFadeSeconds), engine::delayTime(kTalkFadeSeconds),
                                       engine::fadeOut(kTalkFadeSeconds)));
}

void clsRolledStorePage::updateRefreshShopTime(const std::string& text) {
    setLabelText(ui_.get(), {kPanel, "pnl_shuaxinxinxi", "lbt_daojishi"}, text, false);
}

clsMysteryStorePage::clsMysteryStorePage() : clsRolledStorePage(kMystery) {
    update();
}

// A balance that the player record does not hold is shown as 0.
void clsMysteryStorePage::updateCurrencies() {
    setNumberValueOther(ui_.get(), {kPanel, "img_ditu", "lba_gem"},
                        static_cast<double>(g_User.gem.value_or(0)));
    setNumberValueOther(ui_.get(), {kPanel, "img_ditu", "lba_gold"},
                        static_cast<double>(g_User.gold.value_or(0)));
}

clsSoulStorePage::clsSoulStorePage() : clsRolledStorePage(kSoul) {
    if (auto* refine = getwidget<ui::Button>(ui_.get(), {kPanel, "img_ditu", "btn_lianhua"})) {
        addButtonEvent(*refine, [](ui::Widget&) {
            if (checkFunctionOpenned(Enum_Function::Refine)) {
                std::make_shared<clsHeroActionPage>(kHeroActionRefine)->show();
            }
        });
    }
    update();
}

void clsSoulStorePage::updateCurrencies() {
    setNumberValueOther(ui_.get(), {kPanel, "img_ditu", "lba_hunyu"},
                        static_cast<double>(g_User.soul.value_or(0)));
    setNumberValueOther(ui_.get(), {kPanel, "pnl_shuaxinxinxi", "lba_gem"},
                        static_cast<double>(g_User.gem.value_or(0)));
}
