/*
 * Runs the refining tab: it fills numbered slots with partners or equipment, shows what they would
 * yield, and sends their ids to be decomposed. Quick-fill buttons and the picker both end in
 * drawSlot, which keeps record, yield and icon of a slot in step, and updateSoul then rewrites the
 * total. From start the path is an optional confirmation, send, updateView with the server's
 * amounts, refineHero for the animation and arrive for the reset. refineType_ decides whether the
 * picker and the request deal in partners or equipment. isTouchRefine_ blocks input along that
 * path.
 */
#include "client/pages/heroAction/RefinePage.h"

#include "client/SendMsg.h"
#include "client/object/effect/Effect.h"
#include "client/pages/PageManager.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/units/herobag/HeroLocks.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>
#include <numeric>

#include <item.pb.h>

namespace {

std::string slotName(int slot) {
    return "pnl_wupin" + std::to_string(slot);
}

int heroQuality(const OwnedHero& hero) {
    const HeroRow* row = g_heroConfig.find(hero.type);
    // A type without a config row counts as quality 0, so it sorts ahead of every positive
    // quality.
    return row != nullptr ? row->quality : 0;
}

int equipQuality(const OwnedEquipment& piece) {
    const EquipmentRow* row = g_equipDataConfig.find(piece.type);
    return row != nullptr ? row->quality : 0;
}

// The player's partners, a copy sorted by quality then level: the record's own order belongs
// to the lists that show it.
std::vector<OwnedHero> herosByQuality() {
    std::vector<OwnedHero> heros;
    for (const auto& [id, hero] : g_User.heros) {
        heros.push_back(hero);
    }
    std::ranges::stable_sort(heros, [](const OwnedHero& a, const OwnedHero& b) {
        // Pairs compare quality first and level only on a tie: quality 2 at level 30 comes before
        // quality 3 at level 1. Full ties keep the record's order.
        return std::pair{heroQuality(a), a.level} < std::pair{heroQuality(b), b.level};
    });
    return heros;
}

// The same ordering for equipment, also on copies, so a chosen piece doesn't depend on the
// record's entry staying in place.
std::vector<OwnedEquipment> equipsByQuality() {
    std::vector<OwnedEquipment> pieces;
    for (const auto& [id, piece] : g_User.equipments) {
        pieces.push_back(piece);
    }
    std::ranges::stable_sort(pieces, [](const OwnedEquipment& a, const OwnedEquipment& b) {
        return std::pair{equipQuality(a), a.lev} < std::pair{equipQuality(b), b.lev};
    });
    return pieces;
}

// The partners the player has locked, read from the store now.
std::vector<OwnedHero> lockedHeros() {
    std::vector<OwnedHero> locked;
    for (const auto& [id, hero] : g_User.heros) {
        if (isHeroLocked(id)) {
            locked.push_back(hero);
        }
    }
    return locked;
}

std::int64_t sum(const std::vector<std::int64_t>& amounts) {
    // The 64-bit start value sets the type of the running total; a plain 0 would add up in int and
    // could overflow.
    return std::accumulate(amounts.begin(), amounts.end(), std::int64_t{0});
}

// The type held in the slot picks the refineYield overload; an empty slot gives a default yield,
// which adds nothing to the totals.
RefineYield yieldOf(const clsRefinePage::SlotRecord& record) {
    if (const auto* hero = std::get_if<OwnedHero>(&record)) {
        return refineYield(*hero);
    }
    if (const auto* piece = std::get_if<OwnedEquipment>(&record)) {
        return refineYield(*piece);
    }
    return {};
}

IconRow iconRowOf(const clsRefinePage::SlotRecord& record) {
    if (const auto* hero = std::get_if<OwnedHero>(&record)) {
        return iconRow(g_heroConfig.find(hero->type));
    }
    if (const auto* piece = std::get_if<OwnedEquipment>(&record)) {
        return iconRow(g_equipDataConfig.find(piece->type));
    }
    return {};
}

// 0 stands for an empty slot, and start leaves such slots out of the request.
InstanceId idOf(const clsRefinePage::SlotRecord& record) {
    if (const auto* hero = std::get_if<OwnedHero>(&record)) {
        return hero->id;
    }
    if (const auto* piece = std::get_if<OwnedEquipment>(&record)) {
        return piece->id;
    }
    return 0;
}

bool preciousRecord(const clsRefinePage::SlotRecord& record) {
    return std::visit(
        [](const auto& held) {
            // Decided at compile time, so isPrecious needn't accept the empty alternative.
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
                return false;
            } else {
                return isPrecious(held);
            }
        },
        record);
}

