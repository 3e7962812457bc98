// How a row of the equipment list shows its record, and what its controls do.

#include "CH/ch_common/FunctionGate.h"
#include "client/units/equipbag/EquipmentBag.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Console.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/game/AttributeText.h"
#include "client/utils/game/NameColors.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/base/EquipAddition.h"
#include "common/logic/config/GameData.h"
#include "common/logic/group/Growth.h"
#include "platform/host/core/Log.h"
#include "platform/ui/CheckBox.h"

#include <array>
#include <string>

namespace {

// Position matters here: controlOf reads entry showType - 1, so show type 3 yields "chb_xuanze".
// Moving an entry changes which control a show type offers.
constexpr std::array<const char*, 4> kRowControls = {"btn_qianghua", "btn_chuandai", "chb_xuanze",
                                                     "btn_lianqi"};
constexpr int kAttributeSlots = 2;

// The control each show type offers, in show type order.
const char* controlOf(int showType) {
    // A show type outside 1 to 4 gives a null pointer, which equals no entry of the list, so
    // updateItem then hides all four controls.
    return showType >= 1 && showType <= 4 ? kRowControls[static_cast<std::size_t>(showType - 1)] : nullptr;
}

struct RowFacts {
    std::string name;
    int quality = 0;
    FightingValue attributes;
};

// Brings equipment and treasures to one shape, so that updateItem can fill the row without asking
// which it has. An empty result means the game data has no row for the record's type.
std::optional<RowFacts> factsOf(const EquipmentEntry& entry) {
    if (const auto* piece = std::get_if<const OwnedEquipment*>(&entry)) {
        const EquipmentRow* row = g_equipDataConfig.find((*piece)->type);
        if (row == nullptr) {
            return std::nullopt;
        }
        // A type without base values counts as zero, and what equipGroup gives for its type and
        // level is still added on top.
        const FightingValue own = row->fightingValue != nullptr ? row->fightingValue->value : FightingValue{};
        return RowFacts{row->name, row->quality,
                        fightingValue_add(own, equipGroup((*piece)->type, (*piece)->lev))};
    }
    // The get_if above found no equipment, so the entry has to hold a treasure; std::get would
    // throw on anything else.
    const OwnedTreasure& treasure = *std::get<const OwnedTreasure*>(entry);
    const TreasureRow* row = g_treasureDataConfig.find(treasure.type);
    if (row == nullptr) {
        return std::nullopt;
    }
    return RowFacts{row->name, row->quality, getOneTreasureAddition(treasure.level, *row, false)};
}

// Finds the owned hero by instance id, then takes the name from the config row of its type. Id 0
// stands for no wearer; that, an absent hero array, an unknown id and a type without a row all
// give an empty name.
std::string wearerName(InstanceId heroId) {
    if (heroId == 0 || !g_User.herosArray) {
        return {};
    }
    for (const OwnedHero* hero : *g_User.herosArray) {
        if (hero->id == heroId) {
            const HeroRow* row = g_heroConfig.find(hero->type);
            return row != nullptr ? row->name : std::string();
        }
    }
    return {};
}

// The percentage attributes share the pictures of their plain ones.
std::string attributeImage(std::string_view key) {
    std::string name(key);
    if (name == "hpPc" || name == "atkPc" || name == "defPc") {
        // Cuts the two letters "Pc": "atkPc" becomes "atk" and leads to img_atk.png.
        name.resize(name.size() - 2);
    }
    return "res/UI/huobanxiangqing/img_" + name + ".png";
}

void showIcon(engine::Node* panel, const EquipmentEntry& entry) {
    if (panel == nullptr) {
        return;
    }
    const bool isPiece = std::holds_alternative<const OwnedEquipment*>(entry);
    // The visit picks the IconRow constructor that fits the pointer held, so both kinds of record
    // share this line.
    const IconRow row = std::visit([](const auto* record) { return IconRow(record); }, entry);
    // Rows are filled again and again, so an icon already under the tag is given new data instead
    // of a second one being stacked on it. Scale is set at creation and stays through later fills.
    auto* icon = dynamic_cast<clsIconManager*>(panel->childByTag(clsEquipmentBag::kIconTag));
    if (icon == nullptr) {
        auto made = clsIconManager::create(isPiece ? kIconTypeEquipTouch : kIconTypeTreasureTouch, row);
        made->setScale(clsEquipmentBag::kIconScale);
        panel->addChild(made, 0, clsEquipmentBag::kIconTag);
        // The panel holds the icon from addChild on, so the raw pointer outlives the local owner
        // that ends with this block.
        icon = made.get();
    } else if (isPiece) {
        icon->initEquipTouch(row, std::nullopt);
    } else {
        icon->initTreasureTouch(row, std::nullopt);
    }
    icon->setPosition({panel->contentSize().width / 2, panel->contentSize().height / 2});
}

} // namespace

