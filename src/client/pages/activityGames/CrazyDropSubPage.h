#pragma once

// The activity hall's catch-the-treasure tab: the start button (a free game, or one bought
// with gems after the player's consent), the cool-down to the next free game, the free games
// left, the games left to buy and the next one's price.

#include "client/pages/activity/ActivitySubPage.h"

#include <optional>

class clsCrazyDropSubPage : public clsActivitySubPage {
public:
    static constexpr const char* kLayout = "res/UI/ui_huodong_tianjiangbaowu.json";
    // The answer a bought game awaits.
    static constexpr const char* kStartAnswer = "crazyDropResponse";

    clsCrazyDropSubPage();

    void update() override;
    void tick(std::optional<double> /*dt*/) override { update(); }

private:
    void startGame();
};
