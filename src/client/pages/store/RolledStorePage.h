#pragma once

// The mystery and soul tabs of the shop screen: goods the server rolls for the player (the
// player record's `specialShop` and `soulShop`), drawn in a grid of three a row, a refresh for
// a token or the server's gem price, the shared countdown and the shopkeeper's lines. The
// mystery shop sells at its discounts; the soul shop at list price, with a way to the refine tab.

#include "client/pages/BasePage.h"
#include "client/user/UserEntries.h"
#include "common/logic/config/Rows.h"

#include <optional>
#include <string>
#include <vector>

class clsRolledStorePage : public clsBasePage {
public:
    static constexpr const char* kCellLayout = "res/UI/ui_list_store1.json";
    static constexpr const char* kPanel = "pnl_caozuoqu";
    static constexpr int kRefreshToken = 5204;
    static constexpr int kPerRow = 3;
    static constexpr double kCellGaps = 456;
    static constexpr double kLargeNumber = 100000;
    static constexpr double kTalkFadeSeconds = 1;

    // What sets one rolled shop apart from the other.
    struct Shop {
        const char* layout;
        int tag;
        int shopType;
        int storeKind;
        // Where the shopkeeper stands under `pnl_caozuoqu`.
        const char* keeper;
        bool discounted;
        const char* spendingIOS;
        const char* spendingOther;
    };

    explicit clsRolledStorePage(const Shop& shop);

    // Currencies, tokens and the grid from the player record.
    void update() override;
    // One shopkeeper line, drawn from the first `count` lines (none: all).
    void talkView(std::optional<int> count = std::nullopt);
    // The countdown clock's text, as the shop screen passes it.
    void updateRefreshShopTime(const std::string& text);
    // The refresh dialog: a token when one is held, else the server's gem price.
    void refresh();

    int shopType() const { return shop_.shopType; }
    // The cells of the grid by entry (1 on), nullptr for an entry without a goods row.
    const std::vector<ui::WidgetPtr>& cells() const { return cells_; }
    // The price a cell shows: the list price, less the mystery shop's discount.
    std::optional<int> priceOf(const GoodsRow& goods) const;

protected:
    virtual void updateCurrencies() = 0;

private:
    const std::optional<std::vector<ShopItem>>& goodsList() const;
    void placeCell(ui::Widget& cell, std::size_t entry, std::size_t count);
    void fillCell(ui::Widget& cell, const GoodsRow& goods, const ShopItem& item);

    Shop shop_;
    std::vector<ui::WidgetPtr> cells_;
};

class clsMysteryStorePage : public clsRolledStorePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_shenmishangdian.json";
    clsMysteryStorePage();

protected:
    void updateCurrencies() override;
};

class clsSoulStorePage : public clsRolledStorePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_hunyushangdian.json";
    clsSoulStorePage();

protected:
    void updateCurrencies() override;
};
