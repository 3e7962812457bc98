/*
 * Draws a series of daily rewards from two facts the derived page reads from the player record:
 * the number of days claimed and whether today's claim is made. A redraw updates the title frame,
 * then rebuilds the whole list from fresh rows, so no row state has to be kept in step. A tap on a
 * claim button only sends the request; the page changes when update runs, which redraws and then
 * shows the rewards. The derived constructor makes the first redraw, since the overrides it needs
 * cannot be reached while this base is being constructed.
 */
#include "client/pages/award/DayAwardPage.h"

#include "client/pages/award/AwardRows.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/IconRunSprite.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconCards.h"
#include "platform/host/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr double kClaimPulse = 0.8;
constexpr double kClaimPulseSeconds = 0.6;
constexpr double kFramePulse = 0.95;
constexpr double kFramePulseSeconds = 0.7;
constexpr int kPreviewZOrder = 15;

// Two lights circling the frame clockwise half a lap apart: from its lower-left corner, and
// reversed from its upper-right one.
void addRunningLights(engine::Node& frame) {
    const engine::Size size = frame.contentSize();
    ui::PanelPtr first =
        getIconRunSprite(0, size.height, size.width, false, clsDayAwardPage::kRunLightSecondsPerSide);
    first->setPosition(0, 0);
    frame.addChild(first, clsDayAwardPage::kRunLightZOrder);
    ui::PanelPtr second =
        getIconRunSprite(0, size.height, size.width, true, clsDayAwardPage::kRunLightSecondsPerSide);
    second->setPosition(size.width, size.height);
    frame.addChild(second, clsDayAwardPage::kRunLightZOrder);
}

} // namespace

clsDayAwardPage::clsDayAwardPage(std::string layout, int tag, int previewHero)
    : clsAwardPopup(std::move(layout), tag, kZOrder, Card{{kCard}}), previewHero_(previewHero) {
    // The card gets its own closing tap because, once touchable, it covers the root beneath it.
    if (auto* panel = getwidget<ui::Widget>(ui_.get(), {kCard})) {
        closeOnTap(*panel);
    }
    // The handler is added once here, while drawFrame switches the frame's touch on and off at
    // each redraw.
    if (auto* frame = getwidget<ui::Widget>(ui_.get(), {kCard, kFrame})) {
        addTouchEndEvent(*frame, [this](ui::Widget&) { openPreview(); });
    }
}

void clsDayAwardPage::redraw() {
    // Both values are read once, so the frame and all the rows are drawn from the same count.
    const int claimed = claimedDays();
    const bool today = claimedToday();
    drawFrame(claimed);
    auto* list = getwidget<ui::ScrollView>(ui_.get(), {kCard, kList});
    if (list == nullptr) {
        return;
    }
    clearList(*list);
    std::vector<ui::WidgetPtr> rows;
    for (const int day : shownDays(claimed)) {
        if (ui::WidgetPtr row = buildRow(day, claimed, today)) {
            rows.push_back(std::move(row));
        }
    }
    stackRowsFromTop(*list, rows);
}

void clsDayAwardPage::update() {
    redraw();
    // The count is read again after the redraw; a day without an award entry shows no rewards.
    if (std::optional<LootList> awards = dayAward(claimedDays())) {
        awardShowForTable(*awards);
    }
}

ui::WidgetPtr clsDayAwardPage::buildRow(int day, int claimed, bool today) const {
    ui::WidgetPtr row = createwidget(kRowLayout);
    if (!row) {
        return nullptr;
    }
    // A day without an award entry still gets its row, just without icons.
    if (std::optional<LootList> awards = dayAward(day)) {
        fillAwardSlots(*row, "pnl_icon", *awards);
    }
    setNumberValue(row.get(), {"lba_day"}, day);
    setWidgetVisible(row.get(), {"img_yilingqu"}, day <= claimed);
    // The lit day stays put when it is claimed. With 3 days claimed and none today, day 4 is lit
    // and claimable; after the claim the count is 4 with today set, so day 4 is still lit but its
    // button is hidden.
    const int lit = today ? claimed : claimed + 1;
    if (engine::Node* frame = getwidget(row.get(), {"img_nameBG"})) {
        frame->removeAllChildren();
        if (day == lit) {
            addRunningLights(*frame);
        }
    }
    if (auto* button = getwidget<ui::Button>(row.get(), {"btn_lingqu"})) {
        addButtonEvent(*button, [this](ui::Widget&) { sendClaim(); });
        stopPulse(*button);
        const bool claimable = !today && day == claimed + 1;
        button->setVisible(claimable);
        if (claimable) {
            pulseForever(*button, kClaimPulse, kClaimPulseSeconds);
        }
    }
    return row;
}

void clsDayAwardPage::drawFrame(int claimed) {
    auto* frame = getwidget<ui::ImageView>(ui_.get(), {kCard, kFrame});
    if (frame == nullptr) {
        return;
    }
    const std::string texture = frameTexture(claimed);
    if (!texture.empty()) {
        frame->loadTexture(ui::TextureRef::file(texture));
    }
    // The old pulse must end and the scale return to 1 before a new one starts, or each redraw
    // would add another pulse working from whatever scale the frame had reached.
    stopPulse(*frame);
    const bool previews = framePreviews(claimed);
    frame->setTouchEnabled(previews);
    if (previews) {
        pulseForever(*frame, kFramePulse, kFramePulseSeconds);
    }
}

void clsDayAwardPage::openPreview() const {
    // The count is checked again at the tap, since it may have moved on since the frame was last
    // drawn.
    if (!framePreviews(claimedDays())) {
        return;
    }
    const IconCardOpeners& openers = iconCardOpeners();
    // An unset opener is logged and not called.
    if (!openers.heroInfo) {
        host::logLine("clsHeroInfoPage has no page maker: nothing is shown");
        return;
    }
    openers.heroInfo({.type = previewHero_}, kPreviewZOrder);
}
