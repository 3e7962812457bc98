/*
 * Turns two sources into what the tab shows: g_User, whose balances update() copies into labels,
 * and the server clock, which onTick() compares with the times of the free recruits. The popup is
 * built on the first press of the gem button and has no tick of its own; from then on this page's
 * tick feeds it the countdown, the hint and its carousel steps.
 */
#include "client/pages/recruit/RecruitPage.h"

#include "client/pages/recruit/RecruitRequest.h"
#include "client/user/ClientUser.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

#include <string>

namespace {

// Both buttons hold widgets of the same names, so this works on whichever button is passed in.
void showButtonCountdown(engine::Node* button, const RecruitCountdown& countdown) {
    setWidgetVisible(button, "lbt_time", !countdown.free);
    setWidgetVisible(button, "img_wenzi_time", !countdown.free);
    setWidgetVisible(button, "img_free", countdown.free);
    if (!countdown.free) {
        setLabelText(button, "lbt_time", countdown.text, false);
    }
}

} // namespace

clsRecruitPage::clsRecruitPage() : clsBasePage(kLayout) {
    setTag(kTagRecruitPage);
    addButtonStyleAndEvent(ui_.get(), "btn_putong", [](ui::Widget&) { sendRecruit(ITEM); });
    addButtonStyleAndEvent(ui_.get(), "btn_gaoji", [this](ui::Widget&) { openSubPage(); });
    update();
    ShowContent = {ContentEntry(getwidget(ui_.get(), "btn_putong")),
                   ContentEntry(getwidget(ui_.get(), "btn_gaoji")),
                   ContentEntry{getwidget(ui_.get(), "img_biaoti"), getwidget(ui_.get(), "pnl_yuanbao")}};
}

void clsRecruitPage::show() {
    addToRunningScene();
}

void clsRecruitPage::update() {
    setNumberValue(ui_.get(), WidgetPath{"pnl_yuanbao", "lba_gem"},
                   static_cast<double>(g_User.gem.value_or(0)));
    setNumberValue(ui_.get(), WidgetPath{"btn_putong", "lba_zhaomuling"},
                   atlasSign(AtlasSign::Times) + std::to_string(g_User.getItemCount(VAR_RECRUIT_ITEMTYPE)));
}

void clsRecruitPage::onTick() {
    // One clock reading serves both countdowns, so they agree within a tick.
    const double now = getClientTime();
    showButtonCountdown(getwidget(ui_.get(), "btn_putong"), recruitCountdown(g_User.normalRecruitCD, now));
    const RecruitCountdown gem = recruitCountdown(g_User.gemRecruitCD, now);
    showButtonCountdown(getwidget(ui_.get(), "btn_gaoji"), gem);
    if (!subUI_) {
        return;
    }
    // The popup is fed even while hidden, so it is already current when it opens again.
    subUI_->showCountdown(gem);
    // Without the count the popup's hint and carousel wait for the record.
    if (g_User.gemRecruitCount) {
        subUI_->showHint(recruitHint(*g_User.gemRecruitCount));
        subUI_->onTick();
    }
}

void clsRecruitPage::openSubPage() {
    // Built once and kept: later presses find the carousel where it stood, with its pictures
    // loaded.
    if (!subUI_) {
        subUI_ = std::make_shared<clsRecruitSubPage>();
        addChild(subUI_, kSubPageZOrder, kTagRecruitYuanbao);
        subUI_->hide();
    }
    subUI_->show();
}

void clsRecruitPage::onEnter() {
    clsBasePage::onEnter();
    // Entries bound to a node need its owning handle, which the constructor does not have yet.
    if (!engine::director().scheduler().isScheduled(scheduleID_)) {
        // The check above keeps a second entry into the tree from adding a second tick, which
        // would double the carousel's speed.
        scheduleID_ = schedule([this](double) { onTick(); }, kTickSeconds);
    }
}

void clsRecruitPage::onCleanup() {
    // The scheduled callback holds a plain pointer to this page, so the tick must not outlive it.
    unschedule(scheduleID_);
    clsBasePage::onCleanup();
}
