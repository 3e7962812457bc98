#pragma once

// The activity hall's two trial tabs, the treasure-exp trial and the exp-pill trial: the
// challenge button opens the difficulty board, each difficulty starts its checkpoint's battle
// behind the tries check and the stamina gate, and the stamina held, the tries left and the
// event badge of the days with more tries are redrawn every tick while the tab shows.

#include "client/pages/activity/ActivitySubPage.h"
#include "common/logic/define/Enums.h"

#include <array>
#include <optional>

class clsTrialSubPage : public clsActivitySubPage {
public:
    void initGrads();
    void initView();
    void update() override { initView(); }
    void tick(std::optional<double> /*dt*/) override;

protected:
    struct Rules {
        const char* layout;
        int tag;
        Enum_expBattleType battleType;
        int stamina;
        int usualTries;
        int firstCheckpoint;
        int (*tries)();
        std::array<int, 3> (*recommendedLevels)();
        int (*used)();
    };

    explicit clsTrialSubPage(const Rules& rules);
    void onEnter() override;

private:
    void openBoard();
    void closeBoard();
    void challenge(int difficulty);

    Rules rules_;
};

class clsGainTreasureExpSubPage : public clsTrialSubPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_huodong_shilianku.json";
    clsGainTreasureExpSubPage();
};

class clsGainExpDanSubPage : public clsTrialSubPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_huodong_lundaofeng.json";
    clsGainExpDanSubPage();
};
