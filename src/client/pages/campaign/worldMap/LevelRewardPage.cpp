/*
 * Shows the star chests of one chapter and sends the claims for them. The constructor fills in
 * what stays fixed (thresholds, reward icons, handlers) and ends with update, which draws what can
 * change (claimed marks and button state) from g_User. A tap on a button only sends a request; the
 * chest changes when update runs again on a newer record, and receiveMapReward shows the loot.
 * Chests count from 1 in widget names, requests and flag bits, but tiers_ counts from 0.
 */
#include "client/pages/campaign/worldMap/LevelRewardPage.h"

#include "CH/ch_mapReward/MapReward.h"
#include "client/SendMsg.h"
#include "client/pages/PopupAnimation.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/checkpoint/CheckpointRules.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"

#include <string>

#include <other.pb.h>

namespace {

constexpr double kIconScale = 0.9;
constexpr double kRewardGap = 0.5;
constexpr PopupClosing kClosing{0.2, 0.2, 0.8};
constexpr engine::Color3 kFullColour{255, 255, 255};

std::string chestPanel(int index) {
    return "pnl_jiangli" + std::to_string(index);
}

WidgetPath chestPath(int index, const char* widget) {
    return {"pnl_tanchuang", chestPanel(index), widget};
}

int chapterStars(int mapID) {
    static const CheckpointRecords kNone;
    return getMapStarsNumber(mapID, g_User.checkpointRecords.value_or(kNone));
}

// A chapter without a record gives 0, which reads as no chest claimed.
int chestFlag(int mapID) {
    if (!g_User.mapRewardRecords) {
        return 0;
    }
    const auto found = g_User.mapRewardRecords->find(mapID);
    return found != g_User.mapRewardRecords->end() ? found->second.flag : 0;
}

// Chest n uses bit n and bit 0 is not used: a flag of 6 (binary 110) means chests 1 and 2 are
// claimed and 3 is not.
bool isChestClaimed(int flag, int index) {
    return (flag & (1 << index)) != 0;
}

} // namespace

clsLevelRewardPage::clsLevelRewardPage(int mapID)
    : clsBasePage(kLayout), mapID_(mapID), tiers_(ch_mapReward(mapID)) {
    setTag(kTagLevelRewardPage);
    // Bounded by both the layout's chests and the configured tiers, so a chapter with fewer tiers
    // never reads past tiers_.
    for (int index = 1; index <= kChests && index <= static_cast<int>(tiers_.size()); ++index) {
        const RewardTier& tier = tiers_[static_cast<std::size_t>(index - 1)];
        if (auto* button = getwidget<ui::Button>(ui_.get(), chestPath(index, "btn_lingqu"))) {
            addButtonEvent(*button, [this, index](ui::Widget&) { claim(index); });
        }
        setNumberValue(ui_.get(), chestPath(index, "lba_num"), tier.threshold);
        for (std::size_t slot = 0; slot < tier.prize.size() && slot < 3; ++slot) {
            // Slots within a chest follow the same naming as the chests, so the first prize of
            // chest 2 sits under pnl_jiangli2, then pnl_jiangli1.
            const WidgetPath slotPath{"pnl_tanchuang", chestPanel(index),
                                      chestPanel(static_cast<int>(slot) + 1)};
            engine::Node* place = getwidget(ui_.get(), slotPath);
            if (place == nullptr) {
                continue;
            }
            const LootTriple& loot = tier.prize[slot];
            auto icon = getItemIcon(kIconTypeMsgTouchItem, loot.type, loot.id, loot.count);
            icon->setScale(kIconScale);
            icon->setPosition(place->contentSize().width / 2, place->contentSize().height / 2);
            place->addChild(icon);
        }
    }
    addTouchEndEvent(*ui_, [this](ui::Widget&) { hideAndDestroy(); });
    update();
}

void clsLevelRewardPage::show() {
    if (!addToRunningScene(kZOrder)) {
        return;
    }
    if (engine::Node* popup = getwidget(ui_.get(), {"pnl_tanchuang"})) {
        ::setCascadeOpacityEnabled(*popup, true);
        playPopupOpening(*popup, popup->scale());
    }
    setTag(kTagLevelRewardPage);
}

void clsLevelRewardPage::update() {
    const int stars = chapterStars(mapID_);
    const int flag = chestFlag(mapID_);
    for (int index = 1; index <= kChests && index <= static_cast<int>(tiers_.size()); ++index) {
        const bool claimed = isChestClaimed(flag, index);
        if (auto* button = getwidget<ui::Button>(ui_.get(), chestPath(index, "btn_lingqu"))) {
            // Having exactly the required stars is enough: a threshold of 15 opens at 15.
            const bool reached = tiers_[static_cast<std::size_t>(index - 1)].threshold <= stars;
            button->setVisible(!claimed);
            button->setTouchEnabled(reached);
            button->setColor(reached ? kFullColour : kGrey);
        }
        setWidgetVisible(ui_.get(), chestPath(index, "img_yilingqu"), claimed);
    }
}

void clsLevelRewardPage::claim(int index) {
    mapRewardRequest request;
    request.set_mapid(mapID_);
    request.set_index(index);
    sendMsg("mapRewardRequest", request, "mapRewardResponse");
}

// The index counts from 1; anything outside the tiers is ignored because it would index past
// tiers_.
void clsLevelRewardPage::receiveMapReward(int index) {
    if (index < 1 || index > static_cast<int>(tiers_.size())) {
        return;
    }
    double delay = 0;
    for (const LootTriple& loot : tiers_[static_cast<std::size_t>(index - 1)].prize) {
        // Three prizes start at 0, 0.5 and 1.0 seconds, so they do not appear on top of each
        // other.
        awardShow(loot.type, loot.id, loot.count, delay);
        delay += kRewardGap;
    }
}

void clsLevelRewardPage::hideAndDestroy() {
    // Further taps while the closing animation runs end here, so it is not started twice. The page
    // is destroyed only from the animation's callback.
    if (closing_) {
        return;
    }
    closing_ = true;
    playPopupClosing(*this, getwidget(ui_.get(), {"pnl_tanchuang"}), kClosing, [this] { destroy(); });
}

void openChapterRewards(int mapID) {
    // The pointer made here is gone after this statement, so the page must be held by the scene
    // that show adds it to.
    std::make_shared<clsLevelRewardPage>(mapID)->show();
}
