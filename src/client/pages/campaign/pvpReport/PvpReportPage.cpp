/*
 * Shows battle reports as a popup list and starts a replay from an arena row. Reports come in
 * through showBattleReports(), which opens a new page, or showPushedBattleReports(), which refills
 * a page that is already open. Both end in update(), which sorts the reports, builds the rows and
 * then marks the reports as seen. For arena reports the pushed path also switches off the arena
 * page's list requests, and the page's closing callback switches them on again.
 */
#include "client/pages/campaign/pvpReport/PvpReportPage.h"

#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/pages/PopupAnimation.h"
#include "client/pages/campaign/pvpReport/PopupRows.h"
#include "client/pages/campaign/pvpReport/ReportText.h"
#include "client/pages/campaign/pvpReport/ReportViews.h"
#include "client/scene/battle/BattlescenePVP.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/richtext/clsRichText.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/battle/PvPBattle.h"
#include "common/logic/battle/messages/BattleMessages.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

#include <utility>

namespace {

constexpr PopupClosing kClosing{0.25, 0.25, 0.5};
constexpr int kRichTextZ = 1;

// Looks up a page by tag under the rodeo page of the running scene. Gives null when there is no
// scene, when either page is absent or when one has another type, so callers must check.
template <class View>
View* hubChild(int tag) {
    engine::Scene* scene = engine::director().runningScene();
    auto* hub =
        scene == nullptr ? nullptr : dynamic_cast<clsBasePage*>(scene->childByTag(kTagRodeoActionPage));
    return hub == nullptr ? nullptr : dynamic_cast<View*>(hub->uiRoot().childByTag(tag));
}

void setArenaListRequests(bool on) {
    if (auto* arena = hubChild<ArenaReportHost>(kTagActivityPvPPage)) {
        arena->setIsSendMsg(on);
    }
}

ui::ScrollView* reportList(engine::Node* root) {
    return getwidget<ui::ScrollView>(root, {"pnl_tanchuang", "slv_list"});
}

// The page found may already be playing its closing animation, so the caller also has to ask
// isClosing().
clsPvpReportPage* openReportPage() {
    engine::Scene* scene = engine::director().runningScene();
    return scene == nullptr ? nullptr : dynamic_cast<clsPvpReportPage*>(scene->childByTag(kTagPvpReportPage));
}

} // namespace

clsPvpReportPage::clsPvpReportPage(ReportKind kind) : clsBasePage(kLayout), kind_(kind) {
    setTag(kTagPvpReportPage);
    addTouchEndEvent(*ui_, [this](ui::Widget&) { hideAndDestroy(); });
}

void clsPvpReportPage::show() {
    if (!addToRunningScene(kZOrder)) {
        return;
    }
    setTag(kTagPvpReportPage);
    if (engine::Node* panel = getwidget(ui_.get(), {"pnl_tanchuang"})) {
        centreInWindow(*panel, windowPopupScale());
        ::setCascadeOpacityEnabled(*panel, true);
        playPopupOpening(*panel, panel->scale());
    }
}

// Takes the reports by value because it sorts them in place. Without a kind the page keeps its
// present one; a new kind must be stored before the rows are built, as makeRow() reads kind_.
void clsPvpReportPage::update(std::vector<BattleReportMsg> reports, std::optional<ReportKind> kind) {
    kind_ = kind.value_or(kind_);
    ui::ScrollView* list = reportList(ui_.get());
    if (list == nullptr) {
        return;
    }
    sortReports(reports);
    std::vector<ui::WidgetPtr> rows;
    // The sorted order is reversed for display: A, B, C after sorting puts C in the top row.
    shown_.assign(reports.rbegin(), reports.rend());
    for (const BattleReportMsg& report : shown_) {
        if (ui::WidgetPtr row = makeRow(report)) {
            rows.push_back(std::move(row));
        }
    }
    stackPopupRows(*list, rows);
    // Comes after the rows are built, because makeRow() asks which reports are still unseen to
    // place its reminder images.
    setBattleRecordFlags(kind_, reports);
}

