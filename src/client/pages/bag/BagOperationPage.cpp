/*
 * Runs one choice from a paged list, from filling the list to closing the page. The constructor
 * already builds the list for its kind, and onEnter fills it again so that settings made in
 * between take effect. In the single-pick kinds a row's button calls the listener and closes the
 * page; in the refine kinds list events only update selectInfo_, which confirm hands over. The
 * listener is a variant, and each path calls it only if it holds the shape that path expects.
 * closing_ makes the exit run once, whichever button starts it.
 */
#include "client/pages/bag/BagOperationPage.h"

#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <type_traits>

namespace {

// A team holds at most one partner of each family.
int family(int heroType) {
    // The last two digits are dropped: types 1203 and 1207 are both family 12.
    return heroType / 100;
}

// A member of the player's team other than `except` of the partner's family.
bool familyInTeam(const OwnedHero& hero, InstanceId except) {
    if (!g_User.team) {
        return false;
    }
    for (const auto& [position, member] : *g_User.team) {
        // A position may hold no member. Passing 0 as `except` leaves nobody out, given that 0
        // stands for no record.
        if (member != nullptr && member->id != except && family(member->type) == family(hero.type)) {
            return true;
        }
    }
    return false;
}

EquipmentSelection selectionOf(const std::vector<EquipmentRecord>& records) {
    EquipmentSelection selection;
    for (const EquipmentRecord& record : records) {
        // Both alternatives of the record have an id, so one generic visitor reads either. If an
        // id occurs twice, the first record stays.
        selection.emplace(std::visit([](const auto& r) { return r.id; }, record), record);
    }
    return selection;
}

HeroSelection selectionOf(const std::vector<OwnedHero>& heroes) {
    HeroSelection selection;
    for (const OwnedHero& hero : heroes) {
        selection.emplace(hero.id, hero);
    }
    return selection;
}

// The preselection less what the list leaves out: a record the list does not show can never
// be handed over, even when the player confirms without touching a box.
template <class Record>
std::vector<Record> withoutIgnored(const std::vector<Record>& selected, const std::vector<Record>& ignored) {
    const auto idOf = [](const Record& record) {
        // A partner is a plain struct and an equipment record a variant, so the branch must be
        // settled at compile time: std::visit would not compile for a partner.
        if constexpr (std::is_same_v<Record, OwnedHero>) {
            return record.id;
        } else {
            return std::visit([](const auto& r) { return r.id; }, record);
        }
    };
    std::vector<Record> kept;
    for (const Record& record : selected) {
        // Compares ids, not whole records, and keeps the order: 4, 7, 9 with 7 ignored gives 4, 9.
        // Each record scans the ignored list, which suits short lists.
        if (std::none_of(ignored.begin(), ignored.end(),
                         [&](const Record& other) { return idOf(other) == idOf(record); })) {
            kept.push_back(record);
        }
    }
    return kept;
}

// Decides three things that must agree: which bottom button shows, which list events are heard,
// and whether a selection is handed over.
bool isMultiSelect(BagOperationType kind) {
    return kind == kBagOperationTypeEquipmentRefine || kind == kBagOperationTypeHeroRefine ||
           kind == kBagOperationTypeTreasureRefine;
}

// A new kind that lists partners has to be added here, or it falls through to the equipment list.
bool listsHeroes(BagOperationType kind) {
    switch (kind) {
    case kBagOperationTypeChangeHero:
    case kBagOperationTypeEvolve:
    case kBagOperationTypeRebirth:
    case kBagOperationTypeHeroRefine:
        return true;
    default:
        return false;
    }
}

} // namespace

clsBagOperationPage::clsBagOperationPage(BagOperationType kind, std::optional<int> treasuredType)
    : clsBasePage(kLayout), bagOperationType_(kind), treasuredType_(treasuredType) {
    setTag(kTagBagOperationPage);
    // Confirm chooses the listener's type by the alternative held here, so it must fit the kind
    // even while nothing is selected. Left at its default it would hold a partner selection, and
    // an empty equipment confirm would miss its listener.
    if (kind == kBagOperationTypeHeroRefine) {
        selectInfo_ = HeroSelection{};
    } else {
        selectInfo_ = EquipmentSelection{};
    }
    wireButtons();
    engine::Node* titleBar = getwidget(ui_.get(), "img_biaoti");
    FirstContent = {ContentEntry({ui_.get(), titleBar})};
    ContentEntry titles;
    for (const char* name : {"btn_guanbi", "img_huoban", "img_zhuangbei", "img_baowu", "img_daoju"}) {
        titles.add(getwidget(titleBar, name));
    }
    ShowContent = {ContentEntry(getwidget(ui_.get(), "btn_queding")), titles};
    // Runs before the caller can set anything, so this fill uses the defaults; its lasting result
    // is the list widget and its listener.
    showBag(kind);
}

