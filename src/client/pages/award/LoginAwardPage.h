#pragma once

// The sign-in page: the 60-day series of log-in rewards, shown as seven days from the last
// claimed one on. While the first week lasts, its frame previews the week's partner.

#include "client/pages/award/DayAwardPage.h"

class clsLoginAwardPage : public clsDayAwardPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_loginReward.json";
    static constexpr int kShownDays = 7;
    static constexpr int kPreviewHero = 40600;
    static constexpr int kLastPreviewDay = 7;
    static constexpr const char* kFirstWeekFrame = "res/UI/7tianjiangli/img_biaotiBG.png";
    static constexpr const char* kLaterFrame = "res/UI/7tianjiangli/img_biaotiBG_2.png";

    clsLoginAwardPage();

protected:
    int claimedDays() const override;
    bool claimedToday() const override;
    std::vector<int> shownDays(int claimed) const override;
    std::optional<LootList> dayAward(int day) const override;
    bool framePreviews(int claimed) const override;
    std::string frameTexture(int claimed) const override;
    void sendClaim() const override;
};