void playEffect(engine::Node& parent, int effectId, engine::Vec2 point, int zOrder) {
    auto effect = std::make_shared<clsEffect>();
    effect->initWithType(effectId);
    effect->setPosition(point);
    parent.addChild(effect, zOrder);
    effect->play();
}

} // namespace

clsRefinePage::clsRefinePage(const OwnedHero* partner) : clsHeroActionTab(kLayout) {
    setTag(kTagRefinePage);
    // Must come before initView, which writes its labels through panel_.
    panel_ = getwidget<ui::Widget>(ui_.get(), kPanel);
    initView(partner);
    bind(getwidget<ui::Widget>(panel_, "btn_huoban"), [this] {
        setHeroItemsView();
        // The quick fill passes its own kind to updateSoul, so this may follow it; from here on
        // the picker and the request use the new kind.
        refineType_ = RefineKind::Heros;
    });
    bind(getwidget<ui::Widget>(panel_, {"img_ditu", "btn_shangdian"}), [this] { openShop(); });
    bind(getwidget<ui::Widget>(panel_, "btn_suipian"), [this] {
        setEquipItemsView();
        refineType_ = RefineKind::Equips;
    });
    bind(getwidget<ui::Widget>(panel_, "btn_kaishilianhua"), [this] { start(); });
    // Slots are numbered from 1 in widget names and method arguments but from 0 in the arrays:
    // slot 1 is "pnl_wupin1" and slots_[0].
    for (int slot = 1; slot <= kSlots; ++slot) {
        ui::Widget* widget = getwidget<ui::Widget>(panel_, slotName(slot));
        slots_[slot - 1] = widget;
        if (widget != nullptr) {
            widget->setTouchEnabled(true);
            // The home position is noted now because refineHero flies the widget away and arrive
            // has to bring it back.
            itemsPositon_[widget->name()] = widget->position();
            bind(widget, [this] { openPicker(); });
        }
    }
    ShowContent = {
        ContentEntry(getwidget(panel_, "img_dikuang")).add(getwidget(panel_, "img_dikuang1")),
        ContentEntry(getwidget(panel_, {"img_ditu", "btn_shangdian"})),
        ContentEntry(getwidget(ui_.get(), "img_biaoti")),
        ContentEntry(getwidget(panel_, "img_wenzi_kehuode"))
            .add(getwidget(panel_, "img_heitiao"))
            .add(getwidget(panel_, "btn_huoban"))
            .add(getwidget(panel_, "btn_tianjiabaowu"))
            .add(getwidget(panel_, "btn_suipian")),
    };
}

// Wraps the action in a test of isTouchRefine_ made at each touch. One flag thus silences every
// control bound here, without unbinding any; a missing widget is skipped.
void clsRefinePage::bind(ui::Widget* widget, std::function<void()> action) {
    if (widget == nullptr) {
        return;
    }
    const auto handler = [this, action = std::move(action)](ui::Widget&) {
        if (isTouchRefine_) {
            action();
        }
    };
    if (auto* button = dynamic_cast<ui::Button*>(widget)) {
        addButtonEvent(*button, handler);
    } else {
        addTouchEndEvent(*widget, handler);
    }
}

// Refining works on a selection, not on the shared partner, so the argument is ignored. The slots
// are kept, and the total is written again for the current kind.
void clsRefinePage::initView(const OwnedHero* /*partner*/) {
    setNumberValue(panel_, {"img_dikuang", "lba_hunyu"}, static_cast<double>(g_User.soul.value_or(0)));
    setNumberValue(panel_, {"img_dikuang1", "lba_lingyu"}, static_cast<double>(g_User.rock.value_or(0)));
    setLabelText(panel_, {"img_wenzi_kehuode", "lbt_huode"}, "", false);
    updateSoul(refineType_);
}

ui::Widget* clsRefinePage::slotWidget(int slot) const {
    return slot >= 1 && slot <= kSlots ? slots_[slot - 1] : nullptr;
}

