// The team view's gear: drawing the six slots, their taps, one-key wear and the reminder marks.

#include "client/pages/hero/HeroTeamGear.h"

#include "client/SendMsg.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/pages/bag/WearRequest.h"
#include "client/pages/hero/HeroTeam.h"
#include "client/pages/hero/HeroTeamRules.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/game/IconRunSprite.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/icon/IconCards.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "platform/ui/Button.h"

#include <algorithm>

#include <item.pb.h>
#include <treasure.pb.h>

namespace {

const std::string kDetails = "pnl_huobanxinxi";
constexpr double kIconWidth = 80;
constexpr int kSuitLightZOrder = 10;
constexpr int kOwnCardZOrder = 10;
constexpr int kOtherCardZOrder = 15;

// Shows the worn piece's icon, level and name in the slot, or the slot's empty image.
void drawSlot(engine::Node* details, const GearSlot& slot, const std::string* icon, int level,
              const std::string* name) {
    engine::Node* panel = getwidget(details, slot.panel);
    auto* button = getwidget<ui::Button>(panel, slot.button);
    for (const char* widget : {slot.badge, slot.name}) {
        setWidgetVisible(panel, widget, icon != nullptr);
    }
    // The name is read whenever an icon is given, so callers must pass both or neither. Both
    // callers take the two from the same table row.
    if (icon != nullptr) {
        setNumberValue(panel, WidgetPath{slot.badge, slot.levelText}, level);
        setLabelText(panel, slot.name, *name);
    }
    if (button == nullptr) {
        return;
    }
    const ui::TextureRef art = ui::TextureRef::file(icon != nullptr ? *icon : std::string(slot.emptyImage));
    button->loadTextures(art, art, art);
    // The width is read after the new art is loaded. An icon 100 wide is scaled by 0.8 to fill 80;
    // the empty image keeps scale 1, and so does art of width 0, which would otherwise divide by
    // zero.
    const double width = button->contentSize().width;
    button->setScale(icon != nullptr && width > 0 ? kIconWidth / width : 1);
}

// The pieces the player owns for one gear slot: equipment of its wearing place, or the
// treasures of its category.
bool ownsPieceFor(const GearSlot& slot) {
    // Among treasure slots, any key other than VAR_FABAO is taken to be the mount slot.
    if (slot.treasure) {
        return !(slot.key == VAR_FABAO ? g_User.treasuredArray : g_User.rideArray).empty();
    }
    // A piece without a table row does not count, and nothing here asks whether another partner is
    // wearing it.
    return std::ranges::any_of(g_User.equipmentsArray, [&](const OwnedEquipment* piece) {
        const EquipmentRow* row = g_equipDataConfig.find(piece->type);
        return row != nullptr && row->slot == slot.key;
    });
}

// The wear picker of an empty slot; the pick goes on the partner.
void openWearPicker(const GearSlot& slot, InstanceId hero) {
    // Stays empty for equipment, which is narrowed by setEquipSlot further down instead of by a
    // bag type.
    std::optional<int> items;
    if (slot.treasure) {
        items = slot.key == VAR_FABAO ? kEquipmentBagItemsTypeTreasure : kEquipmentBagItemsTypeRide;
    }
    auto picker = std::make_shared<clsBagOperationPage>(kBagOperationTypeEquipmentWear, items);
    if (!slot.treasure) {
        picker->setEquipSlot(slot.key);
    }
    // The partner's id is captured by value, so the piece goes to the partner whose slot was
    // tapped even if the choice changes while the picker is open.
    picker->addEventListenerBagOperationPage(
        BagRecordPickListener([hero](const EquipmentRecord& picked) { sendWearRequest(picked, hero); }));
    picker->show();
}

} // namespace

// Fills entries 0 to 3 of worn_ and relies on the first four rows of kGearSlots being the
// equipment slots.
void clsHeroTeam::setEquipment(const OwnedHero& hero, const TeamView& view) {
    engine::Node* details = getwidget(ui_.get(), kDetails);
    const auto found = view.equipedList.find(hero.id);
    // The weapon slot's frame gives the light's size for all four slots; without that frame the
    // size is 0.
    const double lightSize = [&] {
        const engine::Node* frame = getwidget(details, WidgetPath{"pnl_wuqi", "img_kuang"});
        return frame != nullptr ? frame->contentSize().width : 0.0;
    }();
    for (std::size_t i = 0; i < 4; ++i) {
        const GearSlot& slot = kGearSlots[i];
        engine::Node* frame = getwidget(details, WidgetPath{slot.panel, "img_kuang"});
        if (frame != nullptr) {
            // Takes away the suit light of the previous draw, which would otherwise pile up or
            // stay after the partner changed.
            frame->removeAllChildren();
        }
        const OwnedEquipment* piece = nullptr;
        if (found != view.equipedList.end()) {
            const auto worn = found->second.find(slot.key);
            piece = worn != found->second.end() ? worn->second : nullptr;
        }
        const EquipmentRow* row = piece != nullptr ? g_equipDataConfig.find(piece->type) : nullptr;
        // A piece counts as worn only when its table row is known, so tapGear treats an unknown
        // type as an empty slot.
        worn_[i] = row != nullptr;
        drawSlot(details, slot, row != nullptr ? &row->icon : nullptr, piece != nullptr ? piece->lev : 0,
                 row != nullptr ? &row->name : nullptr);
        // Past this test row is not null, which means a piece was found, so found->second is valid
        // in the search below.
        if (row == nullptr || row->suit == 0 || frame == nullptr) {
            continue;
        }
        // A slot lights up when another worn piece with a different id has the same suit. Rows 11
        // and 12 of suit 3 light each other; a single piece, or one with suit 0, stays dark.
        const bool suited = std::ranges::any_of(found->second, [&](const auto& entry) {
            const EquipmentRow* other =
                entry.second != nullptr ? g_equipDataConfig.find(entry.second->type) : nullptr;
            return other != nullptr && other->id != row->id && other->suit == row->suit;
        });
        if (suited) {
            frame->addChild(getIconRunSprite(0, lightSize, lightSize), kSuitLightZOrder);
        }
    }
}

