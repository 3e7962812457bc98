#pragma once

// The star-total panel of the world map: the award on offer for a progress total (the
// campaign's stars) against its target list, the progress in red while short and white once
// reached, a claim button that pulses while the award can be claimed. It removes itself once
// every target is claimed.

#include "client/pages/BasePage.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/define/Enums.h"
#include "common/logic/shapes/Shapes.h"

#include <memory>
#include <span>
#include <vector>

class clsBattleStarAwardPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_xingshujiangli.json";
    static constexpr double kCountFontSize = 24;

    clsBattleStarAwardPage(int value, std::span<const int> record, Enum_aimAwardType aimType,
                           std::span<const RewardTier> awards);

    using clsBasePage::update;
    // Shows the award on offer for the total and the claimed thresholds; true, after the panel
    // has removed itself, when every target is claimed.
    bool update(int value, std::span<const int> record, std::span<const RewardTier> awards);

    const clsRichText* countText() const { return countText_.get(); }
    bool isPulsing() const { return pulsing_; }

private:
    void claim();
    void pulse(bool on);

    Enum_aimAwardType aimType_;
    std::vector<RewardTier> awards_;
    std::shared_ptr<clsRichText> countText_;
    double claimScale_ = 1;
    bool pulsing_ = false;
};
