#pragma once

// The competitive hub's mine-rob page: raids left out of VAR_MINE_ROB_TIMES with the clock of the
// next, the refresh clock and the gem-priced refresh, and up to three other players' mines with
// the share a raid takes. The server decides every raid; the page tests neither count nor clock.

#include "client/pages/BasePage.h"
#include "platform/engine/Scheduler.h"

#include <vector>

#include <mine.pb.h>

class clsMineRobPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_lingmaiqiangduo.json";
    static constexpr int kPanels = 3;

    clsMineRobPage();

    // The record push: the targets it carries.
    void update() override;
    void updateRobView(const std::vector<MineTargetMsg>* targets);
    // Each second: the rob clock and the refresh clock.
    void timeTick();

protected:
    void onEnter() override;
    void onCleanup() override;

private:
    void rob(int panel);
    void refresh();

    engine::EntryHandle scheduleID{};
};