ui::WidgetPtr clsPvpReportPage::makeRow(const BattleReportMsg& report) const {
    ui::WidgetPtr row = createwidget(kRowLayout);
    if (!row) {
        return nullptr;
    }
    const bool won = playerWon(g_User, report);
    setWidgetVisible(row.get(), {"img_shengli"}, won);
    setWidgetVisible(row.get(), {"img_shibai"}, !won);
    if (engine::Node* background = getwidget(row.get(), {"img_ditu"})) {
        // The layout's own label is blanked, as the rich text added below takes its place.
        setLabelText(background, {"lbt_wenzi"}, "", false);
        const engine::Size size = background->contentSize();
        // On a 260 by 90 background the text box is 200 by 60, with its top left corner at x 30
        // and y 67.5.
        auto text = clsRichText::create({size.width / 1.3, size.height / 1.5});
        text->setString(reportSentence(g_User, kind_, report), kFontSize);
        text->setAnchorPoint({0, 1});
        text->setPosition((size.width - size.width / 1.3) / 2, size.height - size.height / 4);
        background->addChild(text, kRichTextZ);
    }
    const std::string ago = reportAgo(getClientTime() - static_cast<double>(report.date()));
    // Arena rows use lbl_time and the replay button; the other kinds hide both and show the time
    // in lbl_time1.
    const bool arena = kind_ == ReportKind::Pvp;
    setWidgetVisible(row.get(), {"lbl_time"}, arena);
    setWidgetVisible(row.get(), {"btn_tiaozhan"}, arena);
    setWidgetVisible(row.get(), {"lbl_time1"}, !arena);
    setLabelText(row.get(), {arena ? "lbl_time" : "lbl_time1"}, ago, false);
    auto* replay = getwidget<ui::Button>(row.get(), {"btn_tiaozhan"});
    if (arena && replay != nullptr) {
        // The handler holds its own copy of the report, since the reference points into shown_,
        // which the next update() overwrites.
        addButtonEvent(*replay, [report](ui::Widget&) { replayBattleReport(report); });
        // Only an unseen fight in which the player was the defender gets the reminder image.
        if (playerDefended(g_User, report) && isUnseenReport(g_User, kind_, report)) {
            const engine::Size size = replay->contentSize();
            addRemindImg(replay, engine::Vec2{size.width / 1.2, size.height / 1.15});
        }
    }
    return row;
}

void clsPvpReportPage::hideAndDestroy() {
    if (closing_) {
        return;
    }
    closing_ = true;
    playPopupClosing(*this, getwidget(ui_.get(), {"pnl_tanchuang"}), kClosing, [this] {
        // The kind is read before destroy(), so that no member is touched once the page may be
        // gone.
        const bool arena = kind_ == ReportKind::Pvp;
        destroy();
        if (arena) {
            setArenaListRequests(true);
        }
    });
}

void clsPvpReportPage::onCleanup() {
    clsBasePage::onCleanup();
    engine::textureCache().removeUnusedTextures();
}

// The reports are marked as seen in every case, but the reminders are refreshed only while the
// main scene is the running one.
void setBattleRecordFlags(ReportKind kind, const std::vector<BattleReportMsg>& shown) {
    markReportsSeen(g_User, kind, shown);
    engine::Scene* scene = engine::director().runningScene();
    clsMainScene* hub = GetMainScene();
    if (scene == nullptr || hub == nullptr || hub != scene) {
        return;
    }
    hub->remindBattleRecord();
    if (auto* rodeo = dynamic_cast<BattleRecordReminders*>(scene->childByTag(kTagRodeoActionPage))) {
        rodeo->remindBattleRecords();
    }
}

void replayBattleReport(const BattleReportMsg& report) {
    // The record is built up front and captured by value, so the callback doesn't depend on the
    // caller's report still existing.
    const BattleRecord record = reportRecord(report);
    startBattleScene<clsBattlescenePVP>(std::make_shared<clsPvPBattle>(), [record](clsBattle& battle) {
        static_cast<clsPvPBattle&>(battle).C_Replay(record);
    });
}

int noReportsTip(ReportKind kind) {
    switch (kind) {
    case ReportKind::Rob:
        return 400013;
    case ReportKind::MineRob:
        return 400019;
    case ReportKind::Pvp:
        // Arena reports leave the switch and share the final return, which also serves as the
        // fallback value.
        break;
    }
    return 400012;
}

void showBattleReports(ReportKind kind, const std::vector<BattleReportMsg>& reports) {
    if (reports.empty()) {
        showTips(noReportsTip(kind));
        return;
    }
    // The constructor leaves the list empty; update() fills it and marks the reports as seen.
    auto page = std::make_shared<clsPvpReportPage>(kind);
    page->show();
    page->update(reports);
}

void showPushedBattleReports(ReportKind kind, const std::vector<BattleReportMsg>& reports) {
    // An empty push returns before the requests are switched off, as no page would open whose
    // closing could switch them on again.
    if (reports.empty()) {
        showTips(noReportsTip(kind));
        return;
    }
    if (kind == ReportKind::Pvp) {
        setArenaListRequests(false);
    }
    // A page that is already closing is not reused, since its callback will destroy it; a new page
    // opens instead.
    if (clsPvpReportPage* open = openReportPage(); open != nullptr && !open->isClosing()) {
        open->update(reports, kind);
        return;
    }
    showBattleReports(kind, reports);
}
