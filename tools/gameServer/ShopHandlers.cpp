/*
 * Sells shop goods and rerolls the two rolled shops, working on one player's save. Both request
 * handlers call updateShops once a role is known, so the checks after it see today's counters and
 * a current roll. A purchase then keeps a fixed order: priceIn finds the cost, refusal runs every
 * check, and only a zero tip lets spend, recordSale and creditLoot change the save. Changes are
 * pushed before the answer. Goods lists and purchase records sit in save.shops, while currencies,
 * VIP level, the stamina and vigour counts and the next roll time sit in save.playerinfo.
 */
#include "CH/ch_price/GoodsRules.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/Clans.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <string>
#include <vector>

#include <shop.pb.h>

namespace loopback {

namespace {

// Tips of the client's table: the VIP level is too low, no purchases left, and the shortage of
// each currency.
constexpr int kVipTooLow = 1001;
constexpr int kNoPurchasesLeft = 20603;
constexpr int kNoGems = 100000;
constexpr int kNoSoul = 100001;
constexpr int kNoGold = 100002;
constexpr int kNoPrestige = 100003;
// The clan store's: the clan's level is below the goods'.
constexpr int kClanLevelTooLow = 600015;

// The refresh token, spent before gems.
constexpr int kRefreshToken = 5204;
// Goods a rolled shop shows, and how long a roll lasts.
constexpr int kRolledGoods = 6;
// Three hours are 10800 seconds; updateShops adds them to the time of a roll to get the time of
// the next one.
constexpr std::int64_t kRollSeconds = 3 * 3600;
constexpr std::int64_t kDaySeconds = 86400;

bool rolledShop(int shopType) {
    return shopType == VAR_SHOP_SHENMI || shopType == VAR_SHOP_HUNYU;
}

// Every type other than VAR_SHOP_SHENMI lands in the soul shop, so callers must pass a rolled
// shop's type. The mutable accessors also create a shop that is not there yet, which makes its
// has_ test true from then on.
ShopMsg& shopOf(PlayerInfoMsg& shops, int shopType) {
    return shopType == VAR_SHOP_SHENMI ? *shops.mutable_specialshop() : *shops.mutable_soulshop();
}

// The shop message is made on first use. The reference points into the optional, so it holds only
// until save.shops is reset or replaced.
PlayerInfoMsg& shopsOf(PlayerSave& save) {
    if (!save.shops) {
        save.shops.emplace();
    }
    return *save.shops;
}

// Six different goods of the shop, picked by a small generator from the seed: the same seed
// rolls the same goods on every machine.
void roll(PlayerSave& save, int shopType, std::uint64_t seed) {
    std::vector<int> ids;
    for (const GoodsRow& goods : g_goodsConfig) {
        if (goods.shopType == shopType) {
            ids.push_back(goods.id);
        }
    }
    // Sorting the ids makes the pick independent of the order in which the goods table is walked.
    std::ranges::sort(ids);
    ShopMsg& shop = shopOf(shopsOf(save), shopType);
    shop.clear_shopitems();
    shop.set_refreshprice(ch_refreshShopCost());
    // The shop type goes into the start value, so two shops rolled with the same seed follow
    // different sequences. The unsigned arithmetic wraps at 64 bits, which is well defined.
    std::uint64_t state = seed * 6364136223846793005ULL + static_cast<std::uint64_t>(shopType);
    // A shop with fewer goods than kRolledGoods shows all it has: with four ids the loop ends
    // after four picks. The empty test also keeps the modulo below from dividing by zero.
    for (int picked = 0; picked < kRolledGoods && !ids.empty(); ++picked) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The index comes from the upper bits, because the low bits of such a generator repeat
        // after short periods.
        const auto at = static_cast<std::size_t>((state >> 33) % ids.size());
        ShopItemMsg& item = *shop.add_shopitems();
        item.set_id(ids[at]);
        item.set_sellout(false);
        // Removing the picked id is what keeps the goods different from each other.
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

// Goods without a record count as zero sales. The number is today's only because updateShops has
// emptied the record on a change of day.
int soldToday(const PlayerInfoMsg& shops, int goodsId) {
    for (const GoodsBuyRecordMsg& record : shops.goodsbuyrecord().items()) {
        if (record.id() == goodsId) {
            return record.sellcount();
        }
    }
    return 0;
}

// Keeps one record per goods id: a first sale adds a record with count 1, a later one raises it.
void countSale(PlayerInfoMsg& shops, int goodsId) {
    auto& records = *shops.mutable_goodsbuyrecord()->mutable_items();
    const auto found = std::ranges::find_if(
        records, [goodsId](const GoodsBuyRecordMsg& record) { return record.id() == goodsId; });
    if (found != records.end()) {
        found->set_sellcount(found->sellcount() + 1);
        return;
    }
    GoodsBuyRecordMsg& added = *records.Add();
    added.set_id(goodsId);
    added.set_sellcount(1);
}

// Returns null when the current roll does not hold the goods. The pointer leads into the shop's
// list, so it must not be kept across a roll, which clears that list.
ShopItemMsg* rolledEntry(PlayerInfoMsg& shops, int shopType, int goodsId) {
    auto& items = *shopOf(shops, shopType).mutable_shopitems();
    const auto found =
        std::ranges::find_if(items, [goodsId](const ShopItemMsg& item) { return item.id() == goodsId; });
    return found != items.end() ? &*found : nullptr;
}

// A currency not listed counts as 0, so a price above 0 in it is refused before spend, whose
// default branch takes gems.
std::int64_t held(const PlayerInfoMsg& player, Enum_LootType currency) {
    switch (currency) {
    case Enum_LootType::Soul:
        return player.soul();
    case Enum_LootType::Gold:
        return player.gold();
    case Enum_LootType::Gem:
        return player.gem();
    case Enum_LootType::Prestige:
        return player.prestige();
    case Enum_LootType::Contribution:
        return player.contribution();
    default:
        return 0;
    }
}

int shortageTip(Enum_LootType currency) {
    switch (currency) {
    case Enum_LootType::Soul:
        return kNoSoul;
    case Enum_LootType::Gold:
        return kNoGold;
    case Enum_LootType::Prestige:
        return kNoPrestige;
    case Enum_LootType::Contribution:
        return kTipNotNow;
    default:
        return kNoGems;
    }
}

// Subtracts without looking at the balance, so refusal must have passed first. With 500 gold and a
// price of 120, 380 remain.
void spend(PlayerInfoMsg& player, Enum_LootType currency, std::int64_t price) {
    switch (currency) {
    case Enum_LootType::Soul:
        player.set_soul(player.soul() - price);
        break;
    case Enum_LootType::Gold:
        player.set_gold(player.gold() - price);
        break;
    case Enum_LootType::Prestige:
        player.set_prestige(player.prestige() - price);
        break;
    case Enum_LootType::Contribution:
        player.set_contribution(player.contribution() - price);
        break;
    default:
        player.set_gem(player.gem() - price);
        break;
    }
}

struct Price {
    Enum_LootType currency = Enum_LootType::Gem;
    int amount = 0;
};

// What one purchase costs in the shop that sells the row: the mall in gems by its rules, the
// mystery shop at its discount, the soul and prestige shops at the list price.
std::optional<Price> priceIn(int shopType, const GoodsRow& goods, const PlayerInfoMsg& player) {
    std::optional<int> amount;
    Enum_LootType currency = ch_goodsCurrency(goods);
    if (shopType == VAR_SHOP_SHANGCHENG || shopType == VAR_SHOP_LIBAO) {
        // Both counts feed the price, so it is right only after updateShops has reset them for a
        // new day. The currency is set to gems here whatever the row says.
        amount = ch_mallPrice(goods, player.buystaminacount(), player.buyvigourcount());
        currency = Enum_LootType::Gem;
    } else {
        // Every other shop type comes this way, the clan store included; the flag is true for
        // VAR_SHOP_SHENMI alone.
        amount = ch_rolledPrice(goods, shopType == VAR_SHOP_SHENMI);
    }
    if (!amount) {
        return std::nullopt;
    }
    return Price{currency, *amount};
}

// The refusal of a purchase: the tip, nothing changed.
int refusal(PlayerSave& save, int shopType, const GoodsRow* goods, const std::optional<Price>& price) {
    // Read without a test, so the caller must have made sure of a role.
    PlayerInfoMsg& player = *save.playerinfo;
    PlayerInfoMsg& shops = shopsOf(save);
    // The shop type comes from the request and has chosen the price rule, so a row belonging to
    // another shop is refused rather than sold at the wrong shop's price.
    if (goods == nullptr || goods->shopType != shopType || !price) {
        return kTipNotNow;
    }
    // The clan store sells to members, its goods' level being the clan's.
    const bool clanStore = shopType == VAR_SHOP_BANGGONG;
    const Clan* clan = clanStore ? clanOf(save, ownPlayerID(save)) : nullptr;
    if (clanStore && clan == nullptr) {
        return kTipNotNow;
    }
    // For clan goods vipLimit is compared with the clan's level, which is why the VIP test further
    // down leaves the clan store out.
    if (clanStore && clan->info.factiondata().level() < goods->vipLimit) {
        return kClanLevelTooLow;
    }
    // A rolled shop sells only what its current roll shows, and each entry once until the next
    // roll.
    if (rolledShop(shopType)) {
        const ShopItemMsg* entry = rolledEntry(shops, shopType, goods->id);
        if (entry == nullptr) {
            return kTipNotNow;
        }
        if (entry->sellout()) {
            return kNoPurchasesLeft;
        }
    }
    if (!clanStore && player.vip() < goods->vipLimit) {
        return kVipTooLow;
    }
    // An empty result means no daily limit and passes; only a limit that is used up refuses.
    if (const std::optional<int> left = ch_goodsLeft(*goods, player.vip(), soldToday(shops, goods->id));
        left && *left == 0) {
        return kNoPurchasesLeft;
    }
    const auto& gifts = shops.giftbagbuyrecord().items();
    // Gift packs whose unique is zero or less are refused once their id is in the gift record.
    if (shopType == VAR_SHOP_LIBAO && goods->unique <= 0 &&
        std::ranges::find(gifts, goods->id) != gifts.end()) {
        return kNoPurchasesLeft;
    }
    // The balance comes last, so a shortage tip appears only when nothing else stands in the way.
    // A balance equal to the price is enough.
    if (held(player, price->currency) < price->amount) {
        return shortageTip(price->currency);
    }
    return 0;
}

// The purchase record counts: today's limited goods, the gift packs bought once, the stamina
// and vigour purchases that set their next price, the rolled entry sold out.
void recordSale(PlayerSave& save, int shopType, const GoodsRow& goods) {
    PlayerInfoMsg& player = *save.playerinfo;
    PlayerInfoMsg& shops = shopsOf(save);
    // These counts go by goods id, not by shop, and raise the input to the next mall price.
    if (goods.id == VAR_STAMINA_ID) {
        player.set_buystaminacount(player.buystaminacount() + 1);
    } else if (goods.id == VAR_VIGOUR_ID) {
        player.set_buyvigourcount(player.buyvigourcount() + 1);
    }
    // Goods with a daily limit are counted in the record that updateShops empties each day. Gift
    // packs without one go to the gift record, which it leaves alone.
    if (ch_goodsLimit(goods, player.vip()) > 0) {
        countSale(shops, goods.id);
    } else if (shopType == VAR_SHOP_LIBAO) {
        shops.mutable_giftbagbuyrecord()->add_items(goods.id);
    }
    if (rolledShop(shopType)) {
        // The entry is used without a null test because refusal has found it and no roll happens
        // between the two calls.
        rolledEntry(shops, shopType, goods.id)->set_sellout(true);
    }
}

void onBuyGoods(Exchange& exchange) {
    buyGoods request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    buyGoodsResponse response;
    response.set_goodsid(request.goodsid());
    if (!save.playerinfo) {
        note("buyGoods: no role");
        response.set_errorid(kTipNotNow);
        exchange.answer("buyGoodsResponse", response);
        return;
    }
    // Must run before pricing and checks: it may reset the counts the price depends on and replace
    // the goods on show.
    updateShops(save, nowSeconds());
    const GoodsRow* goods = g_goodsConfig.find(request.goodsid());
    const std::optional<Price> price =
        goods != nullptr ? priceIn(request.shoptype(), *goods, *save.playerinfo) : std::nullopt;
    if (const int tip = refusal(save, request.shoptype(), goods, price); tip != 0) {
        note("buyGoods: goods " + std::to_string(request.goodsid()) + " of shop " +
             std::to_string(request.shoptype()) + " refused with " + std::to_string(tip));
        response.set_errorid(tip);
        exchange.answer("buyGoodsResponse", response);
        return;
    }
    // A zero tip proves that both goods and price are there, so they are dereferenced freely from
    // here on.
    spend(*save.playerinfo, price->currency, price->amount);
    recordSale(save, request.shoptype(), *goods);
    asynInfo push;
    creditLoot(save, {goods->goodsInfo}, push);
    pushChanges(exchange, push);
    response.set_errorid(0);
    exchange.answer("buyGoodsResponse", response);
}

// A refresh token first, else the gems of the shared price; the new goods go out before the
// answer.
void onRefreshShop(Exchange& exchange) {
    refreshShopRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    refreshShopResponse response;
    // The type test also protects roll and shopOf, which would treat any other type as the soul
    // shop.
    if (!save.playerinfo || !rolledShop(request.shoptype())) {
        note("refreshShopRequest: no role, or shop " + std::to_string(request.shoptype()) + " is not rolled");
        response.set_errorid(kTipNotNow);
        exchange.answer("refreshShopResponse", response);
        return;
    }
    // If the time is over, this rerolls both shops for free first; the paid roll then replaces the
    // requested one.
    updateShops(save, nowSeconds());
    asynInfo push;
    const auto token = std::ranges::find_if(
        save.items, [](const ItemMsg& item) { return item.type() == kRefreshToken && item.count() > 0; });
    if (token != save.items.end()) {
        // A stack that reaches zero is sent with that count, and the count test in the search
        // passes over it next time.
        token->set_count(token->count() - 1);
        *push.mutable_iteminfo()->add_items() = *token;
    } else if (save.playerinfo->gem() >= ch_refreshShopCost()) {
        save.playerinfo->set_gem(save.playerinfo->gem() - ch_refreshShopCost());
    } else {
        note("refreshShopRequest: neither a token nor the gems");
        response.set_errorid(kNoGems);
        exchange.answer("refreshShopResponse", response);
        return;
    }
    // Adding a counter that rises with each refresh gives two refreshes in the same second
    // different seeds. Only the requested shop is rolled, and shoprefreshcd stays, so the timed
    // roll still comes when it was due.
    roll(save, request.shoptype(),
         static_cast<std::uint64_t>(nowSeconds()) + exchange.state.nextBattleSeed++);
    pushChanges(exchange, push);
    response.set_errorid(0);
    exchange.answer("refreshShopResponse", response);
}

} // namespace

void updateShops(PlayerSave& save, std::int64_t time) {
    if (!save.playerinfo) {
        return;
    }
    PlayerInfoMsg& shops = shopsOf(save);
    // A new day sends the purchase record empty, so the client drops yesterday's counts.
    const std::int64_t today = time / kDaySeconds;
    if (!shops.has_goodsbuyrecord() || save.shopDay != today) {
        shops.mutable_goodsbuyrecord()->clear_items();
        save.playerinfo->set_buystaminacount(0);
        save.playerinfo->set_buyvigourcount(0);
        save.shopDay = today;
    }
    // Called only to mark the gift record as present, even when it is empty; its contents stay.
    shops.mutable_giftbagbuyrecord();
    PlayerInfoMsg& player = *save.playerinfo;
    // One time serves both shops, so a missing shop or an expired time rolls the two together. A
    // time equal to shoprefreshcd already counts as expired. A roll at 1000000 sets the next to
    // 1010800.
    if (!shops.has_specialshop() || !shops.has_soulshop() || player.shoprefreshcd() <= time) {
        roll(save, VAR_SHOP_SHENMI, static_cast<std::uint64_t>(time));
        roll(save, VAR_SHOP_HUNYU, static_cast<std::uint64_t>(time));
        player.set_shoprefreshcd(time + kRollSeconds);
    }
}

// Each row pairs a request with its handler and a second function that answers kTipNotNow without
// reading the request or touching the save.
void addShopHandlers(HandlerTable& table) {
    const auto refuseBuy = [](Exchange& exchange) {
        buyGoodsResponse response;
        response.set_errorid(kTipNotNow);
        exchange.answer("buyGoodsResponse", response);
    };
    const auto refuseRefresh = [](Exchange& exchange) {
        refreshShopResponse response;
        response.set_errorid(kTipNotNow);
        exchange.answer("refreshShopResponse", response);
    };
    table.insert({
        {"buyGoods", {true, onBuyGoods, refuseBuy}},
        {"refreshShopRequest", {true, onRefreshShop, refuseRefresh}},
    });
}

} // namespace loopback
