#pragma once

// The arena tab of the competitive hub: the ranking list the server pushes (rankInfo), the
// player's prestige, free attempts and place, the countdown to the daily reward at 23:59:59
// device time, and the ways to the reports, the rank rewards and the prestige shop. A rival's
// challenge button asks for the fight (rankBattleRequest); with no free attempt left it first
// offers a bought one. Counts change only by the server's record push.

#include "client/pages/BasePage.h"
#include "client/pages/rank/RankViews.h"
#include "platform/engine/Scheduler.h"

#include <string>

namespace ui {
class TextLabel;
}

class clsPvpActivityPage : public clsBasePage, public PvpRankView {
public:
    static constexpr const char* kLayout = "res/UI/ui_pvp_doufa.json";
    static constexpr const char* kRowLayout = "res/UI/ui_list_doufa_doufa.json";
    static constexpr const char* kInfo = "pnl_playerInfo";
    static constexpr const char* kList = "slv_player";
    static constexpr engine::Color3 kOwnNameColor{255, 125, 0};
    static constexpr double kRowGap = 3;
    static constexpr double kFirstRowGap = 5;
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kSlideStagger = 0.1;

    clsPvpActivityPage();

    // The list of a rankInfo push: initView, then initBaseInfo.
    void updatePvpRank(const RankList& list) override;
    // The player-record push: the report button's red dot.
    void update() override { remindPvpRecord(); }
    // Sorts the list in place by rank, larger first (ties keep the server's order), and draws a
    // row for each entry.
    void initView(RankList& list);
    // Prestige and free attempts from the player record.
    void initBaseInfo();
    // The countdown's text now, written into the own row's label when there is one.
    std::string awardTime();
    void setIsSendMsg(bool send) { isSendMsg_ = send; }
    bool isSendMsg() const { return isSendMsg_; }
    void remindPvpRecord();

    // The own row's countdown label, nullptr while the list holds no own row.
    ui::TextLabel* timeLabel() const { return timeLabel_; }

    // The arena page of the running scene's hub, nullptr when it is not made.
    static clsPvpActivityPage* running();

protected:
    void onEnter() override;
    void onCleanup() override;

private:
    void bindButtons();
    void fillRow(ui::Widget& row, const RankEntryMsg& entry);
    void challenge(std::int64_t target);
    void placeRows(const std::vector<ui::WidgetPtr>& rows);

    ui::TextLabel* timeLabel_ = nullptr;
    bool isSendMsg_ = true;
    engine::EntryHandle scheduleID_{};
};