// Drawing an empty record into each slot clears the records, yields and icons together.
void clsRefinePage::clearSelection() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        drawSlot(slot, {});
    }
}

// The slot must be within 1 to kSlots: the arrays are written before slotWidget makes its own
// range test. Record and yield are stored even when the widget is missing, so totals and requests
// don't depend on the layout.
void clsRefinePage::drawSlot(int slot, const SlotRecord& record) {
    itemsArray_[slot - 1] = record;
    slotYields_[slot - 1] = yieldOf(record);
    ui::Widget* widget = slotWidget(slot);
    if (widget == nullptr) {
        return;
    }
    widget->removeAllChildren();
    const IconRow row = iconRowOf(record);
    if (std::holds_alternative<std::monostate>(row)) {
        return;
    }
    auto icon = clsIconManager::create(kIconTypeNormal, row);
    if (std::holds_alternative<OwnedEquipment>(record)) {
        icon->setIconNoTouch(false);
    }
    icon->setScale(kIconScale);
    const engine::Size size = widget->contentSize();
    // Centres the icon: in a slot of 100 by 80 it goes to (50, 40).
    icon->setPosition({size.width / 2, size.height / 2});
    widget->addChild(icon, 0, kIconTag);
}

void clsRefinePage::setHeroItemsView() {
    std::vector<SlotRecord> chosen;
    for (const OwnedHero& hero : herosByQuality()) {
        // The list is sorted in ascending order, so the lowest-quality partners go first. Only
        // those in the bag and not locked are taken, until the slots are full.
        if (chosen.size() < kSlots && hero.postion == VAR_Postion_InBag && !isHeroLocked(hero.id)) {
            chosen.emplace_back(hero);
        }
    }
    // Pads with empty records, so with fewer candidates than slots the loop below also clears what
    // the remaining slots held before.
    chosen.resize(kSlots);
    for (int slot = 1; slot <= kSlots; ++slot) {
        drawSlot(slot, chosen[slot - 1]);
    }
    const RefineYield total = totals();
    if (total.soul == 0 && total.rock == 0) {
        showTips(kTipNoHeros);
    }
    updateSoul(RefineKind::Heros);
}

void clsRefinePage::setEquipItemsView() {
    std::vector<SlotRecord> chosen;
    for (const OwnedEquipment& piece : equipsByQuality()) {
        // A piece qualifies only while its heroID is 0; the cheapest ones come first here too.
        if (chosen.size() < kSlots && piece.heroID == 0) {
            chosen.emplace_back(piece);
        }
    }
    chosen.resize(kSlots);
    for (int slot = 1; slot <= kSlots; ++slot) {
        drawSlot(slot, chosen[slot - 1]);
    }
    // Equipment is judged by its gold yield alone, whereas partners are judged by soul and rock.
    if (totals().gold == 0) {
        showTips(kTipNoEquips);
    }
    updateSoul(RefineKind::Equips);
}

void clsRefinePage::updateHeroItem(int slot, const OwnedHero* hero) {
    // Guards the array access in drawSlot. Within the range, nullptr empties the slot.
    if (slot < 1 || slot > kSlots) {
        return;
    }
    drawSlot(slot, hero != nullptr ? SlotRecord{*hero} : SlotRecord{});
    updateSoul(RefineKind::Heros);
}

void clsRefinePage::updateEquipItem(int slot, const OwnedEquipment* equipment) {
    if (slot < 1 || slot > kSlots) {
        return;
    }
    drawSlot(slot, equipment != nullptr ? SlotRecord{*equipment} : SlotRecord{});
    updateSoul(RefineKind::Equips);
}

// Adds up the yields cached by drawSlot instead of working them out from the records again.
RefineYield clsRefinePage::totals() const {
    RefineYield total;
    for (const RefineYield& slot : slotYields_) {
        total += slot;
    }
    return total;
}

void clsRefinePage::updateSoul(RefineKind kind) {
    writeYieldText(kind);
}

void clsRefinePage::writeYieldText(RefineKind kind) {
    const RefineYield total = totals();
    const std::string text = kind == RefineKind::Heros ? heroYieldText(total) : equipYieldText(total);
    setLabelText(panel_, {"img_wenzi_kehuode", "lbt_huode"}, text, false);
}

