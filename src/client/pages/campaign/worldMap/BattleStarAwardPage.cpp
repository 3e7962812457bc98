/*
 * Offers one reward tier at a time, the one ch_getCurrentAward picks for a star total and the
 * thresholds already claimed. The constructor prepares the button, glow and counter once and then
 * calls update, which redraws the icon, counter and pulse or takes the panel away. A tap runs
 * claim, which judges by the current values in g_User and not by those last drawn, and sends a
 * request. Nothing is marked claimed here, so the panel moves on only when update is called with a
 * newer record.
 */
#include "client/pages/campaign/worldMap/BattleStarAwardPage.h"

#include "CH/ch_activity/TierPicker.h"
#include "client/SendMsg.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/tips/ShowTips.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <string>

#include <other.pb.h>

namespace {

constexpr const char* kGlow = "ani_jiemianeffect_huodongfaguang";
constexpr const char* kIconFrame = "res/UI/zhenrong/img_zikuang.png";
constexpr int kGlowZOrder = 10;
constexpr int kCountZOrder = 5;
constexpr int kPulseTag = 0x5741;
constexpr double kPulseSeconds = 0.5;
constexpr double kPulseStep = 0.05;
constexpr TipId kTipClaimed = 40000;
constexpr TipId kTipShort = 60014;

bool isClaimed(std::span<const int> record, int threshold) {
    return std::ranges::find(record, threshold) != record.end();
}

// The span looks into g_User's own list, so use it at once and do not keep it across a change of
// the record.
std::span<const int> claimedStars() {
    if (g_User.checkpointStarAwardRecord) {
        return *g_User.checkpointStarAwardRecord;
    }
    return {};
}

} // namespace

clsBattleStarAwardPage::clsBattleStarAwardPage(int value, std::span<const int> record,
                                               Enum_aimAwardType aimType, std::span<const RewardTier> awards)
    : clsBasePage(kLayout, false), aimType_(aimType), awards_(awards.begin(), awards.end()) {
    if (auto* button = getwidget<ui::Button>(ui_.get(), {"btn_lingqu"})) {
        // Read before any pulse can run, because this is the resting scale that the beat swings
        // around and returns to.
        claimScale_ = button->scale();
        addButtonEvent(*button, [this](ui::Widget&) { claim(); });
    }
    if (engine::Node* slot = getwidget(ui_.get(), {"pnl_jiangli"})) {
        engine::ArmaturePtr glow = addArmature(kGlow);
        const engine::Size size = slot->contentSize();
        // Centre of the slot in ui_'s coordinates: a slot at x 100, 80 wide and scaled by 0.5,
        // puts the glow at 100 + 40 * 0.5 = 120. The glow hangs on ui_ and not on the slot, whose
        // children update removes.
        glow->setPosition(slot->position().x + size.width / 2 * slot->scale(),
                          slot->position().y + size.height / 2 * slot->scale());
        glow->setScale(slot->scale());
        ui_->addChild(glow, kGlowZOrder);
        glow->playByIndex(0);
    }
    if (engine::Node* count = getwidget(ui_.get(), {"pnl_count"})) {
        countText_ = clsRichText::create(count->contentSize());
        countText_->setAnchorPoint({0, 0});
        countText_->setPosition(0, 0);
        count->addChild(countText_, kCountZOrder);
    }
    update(value, record, awards);
}

bool clsBattleStarAwardPage::update(int value, std::span<const int> record,
                                    std::span<const RewardTier> awards) {
    // The incoming span must not view awards_ itself, as assign overwrites the elements it would
    // be reading.
    awards_.assign(awards.begin(), awards.end());
    const std::optional<RewardTier> current = ch_getCurrentAward(awards_, value, record);
    if (!current) {
        return false;
    }
    // A tier that is reached yet already claimed is taken to mean that nothing is left to offer.
    // The caller should drop its pointer on true.
    if (current->threshold <= value && isClaimed(record, current->threshold)) {
        removeFromParent();
        return true;
    }
    if (engine::Node* slot = getwidget(ui_.get(), {"pnl_jiangli"});
        slot != nullptr && !current->prize.empty()) {
        // Clears the previous icon so that icons do not pile up; only the first prize of the tier
        // is shown.
        slot->removeAllChildren();
        const LootTriple& award = current->prize.front();
        auto icon = getItemIcon(awardIconKind(award.type), award.type, award.id, award.count);
        icon->setCircleCustom(kIconFrame);
        icon->setPosition(slot->contentSize().width / 2, slot->contentSize().height / 2);
        slot->addChild(icon);
    }
    const bool reached = value >= current->threshold;
    const std::string total = std::to_string(value);
    const std::string target = std::to_string(current->threshold);
    if (countText_) {
        // With 12 stars of 30 the text is a red 12 followed by a white /30.
        countText_->setString((reached ? "#FFFFFFFF" : "#FFFF0000") + total + "#FFFFFFFF/" + target,
                              kCountFontSize);
    }
    pulse(reached);
    return false;
}

void clsBattleStarAwardPage::pulse(bool on) {
    auto* button = getwidget<ui::Button>(ui_.get(), {"btn_lingqu"});
    if (button == nullptr) {
        return;
    }
    // update calls this on each redraw; without this return a second endless beat would start on
    // top of the running one.
    if (on == pulsing_) {
        return;
    }
    pulsing_ = on;
    if (!on) {
        button->stopActionByTag(kPulseTag);
        // Stopping the action leaves the button at whatever size the beat had reached, so the
        // resting scale is put back.
        button->setScale(claimScale_);
        return;
    }
    engine::ActionPtr beat =
        engine::repeatForever(engine::sequence(engine::scaleTo(kPulseSeconds, claimScale_ + kPulseStep),
                                               engine::scaleTo(kPulseSeconds, claimScale_ - kPulseStep)));
    // The tag must be set for stopActionByTag to find the beat later.
    beat->setTag(kPulseTag);
    button->runAction(std::move(beat));
}

// The checks are the client's own, always in force: the award on offer is taken at the tap.
void clsBattleStarAwardPage::claim() {
    const int stars = g_User.checkpointAllStars.value_or(0);
    const std::optional<RewardTier> current = ch_getCurrentAward(awards_, stars, claimedStars());
    if (!current) {
        return;
    }
    // Tested before the shortfall, so a tier that is already claimed gets its own tip whatever the
    // total is.
    if (isClaimed(claimedStars(), current->threshold)) {
        showTips(kTipClaimed);
        return;
    }
    if (stars < current->threshold) {
        showTips(kTipShort);
        return;
    }
    aimAwardRequest request;
    request.set_aimtype(static_cast<int>(aimType_));
    sendMsg("aimAwardRequest", request, "aimAwardResponse");
}
