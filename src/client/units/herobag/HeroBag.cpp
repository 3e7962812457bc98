/*
 * Shows the player's partners as cards and turns taps on them into events for one listener.
 * setSortType orders the player record's array, setShowType has listHeroes rebuild content, and
 * updateItem fills one card from content and binds its controls. The rebuild reads topID_ and
 * ignored_ as they are at that moment, so both have to be set before it, or the rebuild forced
 * afterwards. selectInfo_ lives apart from content, so a selection survives refills and
 * re-sorting. The bag has to be owned by a shared_ptr, because the bound handlers refer to it
 * weakly.
 */
#include "client/units/herobag/HeroBag.h"

#include "client/units/herobag/HeroLocks.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/user/PlayerName.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/game/NameColors.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "platform/host/core/Log.h"
#include "platform/ui/CheckBox.h"

#include <array>
#include <string_view>

namespace {

// Every control a row may show; a fill shows only those of its show type.
constexpr std::array<const char*, 8> kRowControls{"btn_xiulian1", "btn_xiulian2", "chb_lock",
                                                  "btn_xiazhen",  "btn_genghuan", "btn_shangzhen",
                                                  "chb_xuanze",   "btn_jinjie"};

// The grade label sits this far right of the name, in its own widths.
constexpr double kGradeGapDivisor = 1.8;

// A box redraws on every change, so an unchanged one is left alone.
void setChecked(ui::Widget& card, std::string_view path, bool checked) {
    auto* box = getwidget<ui::CheckBox>(&card, path);
    if (box != nullptr && box->isSelected() != checked) {
        box->setSelected(checked);
    }
}

} // namespace

std::shared_ptr<clsHeroBag> clsHeroBag::create(engine::Size viewSize) {
    auto bag = std::make_shared<clsHeroBag>();
    if (!bag->initBase(viewSize)) {
        return nullptr;
    }
    bag->initWithFile(std::string(kRowLayoutPath));
    bag->setPage(1);
    bag->setShowType(kHeroBagShowTypeNormal);
    return bag;
}

void clsHeroBag::setSortType(HeroBagSortType sortType, std::optional<InstanceId> topId) {
    sortType_ = sortType;
    // Other sorts leave the recorded partner alone, while a Position sort without an id resets it
    // to 0. The value also decides the buttons in showControls, not just the order.
    if (sortType == kHeroBagSortTypePosition) {
        topID_ = topId.value_or(0);
    }
    // The sort is recorded even without an array. Sorting touches the player record, not content,
    // so the list shows the new order once content is rebuilt.
    if (g_User.herosArray) {
        sortHeroes(*g_User.herosArray, sortType_, topID_, selectInfo_);
    }
}

void clsHeroBag::setShowType(int showType, bool force) {
    // A new top partner or ignore list is not noticed here: with the same show type it takes force
    // to bring them into content.
    if (showType == bagShowType_ && !force) {
        return;
    }
    bagShowType_ = showType;
    listHeroes(content, bagShowType_, topID_, ignored_);
}

void clsHeroBag::setIgnoreData(std::vector<OwnedHero> ignored) {
    // Stored for the next rebuild; the present content is not filtered.
    ignored_ = std::move(ignored);
}

void clsHeroBag::setSelectedData(const std::vector<OwnedHero>& selected) {
    // The cap of kMaxSelected applies to taps, not to what is handed in here, and the listener is
    // not told of this change.
    selectInfo_.clear();
    for (const OwnedHero& hero : selected) {
        selectInfo_.emplace(hero.id, hero);
    }
}

void clsHeroBag::addEventListenerHeroBag(HeroBagListener listener) {
    listener_ = std::move(listener);
}

int clsHeroBag::getHeroCount() const {
    return g_User.herosArray ? static_cast<int>(g_User.herosArray->size()) : 0;
}

