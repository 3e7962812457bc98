#pragma once

// The gem recruit popup of the recruit tab: one or ten gem recruits, the free gem countdown,
// the hint towards the guaranteed recruit and a strip of sample partners scrolling left. The
// recruit tab ticks it; a touch on its background hides it.

#include "client/pages/BasePage.h"
#include "client/pages/recruit/RecruitRules.h"
#include "platform/engine/Sprite.h"

#include <string>
#include <vector>

class clsRecruitSubPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_zhaomu_yuanbao.json";
    static constexpr const char* kPanel = "pnl_zhaomu_yuanbao";
    static constexpr double kCellWidth = 220;
    static constexpr double kCellHeight = 250;
    // A cell loads its picture once it stands left of this.
    static constexpr double kLoadBeforeX = 600;

    clsRecruitSubPage();

    // Visible at once, then the panel grows in from 0.6 while fading in.
    void show() override;
    void hide() override;
    // One carousel step.
    void onTick();

    void showCountdown(const RecruitCountdown& countdown);
    void showHint(const RecruitHint& hint);

    // The sample partners that got a cell, in cell order, and each cell's node.
    const std::vector<int>& cellTypes() const { return heroTypes_; }
    const std::vector<engine::NodePtr>& cells() const { return heros_; }
    bool cellLoaded(std::size_t cell) const { return loaded_[cell]; }

protected:
    void onEnter() override;

private:
    void makeCells();

    ui::Widget* panel_ = nullptr;
    std::vector<int> heroTypes_;
    std::vector<engine::NodePtr> heros_;
    std::vector<engine::Sprite*> bodys_;
    std::vector<std::string> images_;
    std::vector<bool> loaded_;
};