void clsRefinePage::openPicker() {
    if (refineType_ == RefineKind::Heros) {
        auto picker = std::make_shared<clsBagOperationPage>(kBagOperationTypeHeroRefine);
        std::vector<OwnedHero> selected;
        // Only records of the current kind are handed over as preselected, so slots filled with
        // the other kind are left out.
        for (const SlotRecord& record : itemsArray_) {
            if (const auto* hero = std::get_if<OwnedHero>(&record)) {
                selected.push_back(*hero);
            }
        }
        picker->setSelectedData(selected);
        picker->setIgnoreData(lockedHeros());
        picker->addEventListenerBagOperationPage(
            BagHeroSelectionListener([self = handle(), this](const HeroSelection& chosen) {
                if (self.expired()) {
                    return;
                }
                // The choice replaces the old selection. Without clearing, going from two filled
                // slots to one chosen partner would leave the second slot filled.
                clearSelection();
                int slot = 0;
                for (const auto& [id, hero] : chosen) {
                    // Entries beyond the last slot are dropped.
                    if (++slot <= kSlots) {
                        drawSlot(slot, hero);
                    }
                }
                updateSoul(RefineKind::Heros);
            }));
        picker->show();
        return;
    }
    auto picker = std::make_shared<clsBagOperationPage>(kBagOperationTypeEquipmentRefine);
    std::vector<EquipmentRecord> selected;
    for (const SlotRecord& record : itemsArray_) {
        if (const auto* piece = std::get_if<OwnedEquipment>(&record)) {
            selected.emplace_back(*piece);
        }
    }
    picker->setSelectedData(selected);
    picker->addEventListenerBagOperationPage(
        BagEquipmentSelectionListener([self = handle(), this](const EquipmentSelection& chosen) {
            if (self.expired()) {
                return;
            }
            clearSelection();
            int slot = 0;
            for (const auto& [id, record] : chosen) {
                // The counter rises only for records that really are equipment, so skipped ones
                // leave no gap between the slots.
                if (const auto* piece = std::get_if<OwnedEquipment>(&record);
                    piece != nullptr && ++slot <= kSlots) {
                    drawSlot(slot, *piece);
                }
            }
            updateSoul(RefineKind::Equips);
        }));
    picker->show();
}

void clsRefinePage::openShop() {
    if (checkFunctionOpenned(Enum_Function::SoulStore)) {
        GetPageManager().showFunctionPage(FunctionPage::SoulStore);
    }
}

void clsRefinePage::start() {
    std::vector<InstanceId> ids;
    bool precious = false;
    for (const SlotRecord& record : itemsArray_) {
        if (const InstanceId id = idOf(record); id != 0) {
            ids.push_back(id);
            precious = precious || preciousRecord(record);
        }
    }
    // Returns before the lock is set, so pressing start with empty slots leaves the tab usable.
    if (ids.empty()) {
        return;
    }
    // Locked before the tip opens, so the selection can't be changed through the tab while the
    // confirmation waits. Cancelling unlocks it again.
    setTouchRefine(false);
    // Copied together with the ids, so the confirmed request is exactly what was selected when
    // start was pressed.
    const RefineKind kind = refineType_;
    if (!precious) {
        send(kind, ids);
        return;
    }
    showTips(
        kind == RefineKind::Heros ? kTipPreciousHeros : kTipPreciousEquips,
        [self = handle(), this, kind, ids] {
            if (!self.expired()) {
                send(kind, ids);
            }
        },
        [self = handle(), this] {
            if (!self.expired()) {
                setTouchRefine(true);
            }
        });
}

void clsRefinePage::send(RefineKind kind, const std::vector<InstanceId>& ids) {
    msgdecompose request;
    for (const InstanceId id : ids) {
        // One kind applies to the whole request: the ids all go either into the partner list or
        // into the equipment list.
        if (kind == RefineKind::Heros) {
            request.add_heros(id);
        } else {
            request.add_equips(id);
        }
    }
    sendMsg("msgdecompose", request);
    // The push is not awaited; without it the tab would never take input again.
    unschedule(wait_);
    wait_ = scheduleOnce([this] { setTouchRefine(true); }, kDecomposeWaitSeconds);
}

