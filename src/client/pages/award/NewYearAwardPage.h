#pragma once

// The festival page: eleven days of rewards inside the festival's window; its frame always
// previews the festival's partner.

#include "client/pages/award/DayAwardPage.h"

class clsNewYearAwardPage : public clsDayAwardPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_xinnianjiangli.json";
    static constexpr int kDays = 11;
    static constexpr int kPreviewHero = 30800;
    static constexpr int kTipEnded = 60013;
    static constexpr int kTipNotStarted = 60015;

    clsNewYearAwardPage();

protected:
    int claimedDays() const override;
    bool claimedToday() const override;
    std::vector<int> shownDays(int claimed) const override;
    std::optional<LootList> dayAward(int day) const override;
    bool framePreviews(int claimed) const override;
    std::string frameTexture(int claimed) const override;
    // The window's checks are the client's pre-checks: they run only with the switch on.
    void sendClaim() const override;
};
