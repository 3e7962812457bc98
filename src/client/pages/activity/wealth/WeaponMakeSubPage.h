#pragma once

// The weapon forge, the hall's sixth sub-page: a forge with silver (once a day) or a quench
// with gems (twice a day), each taking one forging material (item 5203) and adding progress;
// at the finishing progress the player takes the weapon, whose equipment card opens. The page
// draws the record when built and after its answers, never on the push.

#include "client/pages/activity/ActivitySubPage.h"

#include <optional>

class clsWeaponMakeSubPage : public clsActivitySubPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_huodong_shenbingqijia.json";
    static constexpr const char* kCompleteAnswer = "weaponMakeCompleteResponse";
    static constexpr int kMaterial = 5203;
    static constexpr int kHitEffect = 90010;
    static constexpr int kQuenchEffect = 90011;
    static constexpr int kForgeEffect = 90012;
    static constexpr int kEffectZOrder = 10;
    static constexpr const char* kHitSound = "eft_weapon_hit";

    clsWeaponMakeSubPage();

    // The balances, the material, the progress and the view it calls for; with a weapon id its
    // equipment card at level 1, view only.
    void initView(std::optional<int> weaponType = std::nullopt);
    // Forging (prices, forge and quench) or finished (the button that takes the weapon).
    void setSomeVisible(bool forging);
    // An accepted answer: initView, then the forging effects of the last request's kind.
    void update(std::optional<int> weaponType);
    using clsActivitySubPage::update;

    int costType() const { return costType_; }

private:
    void forge();
    void quench();
    void complete();
    void send(int kind);

    int costType_;
    int forgeGold_ = 0;
    int quenchGem_ = 0;
    int forges_ = 0;
    int quenches_ = 0;
};
