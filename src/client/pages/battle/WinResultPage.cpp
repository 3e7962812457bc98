/*
 * Fills the win page's kind block. The constructor hides every block, star and slot, so that
 * showKindBlock, called by the base page during the reveal, only has to show what the battle's
 * kind needs. The base waits for finishReveal: the loot path calls it from a delayed action once
 * the last icon has faded in, and the other kinds call it at once.
 */
#include "client/pages/battle/WinResultPage.h"

#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/define/Enums.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <string>

namespace {

constexpr double kIconScale = 0.9;
constexpr const char* kLootBlock = "img_huodedaoju";
constexpr const char* kRobbed = "img_qiangduochenggong";
constexpr const char* kNothingRobbed = "img_qiangduoshibai";
constexpr const char* kRankChanged = "img_tiaozhanchenggong";
constexpr const char* kRankKept = "img_paimingbubian";
constexpr const char* kPortraitBlock = "img_huobantisheng";

// The prefix already carries the zero, so "img_wupin0" with slot 3 gives "img_wupin03"; this fits
// the layout's names for single-digit slots only.
std::string slotName(const char* prefix, std::size_t slot) {
    return prefix + std::to_string(slot);
}

// The icon centred in its holder.
void putIcon(engine::Node* holder, std::shared_ptr<clsIconManager> icon) {
    // A layout without the holder just drops the icon.
    if (holder == nullptr) {
        return;
    }
    icon->setScale(kIconScale);
    const engine::Size size = holder->contentSize();
    // Child positions count from the holder's own corner, so a holder of 100 by 80 puts the icon
    // at 50, 40.
    icon->setPosition(size.width / 2, size.height / 2);
    holder->addChild(std::move(icon));
}

} // namespace

clsWinResultPage::clsWinResultPage(ResultInfo resultInfo) : clsResultPage(kLayout, std::move(resultInfo)) {
    img_head = getwidget<ui::Widget>(ui_.get(), {"pnl_content", "img_biaotou"});
    for (int i = 1; i <= 3; ++i) {
        setWidgetVisible(img_head, "img_xing" + std::to_string(i), false);
    }
    if (battleType() != BattleType::PVE) {
        // Outside PVE the star count of the record is overridden in the page's own copy, so those
        // wins are revealed with three stars.
        resultInfo_.stars = 3;
    }
    for (const char* block : {kLootBlock, kPortraitBlock, kNothingRobbed, kRobbed, kRankChanged, kRankKept}) {
        setWidgetVisible(ui_.get(), inBlock({block}), false);
    }
    // The portrait slots are hidden with the loot slots in one loop, so kLootSlots bounds both.
    for (std::size_t slot = 1; slot <= kLootSlots; ++slot) {
        setWidgetVisible(ui_.get(), inBlock({kPortraitBlock, slotName("img_touxiang0", slot)}), false);
        setWidgetVisible(ui_.get(), inBlock({kLootBlock, slotName("img_wupin0", slot)}), false);
    }
}

void clsWinResultPage::showKindBlock() {
    switch (battleType()) {
    case BattleType::PVE:
    case BattleType::PVF:
        // Returns past the finishReveal below, because showLoots schedules its own; falling
        // through would end the reveal before the icons appear.
        showLoots();
        return;
    case BattleType::PVP:
        showRobbed();
        break;
    case BattleType::PVM:
        showMine();
        break;
    case BattleType::PVR:
        showRanks();
        break;
    default:
        // A kind without a block still reaches finishReveal, so the reveal ends for it too.
        break;
    }
    finishReveal();
}

void clsWinResultPage::showLoots() {
    // Loots beyond the fifth are not shown, and with none the block stays hidden.
    const std::size_t shown = std::min(resultInfo_.loots.size(), kLootSlots);
    if (shown > 0) {
        setWidgetVisible(ui_.get(), inBlock({kLootBlock}), true);
    }
    // Slot names count from 1 and the loots from 0.
    for (std::size_t k = 1; k <= shown; ++k) {
        const ResultLoot& loot = resultInfo_.loots[k - 1];
        auto* slot = getwidget(ui_.get(), inBlock({kLootBlock, slotName("img_wupin0", k)}));
        if (slot == nullptr) {
            // A missing slot is skipped but keeps its place in the timing, so the later ones do
            // not move up.
            continue;
        }
        slot->setVisible(true);
        // The icon is a child of the slot, so without cascading it would stand there fully opaque
        // while the slot fades in.
        slot->setCascadeOpacityEnabled(true);
        slot->setOpacity(0);
        putIcon(slot, getItemIcon(kIconTypeMsgTouchItem, static_cast<Enum_LootType>(loot.type),
                                  static_cast<int>(loot.value), static_cast<double>(loot.count)));
        // The slots come in one after another: the third waits 0.3 s and is fully visible at 0.4
        // s.
        slot->runAction(
            engine::sequence(engine::delayTime(0.1 * static_cast<double>(k)), engine::fadeIn(0.1)));
    }
    // Ends just after the last fade: with 3 loots the fade is over at 0.4 s and this fires at 0.41
    // s. With no loot it still fires, after 0.11 s.
    runAction(engine::sequence(engine::delayTime(0.01 + 0.1 * static_cast<double>(shown + 1)),
                               engine::callFunc([this] { finishReveal(); })));
}

void clsWinResultPage::showRobbed() {
    // An unset fragment type means that nothing was robbed.
    if (!resultInfo_.fragmentType) {
        setWidgetVisible(ui_.get(), inBlock({kNothingRobbed}), true);
        return;
    }
    setWidgetVisible(ui_.get(), inBlock({kRobbed}), true);
    putIcon(
        getwidget(ui_.get(), inBlock({kRobbed, "img_icon"})),
        getItemIcon(kIconTypeNormal, Enum_LootType::Item, static_cast<int>(*resultInfo_.fragmentType), 1));
}

// Borrows the robbed block: its single icon is hidden and the two side holders take the gold and
// the ore, with the gains as their counts.
void clsWinResultPage::showMine() {
    setWidgetVisible(ui_.get(), inBlock({kRobbed}), true);
    setWidgetVisible(ui_.get(), inBlock({kRobbed, "img_icon"}), false);
    putIcon(getwidget(ui_.get(), inBlock({kRobbed, "pnl_icon1"})),
            getItemIcon(kIconTypeNormal, Enum_LootType::Gold, 0, static_cast<double>(resultInfo_.goldGain)));
    putIcon(getwidget(ui_.get(), inBlock({kRobbed, "pnl_icon2"})),
            getItemIcon(kIconTypeNormal, Enum_LootType::Rock, 0, static_cast<double>(resultInfo_.rockGain)));
}

void clsWinResultPage::showRanks() {
    // An unchanged rank gets its own block without numbers; otherwise the old and new ranks are
    // shown side by side.
    if (resultInfo_.newRank == resultInfo_.oldRank) {
        setWidgetVisible(ui_.get(), inBlock({kRankKept}), true);
        return;
    }
    setWidgetVisible(ui_.get(), inBlock({kRankChanged}), true);
    setNumberValue(ui_.get(), inBlock({kRankChanged, "lba_paiming_before"}), resultInfo_.oldRank);
    setNumberValue(ui_.get(), inBlock({kRankChanged, "lba_paiming_after"}), resultInfo_.newRank);
}