void clsBagOperationPage::wireButtons() {
    const bool multi = isMultiSelect(bagOperationType_);
    // Both buttons are wired below, but one shows: btn_queding just closes, while btn_sure hands
    // over the selection.
    setWidgetVisible(ui_.get(), "btn_queding", !multi);
    setWidgetVisible(ui_.get(), "btn_sure", multi);
    const auto close = [this](ui::Widget&) {
        hideAndDestroy();
    };
    if (auto* button = getwidget<ui::Button>(ui_.get(), {"img_biaoti", "btn_guanbi"})) {
        addButtonEvent(*button, close);
    }
    if (auto* button = getwidget<ui::Button>(ui_.get(), "btn_queding")) {
        addButtonEvent(*button, close);
    }
    if (auto* button = getwidget<ui::Button>(ui_.get(), "btn_sure")) {
        addButtonEvent(*button, [this](ui::Widget&) { confirm(); });
    }
}

void clsBagOperationPage::setIgnoreData(std::vector<OwnedHero> heroes) {
    ignoredHeroes_ = std::move(heroes);
}

void clsBagOperationPage::setIgnoreData(std::vector<EquipmentRecord> records) {
    ignoredRecords_ = std::move(records);
}

void clsBagOperationPage::setSelectedData(const std::vector<OwnedHero>& heroes) {
    selectedHeroes_ = heroes;
    // The copy matters for equipment refine, whose fill leaves selectInfo_ alone in the overload
    // below: until a box is touched, confirm hands over this very preselection.
    selectInfo_ = selectionOf(heroes);
}

void clsBagOperationPage::setSelectedData(const std::vector<EquipmentRecord>& records) {
    selectedRecords_ = records;
    selectInfo_ = selectionOf(records);
}

void clsBagOperationPage::addEventListenerBagOperationPage(BagHeroPickListener listener) {
    // The variant holds one listener, so adding another replaces it, even one of a different
    // shape.
    eventListenerFunc_ = std::move(listener);
}

void clsBagOperationPage::addEventListenerBagOperationPage(BagRecordPickListener listener) {
    eventListenerFunc_ = std::move(listener);
}

void clsBagOperationPage::addEventListenerBagOperationPage(BagHeroSelectionListener listener) {
    eventListenerFunc_ = std::move(listener);
}

void clsBagOperationPage::addEventListenerBagOperationPage(BagEquipmentSelectionListener listener) {
    eventListenerFunc_ = std::move(listener);
}

void clsBagOperationPage::show() {
    // The entry plays only if the page was added to the scene.
    if (addToRunningScene(kZOrder)) {
        showWithType(PageShowType::FadeAndDown);
    }
}

void clsBagOperationPage::onEnter() {
    clsBasePage::onEnter();
    // The count below is read after this fill, so it reflects the ignored records and the slot
    // filter.
    showBag(bagOperationType_);
    if (listedCount() == 0) {
        showTips(kTipNothingToList);
    }
}

void clsBagOperationPage::showBag(BagOperationType kind) {
    // Both lists are hidden first, and the fill shows the one it uses.
    if (heroBag_ != nullptr) {
        heroBag_->setVisible(false);
    }
    if (equipmentBag_ != nullptr) {
        equipmentBag_->setVisible(false);
    }
    if (listsHeroes(kind)) {
        fillHeroBag(kind);
    } else {
        fillEquipmentBag(kind);
    }
    if (kind == kBagOperationTypeChangeHero || kind == kBagOperationTypeHeroRefine) {
        setWidgetVisible(ui_.get(), {"img_biaoti", "img_huoban"}, true);
    }
}