// Fills the rest of worn_, from index 4 on, where kGearSlots holds the treasure slots.
void clsHeroTeam::setTreasure(const OwnedHero& hero, const TeamView& view) {
    engine::Node* details = getwidget(ui_.get(), kDetails);
    const auto found = view.treasuredList.find(hero.id);
    for (std::size_t i = 4; i < kGearSlots.size(); ++i) {
        const GearSlot& slot = kGearSlots[i];
        const OwnedTreasure* treasure = nullptr;
        if (found != view.treasuredList.end()) {
            const auto worn = found->second.find(slot.key);
            treasure = worn != found->second.end() ? worn->second : nullptr;
        }
        const TreasureRow* row = treasure != nullptr ? g_treasureDataConfig.find(treasure->type) : nullptr;
        worn_[i] = row != nullptr;
        drawSlot(details, slot, row != nullptr ? &row->icon : nullptr,
                 treasure != nullptr ? treasure->level : 0, row != nullptr ? &row->name : nullptr);
    }
}

void clsHeroTeam::tapGear(std::size_t index) {
    const OwnedHero* hero = chosen();
    if (hero == nullptr || !iconCardOpeners().equipInfo) {
        return;
    }
    const GearSlot& slot = kGearSlots[index];
    // The player's own taps pass two tests before the slot's content matters: the feature must be
    // open and a piece of the kind must be owned. Another player's slots skip both.
    if (isOwnVisible_) {
        if (!checkFunctionOpenned(Enum_Function::Equipment)) {
            return;
        }
        if (!ownsPieceFor(slot)) {
            showTips(kTipNoPiece);
            return;
        }
    }
    // An empty slot opens the picker in the own view and does nothing in another player's.
    if (!worn_[index]) {
        if (isOwnVisible_) {
            openWearPicker(slot, hero->id);
        }
        return;
    }
    // The at lookups rest on worn_ being true for this partner, so worn_ must match the data
    // viewData returns. Changed gear therefore has to be followed by update before the slot is
    // tapped.
    const TeamView view = viewData();
    EquipCardTarget target;
    if (slot.treasure) {
        const OwnedTreasure* worn = view.treasuredList.at(hero->id).at(slot.key);
        target.type = worn->type;
        target.level = worn->level;
        // The owned record is passed on for the player's own gear alone; another player's card
        // gets just type and level.
        if (isOwnVisible_) {
            target.owned = *worn;
        }
    } else {
        const OwnedEquipment* worn = view.equipedList.at(hero->id).at(slot.key);
        target.type = worn->type;
        target.level = worn->lev;
        if (isOwnVisible_) {
            target.owned = *worn;
        }
    }
    iconCardOpeners().equipInfo(target, slot.treasure ? kShowTypeTreasure : kShowTypeEquip,
                                isOwnVisible_ ? kOwnCardZOrder : kOtherCardZOrder);
}

// All better pieces travel in a single request. With nothing better to wear no message is sent.
void clsHeroTeam::fastWearEquip(InstanceId hero) {
    const std::vector<InstanceId> ids = fastWearEquipIds(hero, g_User.equipmentsArray);
    if (ids.empty()) {
        return;
    }
    msgEquip request;
    for (const InstanceId id : ids) {
        request.add_id(id);
    }
    request.set_heroid(hero);
    sendMsg("msgEquip", request);
}

void clsHeroTeam::fastWearTreasure(InstanceId hero) {
    // Artefacts and mounts are searched separately and each search yields one id at most, so up to
    // two requests go out.
    for (const auto* treasures : {&g_User.treasuredArray, &g_User.rideArray}) {
        if (const std::optional<InstanceId> id = fastWearTreasureId(hero, *treasures)) {
            treasureEquip request;
            request.set_id(*id);
            request.set_heroid(hero);
            sendMsg("treasureEquip", request);
        }
    }
}

// The hero argument decides the mark on the one-key button alone; the portraits are judged one by
// one from team_, which must be current. While the feature is closed the marks are left untouched.
void clsHeroTeam::remindHeroIcon(InstanceId hero) {
    if (!checkFunctionOpenned(Enum_Function::Equipment, false)) {
        return;
    }
    const auto better = [](InstanceId id) {
        return canWearBetter(id, g_User.equipmentsArray, g_User.allTreasuredArray);
    };
    const auto mark = [](engine::Node* node, bool on) {
        if (node == nullptr) {
            return;
        }
        // The mark sits at the left edge near the top: on a node 110 high its y is 100. When
        // nothing better is left it is removed by its tag, so repeated calls follow the current
        // items.
        if (on) {
            addRemindImg(node, engine::Vec2{0, node->contentSize().height / 1.1});
        } else {
            node->removeChildByTag(kRemindImgTag);
        }
    };
    engine::Node* portraits = getwidget(ui_.get(), "pnl_weizhi");
    for (int i = 1; i <= kPortraits; ++i) {
        // Positions without a partner give null and lose any mark left from an earlier team.
        const OwnedHero* member = i <= static_cast<int>(team_.size()) ? team_[i - 1] : nullptr;
        mark(getwidget(portraits, "img_touxiang" + std::to_string(i)),
             member != nullptr && better(member->id));
    }
    mark(getwidget(ui_.get(), "btn_oneKey"), better(hero));
}