void clsEquipmentBag::updateItem(BagRow& row) {
    const EquipmentKey* listedKey = info(row);
    // The list holds keys rather than records, so each fill looks the record up afresh and shows
    // its present level and wearer.
    const std::optional<EquipmentEntry> entry = listedKey != nullptr ? findEntry(*listedKey) : std::nullopt;
    const std::optional<RowFacts> facts = entry ? factsOf(*entry) : std::nullopt;
    if (!facts) {
        return;
    }
    engine::Node* root = row.content();
    for (const char* control : kRowControls) {
        // This compares pointers, not text. It works because controlOf returns an element of the
        // same array that the loop walks.
        setWidgetVisible(root, control, control == controlOf(bagShowType_));
    }
    showIcon(getwidget(root, "pnl_icon"), *entry);
    setLabelText(root, {"img_nameBack", "lbf_name"}, facts->name);
    setWidgetColor(root, {"img_nameBack", "lbf_name"}, getEquipNameColor(facts->quality));
    setNumberValue(root, "lbf_lev", entryLevel(*entry));
    setLabelText(root, "lbt_huoban", wearerName(entryWearer(*entry)));
    setNumberValue(root, "lba_pingzhi", facts->quality);

    // Counts the slots used so far and doubles as the number in the widget names: the first
    // attribute goes to lba_shuxing1 and img_shuxing1. With three attributes the third is dropped;
    // with one, filled ends at 1 and the loop below hides slot 2.
    int filled = 0;
    showAttributeNumber(facts->attributes, [&](const std::string& text, std::string_view key, double) {
        if (filled == kAttributeSlots) {
            return;
        }
        ++filled;
        const std::string n = std::to_string(filled);
        setNumberValue(root, "lba_shuxing" + n, text);
        setWidgetTexture(root, "img_shuxing" + n, attributeImage(key));
    });
    // Both shows and hides, since the fill before this one may have used a different number of
    // slots.
    for (int slot = 1; slot <= kAttributeSlots; ++slot) {
        setWidgetVisible(root, "lba_shuxing" + std::to_string(slot), slot <= filled);
        setWidgetVisible(root, "img_shuxing" + std::to_string(slot), slot <= filled);
    }
    if (auto* box = getwidget<ui::CheckBox>(root, "chb_xuanze")) {
        box->setSelected(selectInfo_.contains(entryId(*entry)));
    }
    bindControls(row, *entry);
}

void clsEquipmentBag::bindControls(BagRow& row, const EquipmentEntry& entry) {
    // The handlers run long after this call, when the entry reference is gone, so they capture the
    // record and the key by value. Each fill binds them anew for the row's current record.
    const EquipmentRecord record = recordOf(entry);
    row.bindTouchEnd("btn_qianghua", [this, record](ui::Widget&) {
        // The gate is asked at the tap, not at the fill, so a function that opens later works
        // without a refill. A tap that fails it reports nothing.
        if (checkFunctionOpenned(Enum_Function::EquipmentIntensify)) {
            report(record);
        }
    });
    row.bindTouchEnd("btn_lianqi", [this, record](ui::Widget&) {
        if (checkFunctionOpenned(Enum_Function::EquipmentIntensify)) {
            report(record);
        }
    });
    row.bindTouchEnd("btn_chuandai", [this, record](ui::Widget&) { report(record); });
    // The key carries the treasure flag beside the id, which lets toggleSelected look the record
    // up again at the tap.
    const EquipmentKey key{entryId(entry), std::holds_alternative<const OwnedTreasure*>(entry)};
    row.bindTouchEnd("chb_xuanze", [this, key](ui::Widget& box) { toggleSelected(box, key); });
}

// The box flips itself on the tap; the selection decides what it shows.
void clsEquipmentBag::toggleSelected(ui::Widget& box, const EquipmentKey& key) {
    const InstanceId id = key.id;
    const std::size_t cap =
        sortType_ == kEquipmentBagSortTypeTreasureSelected ? kTreasureSelectCap : kSelectCap;
    auto* checkBox = dynamic_cast<ui::CheckBox*>(&box);
    const std::optional<EquipmentEntry> entry = findEntry(key);
    // The record can vanish between the fill and the tap. The selection then stays as it is, the
    // box is set back to match it, and nothing is reported.
    if (!entry) {
        echoError("selected hero is nil");
        if (checkBox != nullptr) {
            checkBox->setSelected(selectInfo_.contains(id));
        }
        return;
    }
    // Tested before the cap, so that a selected record can still be taken out when the selection
    // is full.
    if (selectInfo_.contains(id)) {
        selectInfo_.erase(id);
    } else if (selectInfo_.size() >= cap) {
        // The id is not in the selection on this path, so the mark the box gave itself has to be
        // taken off. Returning here also skips the report, as nothing changed.
        if (checkBox != nullptr) {
            checkBox->setSelected(false);
        }
        showTips({kTipSelectCap, static_cast<int>(cap)});
        return;
    } else {
        selectInfo_.emplace(id, recordOf(*entry));
    }
    if (checkBox != nullptr) {
        checkBox->setSelected(selectInfo_.contains(id));
    }
    // Reached only after an insert or an erase; the listener gets the whole selection, not the
    // single change.
    report(selectInfo_);
}