void clsBagOperationPage::fillHeroBag(BagOperationType kind) {
    // The list is created and wired once; later fills reuse it and only renew its settings. If
    // creation fails, the page stays without a list, and closing skips the list's exit.
    if (heroBag_ == nullptr) {
        heroBag_ = clsHeroBag::create({g_windowsSize.width, g_windowsSize.height - kBagHeightMargin});
        if (heroBag_ == nullptr) {
            return;
        }
        heroBag_->setPosition(0, kBagBottom);
        addChild(heroBag_, kBagZOrder, kTagHeroBag);
        HeroBagListener listener;
        if (isMultiSelect(bagOperationType_)) {
            listener.onSelection = [this](const HeroSelection& selection) {
                // Each change replaces the stored selection as a whole, so confirm never has to
                // ask the list.
                selectInfo_ = selection;
            };
        } else {
            listener.onChoice = [this](HeroBagEvent event, const OwnedHero& hero) {
                onHeroPick(event, hero);
            };
        }
        heroBag_->addEventListenerHeroBag(std::move(listener));
    }
    heroBag_->setVisible(true);
    int showType = kHeroBagShowTypeChanged;
    switch (kind) {
    case kBagOperationTypeChangeHero:
        // The ignored records and the sort go in before setShowType, which takes the list. The
        // record set as top item goes along with the sort.
        heroBag_->setIgnoreData(ignoredHeroes_);
        heroBag_->setSortType(kHeroBagSortTypePosition, topItemID_);
        break;
    case kBagOperationTypeEvolve:
        showType = kHeroBagShowTypeEvolve;
        heroBag_->setIgnoreData(ignoredHeroes_);
        heroBag_->setSortType(kHeroBagSortTypePosition, topItemID_);
        break;
    case kBagOperationTypeRebirth:
        showType = kHeroBagShowTypeRebirth;
        heroBag_->setSortType(kHeroBagSortTypePosition, topItemID_);
        break;
    default: {
        showType = kHeroBagShowTypeMultiSelected;
        // Filtered once and used twice: the list's ticks and selectInfo_ must start from the same
        // records, or confirm would hand over something other than what is ticked.
        const std::vector<OwnedHero> preselected = withoutIgnored(selectedHeroes_, ignoredHeroes_);
        heroBag_->setIgnoreData(ignoredHeroes_);
        heroBag_->setSelectedData(preselected);
        selectInfo_ = selectionOf(preselected);
        heroBag_->setSortType(kHeroBagSortTypeSelect);
        break;
    }
    }
    heroBag_->setShowType(showType, true);
    heroBag_->setPage(1);
    heroBag_->showWithType(BagShowType::ScaleIn);
}

void clsBagOperationPage::fillEquipmentBag(BagOperationType kind) {
    if (equipmentBag_ == nullptr) {
        equipmentBag_ =
            clsEquipmentBag::create({g_windowsSize.width, g_windowsSize.height - kBagHeightMargin});
        equipmentBag_->setPosition(0, kBagBottom);
        addChild(equipmentBag_, kBagZOrder, kTagEquipmentBag);
        const bool multi = isMultiSelect(bagOperationType_);
        equipmentBag_->addEventListenerHeroBag(
            [this, multi](const std::variant<EquipmentRecord, EquipmentSelection>& what) {
                // The list reports single records and selections through one callback. The kind
                // decides which counts, and the other is dropped.
                if (const auto* selection = std::get_if<EquipmentSelection>(&what);
                    selection != nullptr && multi) {
                    selectInfo_ = *selection;
                } else if (const auto* record = std::get_if<EquipmentRecord>(&what);
                           record != nullptr && !multi) {
                    onEquipmentPick(*record);
                }
            });
    }
    equipmentBag_->setVisible(true);
    int showType = kEquipmentBagShowTypeTreasureIntensify;
    // Without an item set from the caller the list shows equipment; the refine kinds and the
    // normal equipment kind override it below.
    int items = treasuredType_.value_or(kEquipmentBagItemsTypeEquip);
    std::optional<int> sortType;
    switch (kind) {
    case kBagOperationTypeEquipmentNormal:
        showType = kEquipmentBagShowTypeEquipIntensify;
        items = kEquipmentBagItemsTypeEquip;
        break;
    case kBagOperationTypeEquipmentWear:
        showType = kEquipmentBagShowTypeWear;
        // An unset slot is passed on as it is, so a slot from an earlier fill does not linger.
        equipmentBag_->setEquipSlot(equipSlot_);
        break;
    case kBagOperationTypeEquipmentRefine:
        showType = kEquipmentBagShowTypeRefine;
        items = kEquipmentBagItemsTypeEquip;
        sortType = kEquipmentBagSortTypeEquipSelected;
        equipmentBag_->setSelectedData(selectedRecords_);
        break;
    case kBagOperationTypeTreasureRefine: {
        showType = kEquipmentBagShowTypeRefine;
        items = kEquipmentBagItemsTypeAllTreasure;
        sortType = kEquipmentBagSortTypeTreasureSelected;
        // As for partners, the ignored treasures leave the preselection before both the list and
        // selectInfo_ take it.
        const std::vector<EquipmentRecord> preselected = withoutIgnored(selectedRecords_, ignoredRecords_);
        equipmentBag_->setSelectedData(preselected);
        equipmentBag_->setIgnoreData(ignoredRecords_);
        selectInfo_ = selectionOf(preselected);
        break;
    }
    default:
        // Of the kinds that land here, only the set of all treasures gets a sort; for the others
        // sortType stays empty and the list is taken once.
        if (items == kEquipmentBagItemsTypeAllTreasure) {
            sortType = kEquipmentBagSortTypeTreasureBag;
        }
        break;
    }
    // The sorts reorder the array of the item set the show type took, so the list is taken
    // again in the new order.
    equipmentBag_->setShowType(showType, true, items);
    if (sortType) {
        equipmentBag_->setSortType(*sortType, topItemID_);
        equipmentBag_->setShowType(showType, true, items);
    }
    equipmentBag_->setPage(1);
    equipmentBag_->showWithType(BagShowType::ScaleIn);
}