void clsRefinePage::setTouchRefine(bool flag) {
    isTouchRefine_ = flag;
    if (flag) {
        // Unlocking ends the wait, so an old timer can't unlock a later request too early. The
        // exchange also zeroes the stored id.
        unschedule(std::exchange(wait_, 0));
    }
}

void clsRefinePage::updateView(const std::vector<std::int64_t>& soul, const std::vector<std::int64_t>& gold,
                               const std::vector<std::int64_t>& rock) {
    // Each list is summed into one amount: soul entries of 10 and 20 become 30.
    const RefineYield given{.soul = sum(soul), .rock = sum(rock), .gold = sum(gold)};
    if (given.empty()) {
        // Nothing was refined: the server refused (its tip says why); the selection stays.
        setTouchRefine(true);
        return;
    }
    // The timer stops here but the lock stays on, so input doesn't return in the middle of the
    // animation; arrive gives it back.
    unschedule(std::exchange(wait_, 0));
    refineHero(given);
}

void clsRefinePage::refineHero(const RefineYield& given) {
    setNumberValue(panel_, {"img_dikuang", "lba_hunyu"}, static_cast<double>(g_User.soul.value_or(0)));
    setNumberValue(panel_, {"img_dikuang1", "lba_lingyu"}, static_cast<double>(g_User.rock.value_or(0)));
    ui::Widget* startButton = getwidget<ui::Widget>(panel_, "btn_kaishilianhua");
    const engine::Vec2 target = startButton != nullptr ? startButton->position() : engine::Vec2{};
    bool first = true;
    for (int slot = 1; slot <= kSlots; ++slot) {
        ui::Widget* widget = slotWidget(slot);
        // Slots without an icon have nothing to animate and keep their place.
        if (widget == nullptr || widget->childByTag(kIconTag) == nullptr) {
            continue;
        }
        widget->removeChildByTag(kIconTag);
        const engine::Size size = widget->contentSize();
        playEffect(*widget, kSlotEffect, {size.width / 2, size.height / 2}, kEffectZOrder);
        // The flash plays for kFlashSeconds, then the slot widget itself flies to the start
        // button, and only then does arrive run.
        widget->runAction(engine::sequence(engine::delayTime(kFlashSeconds),
                                           engine::moveTo(kFlySeconds, target),
                                           engine::callFunc([this, slot, first] { arrive(slot, first); })));
        // Marks the lowest filled slot; its arrival does the work that is needed once for the
        // whole selection.
        first = false;
    }
    // The yields are dropped at once, while the records stay until the first arrival.
    slotYields_.fill({});
    // Pop-ups of what the server gave, in the order soul, rock, silver.
    double delay = 0;
    for (const auto& [type, amount] :
         {std::pair{Enum_LootType::Soul, given.soul}, std::pair{Enum_LootType::Rock, given.rock},
          std::pair{Enum_LootType::Gold, given.gold}}) {
        // A zero amount takes no place in the queue: soul 50, rock 0 and gold 200 show soul at 0
        // and gold after one gap.
        if (amount != 0) {
            awardShow(type, 0, static_cast<double>(amount), delay);
            delay += kAwardGap;
        }
    }
}

void clsRefinePage::arrive(int slot, bool first) {
    setLabelText(panel_, {"img_wenzi_kehuode", "lbt_huode"}, "", false);
    // Done once per refining: the shared effect, emptying the records and unlocking the tab. The
    // records are emptied before input returns, so the same ids can't be sent again.
    if (first) {
        const engine::Size size = panel_->contentSize();
        // Dividing by 1.8 sets the effect off the middle: a panel height of 900 gives y = 500
        // rather than 450.
        playEffect(*panel_, kArrivalEffect, {size.width / 2, size.height / 1.8}, kEffectZOrder);
        itemsArray_.fill({});
        setTouchRefine(true);
    }
    ui::Widget* widget = slotWidget(slot);
    // Clears the flash effect left on the slot before the widget returns to the position noted in
    // the constructor.
    widget->removeAllChildren();
    widget->setPosition(itemsPositon_[widget->name()]);
}

void clsRefinePage::onCleanup() {
    engine::textureCache().removeUnusedTextures();
    clsHeroActionTab::onCleanup();
}
