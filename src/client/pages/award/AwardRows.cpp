/*
 * Helpers that fill, animate and lay out nodes the caller passes in, keeping no state of their
 * own. Refilling a list takes two calls in order: clearList, then stackRowsFromTop, which adds its
 * rows without removing those already there.
 */
#include "client/pages/award/AwardRows.h"

#include "client/utils/Lookup.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kIconZOrder = 2;

} // namespace

std::vector<PlacedAward> fillAwardSlots(engine::Node& row, std::string_view prefix, const LootList& awards,
                                        bool treasureAsItem) {
    std::vector<PlacedAward> made;
    for (std::size_t i = 0; i < awards.size(); ++i) {
        // The 0 is a fixed part of the name, not padding: with the prefix pnl_icon, award 1 goes
        // to pnl_icon01 and award 10 would look for pnl_icon010.
        engine::Node* slot = getWidgetByName(row, std::string(prefix) + "0" + std::to_string(i + 1));
        if (slot == nullptr) {
            continue;
        }
        const LootTriple& award = awards[i];
        std::shared_ptr<clsIconManager> icon =
            getItemIcon(awardIconKind(award.type, treasureAsItem), award.type, award.id,
                        static_cast<double>(award.count));
        icon->setAnchorPoint({0.5, 0.5});
        icon->setPosition(slot->contentSize().width / 2, slot->contentSize().height / 2);
        slot->addChild(icon, kIconZOrder);
        // A skipped slot makes this list shorter than the awards, so match entries by their award
        // and not by index.
        made.push_back({award, icon.get()});
    }
    return made;
}

void pulseForever(engine::Node& node, double factor, double seconds) {
    // The resting scale is read at the call, so a node caught in mid-pulse would take its shrunken
    // scale as rest; call stopPulse first on a node that may already be pulsing.
    const double rest = node.scale();
    node.runAction(engine::repeatForever(
        engine::sequence(engine::scaleTo(seconds, rest * factor), engine::scaleTo(seconds, rest))));
}

void stopPulse(engine::Node& node) {
    // This ends every action running on the node, not just the pulse.
    node.stopAllActions();
    node.setScale(1);
}

void clearList(ui::ScrollView& list) {
    list.innerContainer().removeAllChildren();
    list.jumpToTop();
}

void stackRowsFromTop(ui::ScrollView& list, const std::vector<ui::WidgetPtr>& rows) {
    double total = 0;
    for (const ui::WidgetPtr& row : rows) {
        total += row->contentSize().height + kRowGap;
    }
    const double inner = std::max(total, list.contentSize().height);
    list.setInnerContainerSize({list.innerContainerSize().width, inner});
    double above = 0;
    for (const ui::WidgetPtr& row : rows) {
        // Positions count up from the bottom, so each row's lower edge is the inner height less
        // all that lies above it. Two rows of 100 in a list 300 high give a total of 206 and an
        // inner height of 300, with the rows at 197 and 94.
        above += kRowGap + row->contentSize().height;
        row->setAnchorPoint({0, 0});
        row->setPosition(0, inner - above);
        list.innerContainer().addChild(row);
    }
    list.jumpToTop();
}