std::size_t clsBagOperationPage::listedCount() const {
    // The partner list comes first if both exist, the same choice hideAndDestroy makes.
    if (heroBag_ != nullptr) {
        return heroBag_->hadNum();
    }
    return equipmentBag_ != nullptr ? equipmentBag_->hadNum() : 0;
}

void clsBagOperationPage::onHeroPick(HeroBagEvent event, const OwnedHero& hero) {
    const auto* listener = std::get_if<BagHeroPickListener>(&eventListenerFunc_);
    if (listener != nullptr && *listener && bagOperationType_ == kBagOperationTypeChangeHero) {
        const bool replaces = event == HeroBagEvent::HeroChanged;
        // A replacement leaves the outgoing partner out of the check: 1207 may take the place of
        // 1203, but may not join beside it. A refused pick shows the tip and returns before the
        // listener, so the page stays open for another choice.
        if ((replaces || event == HeroBagEvent::HeroEnqueue) &&
            familyInTeam(hero, replaces ? topItemID_ : 0)) {
            showTips(kTipSameFamily);
            return;
        }
    }
    if (listener != nullptr && *listener) {
        (*listener)(event, hero);
    }
    hideAndDestroy();
}

void clsBagOperationPage::onEquipmentPick(const EquipmentRecord& record) {
    // A listener of another shape yields null here; the page then closes without a call.
    if (const auto* listener = std::get_if<BagRecordPickListener>(&eventListenerFunc_);
        listener != nullptr && *listener) {
        (*listener)(record);
    }
    hideAndDestroy();
}

void clsBagOperationPage::confirm() {
    // The button stays live while the page plays its exit; the rows leave with the list.
    if (closing_) {
        return;
    }
    // The selection's type picks the listener's type at compile time: partners go to the partner
    // listener, pieces to the equipment one. An empty selection is handed over too.
    std::visit(
        [this](const auto& selection) {
            using Selection = std::decay_t<decltype(selection)>;
            using Wanted = std::conditional_t<std::is_same_v<Selection, HeroSelection>,
                                              BagHeroSelectionListener, BagEquipmentSelectionListener>;
            if (const auto* listener = std::get_if<Wanted>(&eventListenerFunc_);
                listener != nullptr && *listener) {
                (*listener)(selection);
            }
        },
        selectInfo_);
    hideAndDestroy();
}

void clsBagOperationPage::hideAndDestroy() {
    if (closing_) {
        return;
    }
    // Set before the list's exit starts, so a second tap during the animation does not start it
    // again.
    closing_ = true;
    // The cast gives both branches the common base type, which the conditional needs.
    clsBag* bag = heroBag_ != nullptr ? static_cast<clsBag*>(heroBag_.get()) : equipmentBag_.get();
    if (bag == nullptr) {
        clsBasePage::hideAndDestroy();
        return;
    }
    // The callback runs when the list has left, and the page may be gone by then. A weak pointer
    // neither keeps it alive nor dangles.
    const std::weak_ptr<engine::Node> self = weak_from_this();
    bag->hide([self] {
        if (auto page = std::dynamic_pointer_cast<clsBagOperationPage>(self.lock())) {
            // Names the base on purpose: a virtual call would come back to this override and stop
            // at closing_, leaving the page on screen.
            page->clsBasePage::hideAndDestroy();
        }
    });
}
