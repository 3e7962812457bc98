#pragma once

// The battle report popup: the reports of one kind (arena, treasure robbing, mine robbing), one
// sentence each with its victory or defeat stamp and its relative time, newest at the top. Arena
// rows replay their fight; a replay button of an attack on the player that was not seen yet
// carries a red dot. Each fill marks the shown reports seen (SeenReports.h) and refreshes the
// hubs' red dots. A touch anywhere closes it; closing an arena popup lets the arena page ask
// for its list again.

#include "client/pages/BasePage.h"
#include "client/user/SeenReports.h"

#include <optional>
#include <vector>

#include <playerinfo.pb.h>

class clsPvpReportPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_pvp_tanchuang.json";
    static constexpr const char* kRowLayout = "res/UI/ui_list_doufa_zhanbao.json";
    static constexpr int kZOrder = 1;
    static constexpr double kFontSize = 20;

    explicit clsPvpReportPage(ReportKind kind = ReportKind::Pvp);

    void show() override;
    using clsBasePage::update;
    // Rebuilds the rows from the list (sorted, oldest first, into a copy), then marks it seen.
    // A list of another kind (a push that found the popup open) makes it a popup of that kind,
    // so its reports are marked in their own list and its closing does what that kind's does.
    void update(std::vector<BattleReportMsg> reports, std::optional<ReportKind> kind = std::nullopt);
    void hideAndDestroy() override;

    ReportKind kind() const { return kind_; }
    bool isClosing() const { return closing_ || isDestroyed(); }
    // The reports the rows show, top row first.
    const std::vector<BattleReportMsg>& shown() const { return shown_; }

protected:
    void onCleanup() override;

private:
    ui::WidgetPtr makeRow(const BattleReportMsg& report) const;

    ReportKind kind_;
    std::vector<BattleReportMsg> shown_;
    bool closing_ = false;
};

// Writes the kind's seen list from the player record's list and the shown one, then refreshes
// the red dots of the main hub and the competitive hub.
void setBattleRecordFlags(ReportKind kind, const std::vector<BattleReportMsg>& shown);
// Replays an arena report through the battle-start path: no result page, the scene returns.
void replayBattleReport(const BattleReportMsg& report);
// The popup's own tip for a kind without reports: 400012, 400013, 400019.
int noReportsTip(ReportKind kind);
// Shows a new popup of the kind filled with the list, or that tip for an empty one.
void showBattleReports(ReportKind kind, const std::vector<BattleReportMsg>& reports);
// A pushed list: refills the open popup (whatever its kind), else opens one of the kind; an
// empty list shows the kind's tip.
void showPushedBattleReports(ReportKind kind, const std::vector<BattleReportMsg>& reports);
