/*
 * Shows the damage a battle dealt, in total and per partner, as the last block of the result
 * reveal. The constructor hides the block; showKindBlock() fills it from resultInfo_ and then
 * calls finishReveal(), which lets taps leave the page.
 */
#include "client/pages/battle/HarmResultPage.h"

#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/config/GameData.h"

#include <string>

namespace {

constexpr const char* kDamageBlock = "img_zaochengshanghai";
constexpr double kIconScale = 0.6;

} // namespace

clsHarmResultPage::clsHarmResultPage(ResultInfo resultInfo) : clsResultPage(kLayout, std::move(resultInfo)) {
    img_head = getwidget<ui::Widget>(ui_.get(), {"pnl_content", "img_biaotou"});
    setWidgetVisible(ui_.get(), inBlock({kDamageBlock}), false);
}

void clsHarmResultPage::showKindBlock() {
    setWidgetVisible(ui_.get(), inBlock({kDamageBlock}), true);
    setNumberValue(ui_.get(), inBlock({kDamageBlock, "lba_shanghai"}), static_cast<double>(resultInfo_.harm));
    for (std::size_t slot = 1; slot <= kPartnerSlots; ++slot) {
        const std::string icon = "pnl_icon" + std::to_string(slot);
        const std::string label = "lba_shanghai" + std::to_string(slot);
        // Slots count from 1 and the list from 0: with four entries, slots 1 to 4 read entries 0
        // to 3, and slots 5 and 6 are hidden. Entries beyond the sixth are not shown.
        if (slot > resultInfo_.heroHarm.size()) {
            setWidgetVisible(ui_.get(), inBlock({kDamageBlock, icon}), false);
            setWidgetVisible(ui_.get(), inBlock({kDamageBlock, label}), false);
            continue;
        }
        const HeroHarm& entry = resultInfo_.heroHarm[slot - 1];
        setNumberValue(ui_.get(), inBlock({kDamageBlock, label}), static_cast<double>(entry.harm));
        auto* holder = getwidget(ui_.get(), inBlock({kDamageBlock, icon}));
        const HeroRow* row = g_heroConfig.find(static_cast<int>(entry.heroType));
        // The number is already set, so a partner without a hero row or an icon holder still shows
        // its damage.
        if (holder == nullptr || row == nullptr) {
            continue;
        }
        auto portrait = clsIconManager::create(kIconTypeNormal, iconRow(row));
        portrait->setScale(kIconScale);
        const engine::Size size = holder->contentSize();
        portrait->setPosition(size.width / 2, size.height / 2);
        holder->addChild(portrait, 1);
    }
    finishReveal();
}
