#pragma once

// The win page: the loot of a campaign or tower win, the robbed fragment, the mine's gold and
// ore, or the arena's ranks.

#include "client/pages/battle/ResultPage.h"

class clsWinResultPage : public clsResultPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_zhandoushengli.json";
    static constexpr std::size_t kLootSlots = 5;

    explicit clsWinResultPage(ResultInfo resultInfo);

protected:
    const char* enterSound() const override { return "eft_result_win"; }
    void showKindBlock() override;

private:
    void showLoots();
    void showRobbed();
    void showMine();
    void showRanks();
};
