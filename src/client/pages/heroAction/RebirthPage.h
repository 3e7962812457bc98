#pragma once

// The rebirth tab of the cultivation screen: a benched partner above level 1 is reset for
// 100 gems ("rebirthHero"); its answer shows what came back: the evolution materials of the
// ranks it had passed and the experience returned as large pills.

#include "client/pages/heroAction/HeroActionTab.h"
#include "client/user/UserEntries.h"

#include <optional>

class clsRebirthPage : public clsHeroActionTab {
public:
    static constexpr const char* kLayout = "res/UI/ui_chongsheng.json";
    static constexpr const char* kPanel = "pnl_caozuoqu";
    static constexpr int kPrice = 100;
    // The large experience pill, the form experience comes back in.
    static constexpr int kBigExpDan = 5104;
    // Tips: too few gems; the confirmation, with the price as its argument.
    static constexpr int kTipNoGems = 100000;
    static constexpr int kTipConfirm = 20509;
    static constexpr int kRebirthEffect = 20011;
    static constexpr int kEffectZOrder = 10;
    static constexpr double kHintDelay = 0.8;
    static constexpr double kHintFade = 1;

    explicit clsRebirthPage(const OwnedHero* partner = nullptr);

    // Shows that partner, or empties the tab.
    void initView(const OwnedHero* partner) override;
    // The success path of the answer: the effect, the refund pop-ups, an empty tab.
    void rebirthResult();
    // The error path: the tab takes input again with the same partner.
    void rebirthRefused();

    // The partner shown, nullptr for none (or one the player record no longer holds).
    const OwnedHero* heroInfo() const;
    bool isTouchRebirth() const { return isTouchRebirth_; }
    int heroType() const { return heroType_; }
    int bigExpDanCount() const { return bigExpDanCount_; }

protected:
    void onCleanup() override;

private:
    void openPicker();
    void start();
    void confirm();

    std::optional<InstanceId> heroID_;
    int heroType_ = 0;
    bool isTouchRebirth_ = true;
    // The player's large pills before the pending rebirth (at its confirmation).
    int bigExpDanCount_ = 0;
};

// The rebirth answer's handler.
void registerRebirthAnswer();
