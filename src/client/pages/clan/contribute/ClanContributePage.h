#pragma once

// The contribution hall of the clan home: the day's donation in one of three kinds, the clan's
// daily contribution bar with its two chests (and their reward previews), the clan's
// construction toward its next level, the player's own contribution and merit, the way to the
// clan ranking, and a ticker that passes the latest donation records, newest to oldest.

#include "client/pages/BasePage.h"
#include "client/pages/clan/common/ClanPop.h"
#include "common/logic/shapes/Shapes.h"

#include <memory>

class clsRichText;

class clsClanContributePage : public clsBasePage {
public:
    // Its node's name among the clan home's children.
    static constexpr const char* kClassName = "ClanContributePage";
    static constexpr const char* kLayout = "res/UI/ui_bangpai_gongxiang.json";
    static constexpr int kBottomBarZOrder = 2;
    static constexpr const char* kBottomBarName = "clanAction";
    static constexpr double kTickerRest = 1.5;
    static constexpr double kTickerMove = 0.8;

    clsClanContributePage();

    void show() override;
    void update() override;
    void showAwardView(const LootList& loots);
    // Restarts the ticker at the newest record; nothing while there is none.
    void showRecord();

    int recordIndex() const { return recordIndex_; }
    clsRichText* recordText() const { return recordText_.get(); }

private:
    void bindButtons();
    void fillGroups();
    void setChests();
    void showAwardIcons(const LootList& loots);
    void hideAwardView();
    void showRecordAt(int index);

    int recordIndex_ = 1;
    std::shared_ptr<clsRichText> recordText_;
    ClanPop previewPop_;
};
