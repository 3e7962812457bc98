#pragma once

// The VIP page: the VIP level with the progress to the next, and two panels sharing the card,
// switched by two buttons: the privileges of every VIP level with its VIP gift item, and the
// gift offered at the player's level. Everything is built once, on construction.

#include "client/pages/award/AwardPopup.h"
#include "common/logic/config/Rows.h"

class clsRechargePage : public clsAwardPopup {
public:
    static constexpr const char* kLayout = "res/UI/ui_chongzhi.json";
    static constexpr const char* kCard = "pnl_chongzhi";
    static constexpr int kZOrder = 2;
    static constexpr double kNextFontSize = 23;
    static constexpr int kNextZOrder = 2;

    clsRechargePage();

    // The privileges panel and its title, with the button to the gift.
    void showPrivileges();
    // The gift panel and its title, with the button back to the privileges.
    void showGift();

private:
    void drawVipPanel();
    void drawGift();
    void drawPrivileges();
    void showPanel(bool gift);
};

// The VIP gift item of a VIP level (an ordinary item of subcategory 11), when it exists.
const ItemRow* vipGiftItem(int vipLevel);
