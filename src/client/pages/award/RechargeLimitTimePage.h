#pragma once

// The limited-time top-up page: the reward tiers of the gems topped up inside the event window,
// each claimable once reached, with the window's dates and a countdown to its end; its button
// opens the VIP page.

#include "CH/ch_recharge/RechargeActivity.h"
#include "client/pages/award/AwardPopup.h"

#include <optional>

class clsRechargeLimitTimePage : public clsAwardPopup {
public:
    static constexpr const char* kLayout = "res/UI/ui_chongzhihuodong.json";
    static constexpr const char* kRowLayout = "res/UI/ui_list_chongzhihuodong.json";
    static constexpr const char* kCard = "pnl_content";
    static constexpr const char* kButtonEffect = "ani_jiemianeffect_chongzhihuodong";
    static constexpr int kZOrder = 1;
    static constexpr double kCountdownSeconds = 1;

    clsRechargeLimitTimePage();

    // Rebuilds the tiers and pops the awards of the tier last claimed from this page.
    void update() override;
    // "%d.%02d.%02d--%d.%02d.%02d" of the window's start and end dates.
    static std::string windowText(const EventWindow& window);

protected:
    void onEnter() override;
    void onCleanup() override;

private:
    void buildTiers();
    ui::WidgetPtr buildTier(const RechargeTier& tier, std::int64_t accumulated);
    void showLeftTime();
    void claim(int tierId);

    int serverId_;
    EventWindow window_;
    std::optional<int> claimedTier_;
    engine::EntryHandle countdown_ = 0;
};