void clsHeroBag::updateItem(BagRow& row) {
    const OwnedHero* hero = info(row);
    ui::Widget* card = row.content();
    const HeroRow* heroRow = hero != nullptr ? g_heroConfig.find(hero->type) : nullptr;
    // Covers both an empty row and a partner whose type has no config row; the card is hidden for
    // either, but only the second is logged.
    if (heroRow == nullptr) {
        if (hero != nullptr) {
            host::logLine("hero bag: partner " + std::to_string(hero->id) + " has no hero row " +
                          std::to_string(hero->type));
        }
        card->setVisible(false);
        return;
    }
    // Undoes the hiding above, as the same card may have been without a partner at its last fill.
    card->setVisible(true);
    showIcon(*card, *heroRow);
    setWidgetVisible(card, "img_yishangzhen", hero->postion != VAR_Postion_InBag);
    showName(*card, *heroRow);
    setNumberValue(card, "lba_lev", hero->level);
    showControls(row, *hero);
    setChecked(*card, "chb_xuanze", selectInfo_.contains(hero->id));
    setChecked(*card, "chb_lock", isHeroLocked(hero->id));
    bindControls(row, *hero);
}

void clsHeroBag::showIcon(ui::Widget& card, const HeroRow& row) {
    auto* area = getwidget(&card, "pnl_icon");
    if (area == nullptr) {
        return;
    }
    // A refilled card keeps its icon and just gets new hero data; position, scale and the hero
    // info setting remain from creation.
    if (auto* held = dynamic_cast<clsIconManager*>(area->childByTag(kIconTag))) {
        held->initHeroTouch(iconRow(&row), std::nullopt);
        return;
    }
    auto icon = clsIconManager::create(kIconTypeHeroTouch, iconRow(&row));
    icon->setPosition(area->contentSize().width / 2, area->contentSize().height / 2);
    icon->setScale(kIconScale);
    if (clsIcon* picture = icon->getIcon()) {
        picture->isHeroInfo(true);
    }
    area->addChild(icon, 0, kIconTag);
}

void clsHeroBag::showName(ui::Widget& card, const HeroRow& row) {
    auto* name = getwidget(&card, "lbf_name");
    auto* grade = getwidget(&card, "lbf_jieji");
    // The grade is placed by the name's measures, so without both labels neither is filled.
    if (name == nullptr || grade == nullptr) {
        return;
    }
    const auto shown = replacePlayerName(&row);
    setLabelText(name, {}, shown ? shown->first : std::string(), false);
    setWidgetColor(name, {}, getHeroNameColor(row.quality));
    grade->setVisible(row.star > 0);
    if (row.star > 0) {
        // The text is set before the position, because the grade's own width enters the sum. A
        // name at x 100, 80 wide at scale 1, with a grade 18 wide puts the grade at 100 + 80 + 18
        // / 1.8 = 190.
        setLabelText(grade, {}, "+" + std::to_string(row.star), false);
        grade->setPosition(name->position().x + name->contentSize().width * name->scaleX() +
                               grade->contentSize().width / kGradeGapDivisor,
                           name->position().y);
    }
}

void clsHeroBag::showControls(BagRow& row, const OwnedHero& hero) {
    ui::Widget* card = row.content();
    // Cards are reused across show types, so the controls of an earlier fill have to go before the
    // switch adds its own.
    for (const char* control : kRowControls) {
        setWidgetVisible(card, control, false);
    }
    const auto show = [card](const char* control) {
        setWidgetVisible(card, control, true);
    };
    switch (bagShowType_) {
    case kHeroBagShowTypeNormal:
        show("btn_xiulian1");
        show("chb_lock");
        // The lead hero's card goes without btn_xiulian2.
        if (!isLeadHero(hero.type)) {
            show("btn_xiulian2");
        }
        break;
    case kHeroBagShowTypeChanged:
        // Without a top partner each card offers to join. With topID_ 7, the card of partner 7
        // offers btn_xiazhen and the others btn_genghuan.
        if (topID_ <= 0) {
            show("btn_shangzhen");
        } else {
            show(hero.id == topID_ ? "btn_xiazhen" : "btn_genghuan");
        }
        break;
    case kHeroBagShowTypeEvolve:
    case kHeroBagShowTypeRebirth:
        show("btn_genghuan");
        break;
    case kHeroBagShowTypeMultiSelected:
        show("chb_xuanze");
        break;
    default:
        break;
    }
}

