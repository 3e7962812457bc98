/*
 * Shows rewards as small windows that pop up, rise and remove themselves. awardShow builds one
 * window from the layout, takes its text and colour from awardName and leaves the rest to a
 * sequence of actions on the window. awardShowForTable makes one such call per loot, each with a
 * longer delay, so the windows share no state and need no queue.
 */
#include "client/utils/icon/AwardShow.h"

#include "CH/ch_common/NumberText.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Sound.h"
#include "client/utils/Text.h"
#include "client/utils/game/CurrencyConfig.h"
#include "client/utils/game/NameColors.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/config/GameData.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/host/core/Log.h"
#include "platform/ui/Labels.h"

namespace {

constexpr double kIconScale = 0.6;
// After its delay a pop-up lives 0.5 + 1.2 = 1.7 seconds, longer than the default gap of 0.7, so
// neighbours in a list overlap while the earlier one rises.
constexpr double kPopSeconds = 0.5;
constexpr double kRiseSeconds = 1.2;
constexpr double kRise = 160;

// A fragment's value is used as the id of what it makes, and that row's quality gives the colour.
// Other categories, and ids with no row, keep the default white; the name is the item's own in
// each case.
AwardName itemName(const ItemRow& item) {
    AwardName shown{item.name};
    const int makes = static_cast<int>(item.value);
    switch (static_cast<Enum_ItemCategory>(item.category)) {
    case Enum_ItemCategory::Hero_Fragment:
        if (const HeroRow* hero = g_heroConfig.find(makes)) {
            shown.color = getHeroNameColor(hero->quality);
        }
        break;
    case Enum_ItemCategory::Equip_Fragment:
        if (const EquipmentRow* equipment = g_equipDataConfig.find(makes)) {
            shown.color = getEquipNameColor(equipment->quality);
        }
        break;
    case Enum_ItemCategory::Treasure_Fragment:
        if (const TreasureRow* treasure = g_treasureDataConfig.find(makes)) {
            shown.color = getEquipNameColor(treasure->quality);
        }
        break;
    default:
        break;
    }
    return shown;
}

} // namespace

// An id without a row and a type without a case both end at the empty name in white, so callers
// need no error path.
AwardName awardName(Enum_LootType type, int id) {
    switch (type) {
    case Enum_LootType::Item:
        if (const ItemRow* item = g_itemDataConfig.find(id)) {
            return itemName(*item);
        }
        break;
    case Enum_LootType::Equipment:
        if (const EquipmentRow* equipment = g_equipDataConfig.find(id)) {
            return {equipment->name, false, getEquipNameColor(equipment->quality)};
        }
        break;
    case Enum_LootType::Hero:
        if (const HeroRow* hero = g_heroConfig.find(id)) {
            return {hero->name, false, getHeroNameColor(hero->quality)};
        }
        break;
    case Enum_LootType::Treasure:
        if (const TreasureRow* treasure = g_treasureDataConfig.find(id)) {
            return {treasure->name, false, getEquipNameColor(treasure->quality)};
        }
        break;
    case Enum_LootType::Gem:
    case Enum_LootType::Gold:
    case Enum_LootType::Prestige:
    case Enum_LootType::Soul:
    case Enum_LootType::Rock:
    case Enum_LootType::Exp:
        // Currencies are named by type alone and the id is ignored. The true marks the name as
        // UTF-8, which keeps awardShow from converting it.
        return {std::string(VAR_CURRENCY_CONFIG.at(type).name), true};
    default:
        break;
    }
    return {};
}

void awardShow(Enum_LootType type, int id, double count, double delay, engine::Node* parent) {
    // The running scene is looked up at the call, not when the delay ends, so a delayed pop-up
    // belongs to the scene that was running when it was asked for.
    if (parent == nullptr) {
        parent = engine::director().runningScene();
    }
    if (parent == nullptr) {
        return;
    }
    ui::WidgetPtr window = createwidget(kAwardLayout);
    auto* iconPanel = getwidget<ui::Widget>(window.get(), "pnl_icon");
    auto* name = getwidget<ui::TextLabel>(window.get(), "lbl_name");
    auto* amount = getwidget<ui::AtlasLabel>(window.get(), "lba_count");
    if (!window || !iconPanel || !name || !amount) {
        host::logLine(std::string("awardShow: ") + kAwardLayout + " lacks its icon panel, name or count");
        return;
    }
    // The count is the label's, beside the name.
    auto icon = getItemIcon(kIconTypeNormal, type, id);
    icon->setScale(kIconScale);
    const engine::Size panel = iconPanel->contentSize();
    icon->setPosition(panel.width / 2, panel.height / 2);
    iconPanel->addChild(icon);

    const AwardName shown = awardName(type, id);
    // Only table names are converted; running a name that is UTF-8 already through the GBK
    // conversion would garble it.
    name->setString(shown.isNoUTF8 ? shown.name : toUTF8(shown.name));
    name->setColor(shown.color);
    amount->setString(atlasSign(AtlasSign::Times) + numberText(count));
    // Has to follow the name's setString, because the count is placed by the width of the name
    // just set.
    amount->setPosition(name->position().x + name->contentSize().width, name->position().y);

    window->setAnchorPoint({0.5, 0.5});
    window->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    // Scale 0 keeps the window unseen during the delay, though it is added to the parent at once,
    // and gives the pop its starting size.
    window->setScale(0);
    parent->addChild(window, kAwardZOrder);
    // The steps run one after another: wait, grow to full size, rise by 160 from wherever the
    // window stands, then leave the parent. The last step is the clean-up, so nothing else has to
    // keep track of the window.
    window->runAction(engine::sequence(
        engine::delayTime(delay), engine::easeBounceOut(engine::scaleTo(kPopSeconds, 1)),
        engine::easeSineOut(engine::moveBy(kRiseSeconds, {0, kRise})), engine::removeSelf()));
    playSoundEfc(kAwardSound);
}

void awardShowForTable(const LootList& loots, double gap) {
    for (std::size_t i = 0; i < loots.size(); ++i) {
        // With a gap of 0.7 three loots get delays of 0, 0.7 and 1.4. All windows are made in this
        // loop and wait on their own; an empty list makes none.
        awardShow(loots[i].type, loots[i].id, loots[i].count, static_cast<double>(i) * gap);
    }
}
