#pragma once

// The clan boss hall, a sub-page of the clan home: the standing bosses of the clan's
// difficulty with their hit points, attack buttons, killed stamps and rewards, the attacks
// left and the clock to the next reset, the all-killed reward, the damage ranking and the
// founder's difficulty menu. The server decides every attack, claim and difficulty change.
//
// The boss panels follow the standing difficulty on every draw: a new set of bosses (a reset
// or a new difficulty) rebinds what the attack and reward buttons send and lifts the killed
// stamps of bosses standing again.

#include "client/pages/BasePage.h"
#include "client/pages/rank/DamageBoard.h"
#include "common/logic/shapes/Shapes.h"
#include "platform/engine/Scheduler.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <faction.pb.h>

class clsClanBossPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_bangpai_fumo.json";
    static constexpr const char* kGlow = "ani_jiemianeffect_chongzhihuodong";
    static constexpr int kBossPanels = 4;

    clsClanBossPage();

    void initView();
    void updateRank(const std::vector<FactionHarmEntryMsg>& entries);
    void showAwardView(const LootList& loots, std::function<void()> claim);
    void resetBossTime();
    void showSettingView();
    void show() override;
    // The clan push's redraw while the hall is visible.
    void update() override { initView(); }

    // The boss id panel k (1 to 4) attacks and claims for; 0 when it shows no boss.
    int drawnBossId(int panel) const { return drawnBossIds_.at(static_cast<std::size_t>(panel - 1)); }

    // The damage ranking, opened by the ranking button.
    std::unique_ptr<clsDamageBoard> paihang;
    engine::EntryHandle scheduleID{};

protected:
    void onEnter() override;
    void onCleanup() override;

private:
    void bindSettings();
    void bindBossPanel(int panel);
    void attack(int panel);
    void drawBoss(int panel, int bossId, const std::string& image, bool& allKilled);
    void toggleDifficultyMenu();
    void closeDifficultyMenu();
    void showHelp(bool visible);

    std::array<int, kBossPanels> drawnBossIds_{};
    std::function<void()> claim_;
    std::vector<std::shared_ptr<engine::Node>> awardIcons_;
};
