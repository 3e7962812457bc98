#pragma once

// The activity hall's free-stamina tab: the fruit tree, the fruit button shown inside an
// unclaimed meal window, the server clock and the event badge. Picking plays the tree's
// picking, then tells the stamina the meal gave.

#include "client/pages/activity/ActivitySubPage.h"
#include "platform/engine/Armature.h"

#include <optional>

class clsFreeStaminaSubPage : public clsActivitySubPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_huodong_shenxianguo.json";
    static constexpr const char* kTree = "ani_jiemianeffect_shenxianguo";
    static constexpr const char* kPickSound = "btn_freestamina";

    clsFreeStaminaSubPage();

    // The fruit button, the clock and the badge from the record and the server clock.
    void update() override;
    void tick(std::optional<double> /*dt*/) override { update(); }
    // The claim was taken: the tree plays its picking.
    void ate();

    engine::Armature* armature() const { return armature_.get(); }

private:
    void pick();

    bool bCanGetFreeStamina_ = true;
    engine::ArmaturePtr armature_;
};