void clsHeroBag::bindControls(BagRow& row, const OwnedHero& hero) {
    // A strong pointer kept in a row's handler could hold the bag in a cycle with its own rows.
    // With a weak one, a tap after the bag is gone does nothing.
    const std::weak_ptr<clsHeroBag> self = std::static_pointer_cast<clsHeroBag>(shared_from_this());
    // Each handler holds its own copy of the row's partner: a refill rebinds the row.
    const auto reporting = [self, hero](HeroBagEvent event) {
        return [self, hero, event](ui::Widget&) {
            if (auto bag = self.lock()) {
                bag->report(event, hero);
            }
        };
    };
    row.bindButton("btn_xiulian1", [self, hero](ui::Widget&) {
        auto bag = self.lock();
        // Bound by hand instead of through reporting, because this event has to pass a function
        // gate, asked at the moment of the tap.
        if (bag && checkFunctionOpenned(Enum_Function::Evolve)) {
            bag->report(HeroBagEvent::HeroEvolve, hero);
        }
    });
    row.bindButton("btn_xiulian2", reporting(HeroBagEvent::HeroTrain));
    row.bindButton("btn_xiazhen", reporting(HeroBagEvent::HeroDequeue));
    row.bindButton("btn_genghuan", reporting(HeroBagEvent::HeroChanged));
    row.bindButton("btn_shangzhen", reporting(HeroBagEvent::HeroEnqueue));
    row.bindTouchEnd("chb_lock", [self, hero](ui::Widget& box) {
        if (auto bag = self.lock()) {
            bag->toggleLock(box, hero);
        }
    });
    row.bindTouchEnd("chb_xuanze", [self, hero](ui::Widget& box) {
        if (auto bag = self.lock()) {
            bag->toggleSelection(box, hero);
        }
    });
}

// The boxes follow the store and the selection, not their own toggle, so a refused change
// leaves the box as it was.
void clsHeroBag::toggleLock(ui::Widget& box, const OwnedHero& hero) {
    // The new state is the opposite of what the store holds, whatever the box shows at that
    // moment.
    setHeroLocked(hero.id, !isHeroLocked(hero.id));
    if (auto* check = dynamic_cast<ui::CheckBox*>(&box)) {
        check->setSelected(isHeroLocked(hero.id));
    }
}

void clsHeroBag::toggleSelection(ui::Widget& box, const OwnedHero& hero) {
    auto* check = dynamic_cast<ui::CheckBox*>(&box);
    // Taken before any change, so that the end of the method can tell whether the tap altered the
    // selection.
    const bool selected = selectInfo_.contains(hero.id);
    // With six selected, a seventh partner is refused with a tip, while tapping one of the six
    // still removes it.
    if (!selected && selectInfo_.size() >= kMaxSelected) {
        showTips(TipRequest(kTipSelectionFull, static_cast<int>(kMaxSelected)));
    } else if (selected) {
        selectInfo_.erase(hero.id);
    } else {
        selectInfo_.emplace(hero.id, hero);
    }
    if (check != nullptr) {
        check->setSelected(selectInfo_.contains(hero.id));
    }
    // After a refusal both sides are false, so the listener hears nothing; an insert or erase
    // makes them differ.
    if (selected != selectInfo_.contains(hero.id) && listener_.onSelection) {
        listener_.onSelection(selectInfo_);
    }
}

void clsHeroBag::report(HeroBagEvent event, const OwnedHero& hero) const {
    // An owner may leave a callback unset, and calling an empty std::function would throw.
    if (listener_.onChoice) {
        listener_.onChoice(event, hero);
    }
}
