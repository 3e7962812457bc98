#pragma once

// The competitive hub's mine tab: the output rates (the shared rules' rates times the speed
// factor), the stored output against the storage caps, the VIP bonus and the time left on the
// server clock; the speed-up offer for gems while the period runs, the collect button once it
// has ended; the production effects, hidden while the store is full; the mine-robbing reports
// and the way to the mine-rob page.

#include "client/pages/BasePage.h"
#include "client/pages/campaign/pvpReport/ReportViews.h"
#include "platform/engine/Scheduler.h"

#include <optional>

class clsMinePage : public clsBasePage, public BattleRecordReminders {
public:
    static constexpr const char* kLayout = "res/UI/ui_lingmai.json";
    static constexpr int kFastEffect = 20012;
    static constexpr int kCollectEffect = 20013;
    static constexpr int kNormalEffect = 20014;

    clsMinePage();

    // The record push and the mine's answers: rates, store, bonus, panels and the report dot.
    void update() override;
    void initView();
    void setSpeedView();
    // Each second: the time left, the panels and the effects.
    void gainTime();
    void remindMineRecord();
    // Reports were seen: the report dot.
    void remindBattleRecords() override { remindMineRecord(); }

    // The gems the speed-up costs now; nothing while the period has no end or has ended.
    static std::optional<int> speedCost();

protected:
    void onEnter() override;
    void onCleanup() override;

private:
    void bindButtons();
    void addEffects();
    void animateDots();
    void speedUp();
    void collect();
    void toMineRob();
    void showReports();
    void showHelp();
    void hideHelp();

    engine::NodeHandle particle;
    engine::NodeHandle particleNormal;
    engine::EntryHandle scheduleID{};
};
