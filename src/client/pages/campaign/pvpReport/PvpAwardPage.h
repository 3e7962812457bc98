#pragma once

// The arena's reward popup: one row per rank bracket (the shared rank-reward table, rank 1 at
// the top), each with its banner and up to four reward icons that show their tooltip on a tap.
// A touch anywhere closes it.

#include "client/pages/BasePage.h"

class clsPvpAwardPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_pvp_doufa_jiangli.json";
    static constexpr const char* kRowLayout = "res/UI/ui_list_doufa_jiangli.json";
    static constexpr int kZOrder = 1;
    static constexpr int kSlots = 4;
    static constexpr double kIconScale = 0.9;

    clsPvpAwardPage();

    void show() override;
    void hideAndDestroy() override;

protected:
    void onCleanup() override;

private:
    void initView();

    bool closing_ = false;
};
