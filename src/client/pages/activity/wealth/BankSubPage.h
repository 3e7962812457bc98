#pragma once

// The bank, the hall's fifth sub-page: gems for silver, as many times a day as the VIP level
// allows, each exchange dearer than the last; the server may double or quintuple the silver,
// which pops up as a mark. The page draws the record when built and after its answers.

#include "client/pages/activity/ActivitySubPage.h"
#include "platform/engine/Armature.h"

class clsBankSubPage : public clsActivitySubPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_huodong_zhaocaifu.json";
    static constexpr const char* kAnswer = "bankResponse";
    static constexpr const char* kCharm = "ani_jiemianeffect_zhaocaifu";

    clsBankSubPage();

    // The balances, the exchanges left and the next exchange's price and silver.
    void initView();
    // The pop of a multiplier: 2 and 5 have their marks, anything else none.
    void setCriticalView(int multiplier);
    // An accepted exchange: the silver's pop-up, the multiplier's mark, the labels anew.
    void update(int gold, int multiplier);
    using clsActivitySubPage::update;

private:
    void exchange();

    engine::ArmaturePtr armature_;
};
