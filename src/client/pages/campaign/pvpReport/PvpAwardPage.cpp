/*
 * Fills the reward list once, in the constructor, so the rows are in place before show() puts the
 * page into the running scene and plays the opening. A touch leads to hideAndDestroy(), which
 * plays the closing and destroys the page from its callback. The closing_ flag ties these
 * together: once set it stays set, so a page closes a single time.
 */
#include "client/pages/campaign/pvpReport/PvpAwardPage.h"

#include "CH/ch_pvpRankReward/PvpRankReward.h"
#include "client/pages/PopupAnimation.h"
#include "client/pages/campaign/pvpReport/PopupRows.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/ScrollView.h"

#include <string>
#include <vector>

namespace {

constexpr PopupClosing kClosing{0.25, 0.25, 0.5};

} // namespace

clsPvpAwardPage::clsPvpAwardPage() : clsBasePage(kLayout) {
    initView();
    addTouchEndEvent(*ui_, [this](ui::Widget&) { hideAndDestroy(); });
    setTag(kTagPvpAwardPage);
}

void clsPvpAwardPage::initView() {
    auto* list = getwidget<ui::ScrollView>(ui_.get(), {"pnl_tanchuang", "slv_paiming"});
    if (list == nullptr) {
        return;
    }
    std::vector<ui::WidgetPtr> rows;
    for (const PvpRewardRow& bracket : ch_PvpExtraAward()) {
        ui::WidgetPtr row = createwidget(kRowLayout);
        // A row whose layout can't be created is left out, and the later rows move up to fill its
        // place.
        if (!row) {
            continue;
        }
        setWidgetTexture(row.get(), {"img_number1"}, bracket.banner);
        // Slot names count from 1 and items from 0, so pnl_icon1 takes items[0]. With two items,
        // slots 3 and 4 are hidden; items beyond kSlots are not shown.
        for (int n = 1; n <= kSlots; ++n) {
            engine::Node* slot = getwidget(row.get(), {"pnl_icon" + std::to_string(n)});
            if (slot == nullptr) {
                continue;
            }
            const auto index = static_cast<std::size_t>(n - 1);
            slot->setVisible(index < bracket.items.size());
            if (index >= bracket.items.size()) {
                continue;
            }
            const LootTriple& loot = bracket.items[index];
            if (auto icon = getItemIcon(kIconTypeMsgTouchItem, loot.type, loot.id, loot.count)) {
                icon->setScale(kIconScale);
                icon->setPosition(slot->contentSize().width / 2, slot->contentSize().height / 2);
                slot->addChild(icon);
            }
        }
        rows.push_back(std::move(row));
    }
    stackPopupRows(*list, rows);
}

void clsPvpAwardPage::show() {
    if (!addToRunningScene(kZOrder)) {
        return;
    }
    setTag(kTagPvpAwardPage);
    if (engine::Node* panel = getwidget(ui_.get(), {"pnl_tanchuang"})) {
        centreInWindow(*panel, windowPopupScale());
        ::setCascadeOpacityEnabled(*panel, true);
        playPopupOpening(*panel, panel->scale());
    }
}

void clsPvpAwardPage::hideAndDestroy() {
    // Further touches during the closing animation end here; otherwise they would start it again
    // and lead to a second destroy().
    if (closing_) {
        return;
    }
    closing_ = true;
    playPopupClosing(*this, getwidget(ui_.get(), {"pnl_tanchuang"}), kClosing, [this] { destroy(); });
}

void clsPvpAwardPage::onCleanup() {
    clsBasePage::onCleanup();
    engine::textureCache().removeUnusedTextures();
}
