#pragma once

// The recruit tab of the partner screen: a normal recruit (a token or the free one) and the
// gem recruit popup, with the free countdowns of both, the token count and the gem balance.
// Its tick (every 1/60 s) runs the countdowns, the popup's hint and the popup's carousel.

#include "client/pages/BasePage.h"
#include "client/pages/recruit/RecruitSubPage.h"

#include <memory>

class clsRecruitPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_zhaomu.json";
    static constexpr double kTickSeconds = 1.0 / 60;
    static constexpr int kSubPageZOrder = 10;

    clsRecruitPage();

    // Adds the tab to the running scene (the partner screen adds it under its pnl_xinxi).
    void show() override;
    // The gem balance and the token count.
    void update() override;
    void onTick();

    // The popup once the gem button made it (subUI).
    clsRecruitSubPage* subPage() const { return subUI_.get(); }

protected:
    // The tick starts as the tab first enters the tree and runs until its cleanup.
    void onEnter() override;
    void onCleanup() override;

private:
    void openSubPage();

    std::shared_ptr<clsRecruitSubPage> subUI_;
    engine::EntryHandle scheduleID_ = 0;
};
