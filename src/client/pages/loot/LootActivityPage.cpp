/*
 * Runs the loot page: a strip of treasures to choose from, the chosen one's pieces in slots, and
 * the timer of the protection against robbery. rollView builds the strip and settles the choice,
 * chooseTreasure highlights it, and chipsView fills the slots, which arrangeSlots then places.
 * currentItemType_ is the choice they share, 0 when there is none. Combining takes two steps:
 * compoundEffect starts the flight of the pieces, and compoundArrived, run by a timer, shows the
 * result and rebuilds the strip. Both timers are held as handles, where an empty handle means not
 * running, and onCleanup stops them.
 */
#include "client/pages/loot/LootActivityPage.h"

#include "client/SendMsg.h"
#include "client/object/effect/Effect.h"
#include "client/packetHandler/otherHandler/CompoundEffect.h"
#include "client/packetHandler/otherHandler/OpenPages.h"
#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/pages/campaign/pvpReport/PvpReportPage.h"
#include "client/pages/loot/LootPages.h"
#include "client/pages/loot/LootStrip.h"
#include "client/user/ClientUser.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include <treasure.pb.h>

namespace {

constexpr TipId kTipProtectWithToken = 400009;
constexpr TipId kTipProtectWithSilver = 400010;
constexpr TipId kTipNoRobReports = 400013;
constexpr engine::Color3 kSelectedColor{255, 255, 255};

std::string slotName(int n) {
    return "pnl_icon" + std::to_string(n);
}

// 3725 seconds read 01:02:05. Hours are not wrapped into days, so 100 hours take three digits. The
// casts are needed because %lld expects long long, which std::int64_t need not be.
std::string clockText(std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// The time stored with the user is the end of the protection. An absent or past end gives 0, never
// a negative number, and the callers test for that.
std::int64_t protectionLeft() {
    return std::max<std::int64_t>(
        g_User.avoidRobTime.value_or(0) - static_cast<std::int64_t>(getClientTime()), 0);
}

// Where slots 2 to 6 go around slot 1 (at p) for 3 to 6 pieces: w and h the picture's size, s
// a piece's width. Slots a row leaves out keep their places.
struct SlotPlace {
    int slot;
    engine::Vec2 at;
};
// Pairs of slots mirror each other around p.x. For 3 pieces with p.x = 200, w = 400 and s = 80,
// slot 2 goes to 320 and slot 3 to 80. With h = 350 both lie 200 below slot 1.
std::vector<SlotPlace> slotPlaces(int pieces, engine::Vec2 p, double w, double h, double s) {
    switch (pieces) {
    case 3:
        return {{2, {p.x + w / 2 - s, p.y - h / 1.75}}, {3, {p.x - w / 2 + s, p.y - h / 1.75}}};
    case 4:
        return {{2, {p.x + w / 2 - s / 1.8, p.y - h / 2 + s / 1.8}},
                {3, {p.x - w / 2 + s / 1.8, p.y - h / 2 + s / 1.8}},
                {4, {p.x, p.y - h + 1.35 * s}}};
    case 5:
        return {{2, {p.x + w / 2 - s / 1.1, p.y - h / 3.7}},
                {3, {p.x - w / 2 + s / 1.1, p.y - h / 3.7}},
                {4, {p.x + w / 2 - 1.8 * s, p.y - h / 1.4}},
                {5, {p.x - w / 2 + 1.8 * s, p.y - h / 1.4}}};
    case 6:
        return {{2, {p.x + w / 2 - s, p.y - h / 4.5}},
                {3, {p.x - w / 2 + s, p.y - h / 4.5}},
                {4, {p.x + w / 2 - s, p.y - h / 1.75}},
                {5, {p.x - w / 2 + s, p.y - h / 1.75}},
                {6, {p.x, p.y - h + 1.35 * s}}};
    default:
        // Other counts move nothing, so the slots stay where they last were.
        return {};
    }
}

} // namespace

clsLootActivityPage::clsLootActivityPage(int category) : clsBasePage(kLayout) {
    setTag(kTagActivityLootPage);
    bindButtons();
    setLabelText(ui_.get(), {kWorkArea, "lbt_time"}, clockText(0), false);
    setWidgetVisible(ui_.get(), "btn_fabao", false);
    setWidgetVisible(ui_.get(), "btn_zuoqi2", false);
    setWidgetVisible(ui_.get(), "btn_fabao2", true);
    setWidgetVisible(ui_.get(), "btn_zuoqi", true);
    ContentEntry categories{getwidget(ui_.get(), "btn_fabao"), getwidget(ui_.get(), "btn_fabao2"),
                            getwidget(ui_.get(), "btn_zuoqi"), getwidget(ui_.get(), "btn_zuoqi2")};
    ContentEntry strip{getwidget(ui_.get(), "img_biaoti"), getwidget(ui_.get(), "img_bg"),
                       getwidget(ui_.get(), kStrip), getwidget(ui_.get(), "img_ditiao")};
    ShowContent = {categories, ContentEntry(getwidget(ui_.get(), kWorkArea)), strip, ContentEntry()};
    // Fills the page before it is on screen; the countdown itself starts only from onEnter,
    // because updateAvoidView wants a running page.
    initView(category);
    controlRollView();
    remindRobRecord();
}

void clsLootActivityPage::bindButtons() {
    addButtonStyleAndEvent(ui_.get(), "btn_fabao", [this](ui::Widget&) { selectCategory(VAR_FABAO); });
    addButtonStyleAndEvent(ui_.get(), "btn_zuoqi", [this](ui::Widget&) { selectCategory(VAR_ZUOQI); });
    addButtonStyleAndEvent(ui_.get(), {kWorkArea, "btn_mianzhan"}, [this](ui::Widget&) { buyProtection(); });
    addButtonStyleAndEvent(ui_.get(), {kWorkArea, "btn_qiangduojilu"},
                           [this](ui::Widget&) { showRobReports(); });
    addButtonStyleAndEvent(ui_.get(), {kWorkArea, "btn_hecheng"}, [this](ui::Widget&) {
        // With an empty strip nothing is chosen, and no request goes out.
        if (currentItemType_ != 0) {
            treasureCompound request;
            request.set_type(currentItemType_);
            sendMsg("treasureCompound", request, kTreasureCompoundAnswer);
        }
    });
}

// Each category has two widgets: the chosen one shows the widget whose name ends in 2, the other
// one its pressable button. The constructor sets the same state for VAR_FABAO.
void clsLootActivityPage::selectCategory(int category) {
    const bool artefacts = category == VAR_FABAO;
    setWidgetVisible(ui_.get(), "btn_fabao", !artefacts);
    setWidgetVisible(ui_.get(), "btn_zuoqi2", !artefacts);
    setWidgetVisible(ui_.get(), "btn_fabao2", artefacts);
    setWidgetVisible(ui_.get(), "btn_zuoqi", artefacts);
    initView(category);
}

// Leaves the strip and the pieces as they are; those are redrawn by rollView, by a new choice or
// on entering the page.
void clsLootActivityPage::update() {
    remindRobRecord();
    updateAvoidView();
}

void clsLootActivityPage::initView(int category) {
    updateVigour();
    rollView(category);
    updateAvoidView();
}

void clsLootActivityPage::rollView(int category) {
    // Remembered so that compoundArrived can rebuild the same category.
    kShowType = category;
    auto* strip = getwidget<ui::ScrollView>(ui_.get(), kStrip);
    if (strip == nullptr) {
        return;
    }
    // The icons and the three members describing them go together; a leftover id or handle would
    // point to an icon no longer on the strip.
    strip->innerContainer().removeAllChildren();
    strip->jumpToLeft();
    treasureArray_.clear();
    rollIcon_.clear();
    selectIcon_.reset();

    double width = 0;
    const double height = strip->contentSize().height;
    for (const TreasureRow* treasure : lootStripTreasures(g_User.treasuredChipsArray, category)) {
        auto icon = clsIconManager::create(kIconTypeNormal, iconRow(treasure));
        const double iconWidth = icon->contentSize().width;
        // The offset is a little more than half the icon: at 90 wide the first one is placed at
        // 50, and the next one at 140 plus the gap.
        icon->setPosition(width + iconWidth / 1.8, height / 2);
        width += iconWidth + kStripGap;
        icon->setIconColor();
        const int id = treasure->id;
        icon->setIconCallback([this, id](ui::Widget&) { chooseTreasure(id); });
        strip->innerContainer().addChild(icon);
        treasureArray_.push_back(id);
        // The strip owns the icons and this list only keeps handles, in the same order as
        // treasureArray_.
        rollIcon_.emplace_back(id, icon->handle());
    }

    // The choice survives a rebuild while its treasure is still on the strip, otherwise the first
    // one takes over. An empty strip sets 0, and the slots are cleared below.
    if (std::ranges::find(treasureArray_, currentItemType_) == treasureArray_.end()) {
        currentItemType_ = treasureArray_.empty() ? 0 : treasureArray_.front();
    }
    if (currentItemType_ != 0) {
        chooseTreasure(currentItemType_);
    } else {
        for (int n = 1; n <= kSlots; ++n) {
            if (engine::Node* slot = getwidget(ui_.get(), {kWorkArea, slotName(n)})) {
                slot->removeAllChildren();
            }
        }
        treasureData_ = nullptr;
    }
    // The inner area is never narrower than the view, even with few icons or none.
    strip->setInnerContainerSize({std::max(strip->contentSize().width, width), height});
}

void clsLootActivityPage::chooseTreasure(int treasureId) {
    currentItemType_ = treasureId;
    if (const TreasureRow* treasure = g_treasureDataConfig.find(treasureId)) {
        chipsView(*treasure);
    }
    // Cleared first, so the handle stays empty if the treasure has no icon on the strip, and
    // moveSelection then does not scroll.
    selectIcon_.reset();
    for (const auto& [id, handle] : rollIcon_) {
        // An expired handle gives null, and the cast of null is null again, so one test covers
        // both a gone icon and one of another type.
        auto* icon = dynamic_cast<clsIconManager*>(handle.lock().get());
        if (icon == nullptr) {
            continue;
        }
        icon->setIconColor(id == treasureId ? kSelectedColor : clsIcon::kGrey);
        if (id == treasureId) {
            selectIcon_ = handle;
        }
    }
}

void clsLootActivityPage::chipsView(const TreasureRow& treasure) {
    // Points at the row in the configuration table, not at a copy; onEnter uses it to redraw the
    // pieces.
    treasureData_ = &treasure;
    int pieces = 0;
    for (int n = 1; n <= kSlots; ++n) {
        engine::Node* slot = getwidget(ui_.get(), {kWorkArea, slotName(n)});
        if (slot == nullptr) {
            continue;
        }
        // Cleared before the checks below, so slots the new treasure does not use lose the pieces
        // of the one before.
        slot->removeAllChildren();
        // A treasure with fewer fragments than slots reads 0 for the rest, which counts as no
        // piece.
        const int fragment = n <= static_cast<int>(treasure.fragment.size()) ? treasure.fragment[n - 1] : 0;
        const ItemRow* item = fragment != 0 ? g_itemDataConfig.find(fragment) : nullptr;
        if (item == nullptr) {
            continue;
        }
        // Counts the pieces the treasure consists of, held or not, since the total picks the
        // arrangement.
        ++pieces;
        std::shared_ptr<clsIconManager> icon;
        // A piece the player holds shows its count; a missing one leads to the choice of a rival
        // to take it from. The fragment is copied into the handler because the loop moves on.
        if (lootHoldsChip(g_User.treasuredChipsArray, fragment)) {
            icon = clsIconManager::create(kIconTypeTreasureTouch, iconRow(item),
                                          lootChipCount(g_User.treasuredChipsArray, fragment).value_or(0));
        } else {
            icon = clsIconManager::create(kIconTypeNormal, iconRow(item));
            icon->setIconColor();
            icon->setIconCallback([fragment](ui::Widget&) { openSelectRival(fragment); });
        }
        icon->setPosition(slot->contentSize().width / 2, slot->contentSize().height / 2);
        icon->setScale(kPieceScale);
        // The slot number doubles as the icon's tag; compoundEffect finds the filled slots by it.
        slot->addChild(icon, 0, n);
    }
    arrangeSlots(pieces);
}

void clsLootActivityPage::arrangeSlots(int pieces) {
    engine::Node* first = getwidget(ui_.get(), {kWorkArea, slotName(1)});
    engine::Node* picture = getwidget(ui_.get(), {kWorkArea, "img_ditu", "img_beijing"});
    if (first == nullptr || picture == nullptr) {
        return;
    }
    const engine::Size size = picture->contentSize();
    // The slot's width is scaled like the icons inside it, so the distances match what is seen.
    const double s = kPieceScale * first->contentSize().width;
    for (const SlotPlace& place : slotPlaces(pieces, first->position(), size.width, size.height, s)) {
        if (engine::Node* slot = getwidget(ui_.get(), {kWorkArea, slotName(place.slot)})) {
            slot->setPosition(place.at);
        }
    }
}

int clsLootActivityPage::getSelectIndex() const {
    const auto found = std::ranges::find(treasureArray_, currentItemType_);
    // Answers 0 when the choice is not on the strip, so callers still have to check the range
    // themselves.
    return found != treasureArray_.end() ? static_cast<int>(found - treasureArray_.begin()) : 0;
}

void clsLootActivityPage::controlRollView() {
    addButtonStyleAndEvent(ui_.get(), {"img_bg", "btn_jiantouzuo"},
                           [this](ui::Widget&) { moveSelection(-1); });
    addButtonStyleAndEvent(ui_.get(), {"img_bg", "btn_jiantouyou"},
                           [this](ui::Widget&) { moveSelection(1); });
}

void clsLootActivityPage::moveSelection(int step) {
    const int index = getSelectIndex() + step;
    // The arrows stop at both ends and do not wrap around. An empty strip always ends here as
    // well.
    if (index < 0 || index >= static_cast<int>(treasureArray_.size())) {
        return;
    }
    chooseTreasure(treasureArray_[static_cast<std::size_t>(index)]);
    auto* strip = getwidget<ui::ScrollView>(ui_.get(), kStrip);
    engine::NodePtr icon = selectIcon_.lock();
    if (strip == nullptr || icon == nullptr) {
        return;
    }
    const engine::Rect box = icon->boundingBox();
    // Aims 5 beyond the icon's edge on the side of the movement. The scroll view wants percent: x
    // = 300 in an inner width of 1200 gives 25. The clamp holds the ends, where x can fall
    // outside, and the test for a positive width avoids a division by zero.
    const double x = step < 0 ? box.origin.x - 5 : box.origin.x + box.size.width + 5;
    const double inner = strip->innerContainerSize().width;
    if (inner > 0) {
        strip->scrollToPercentHorizontal(std::clamp(100 * x / inner, 0.0, 100.0), kArrowScrollSeconds, true);
    }
}

void clsLootActivityPage::compoundEffect() {
    engine::Node* area = getwidget(ui_.get(), kWorkArea);
    // A set arrival_ means a flight is under way, and a second call must not start another one
    // over it.
    if (area == nullptr || arrival_ != engine::EntryHandle{}) {
        return;
    }
    const engine::Vec2 centre{area->contentSize().width / 2, area->contentSize().height / 1.8};
    // The player may choose another treasure during the flight, so the one being combined is noted
    // separately.
    compounded_ = currentItemType_;
    flying_.clear();
    for (int n = 1; n <= kSlots; ++n) {
        engine::Node* slot = getwidget(area, slotName(n));
        // Only slots that chipsView filled send out an effect; the tag is the slot's number.
        if (slot == nullptr || slot->childByTag(n) == nullptr) {
            continue;
        }
        auto effect = std::make_shared<clsEffect>();
        effect->initWithType(kPieceEffect);
        effect->setPosition(slot->position().x + slot->contentSize().width / 2,
                            slot->position().y + slot->contentSize().height / 2);
        effect->play();
        effect->runAction(
            engine::sequence(engine::delayTime(kFlightWait), engine::moveTo(kFlightSeconds, centre)));
        area->addChild(effect, kEffectZOrder);
        // The work area owns the effects; the handles let the arrival remove those that are still
        // there.
        flying_.push_back(effect->handle());
    }
    // The arrival is the page's own entry, not the effects': an effect that ends early cannot
    // keep the overlay from opening.
    arrival_ = scheduleOnce([this] { compoundArrived(); }, kFlightWait + kFlightSeconds);
}

void clsLootActivityPage::compoundArrived() {
    // Emptied first, because compoundEffect refuses to start while it is set.
    arrival_ = {};
    for (const engine::NodeHandle& piece : flying_) {
        if (engine::NodePtr effect = piece.lock()) {
            effect->removeFromParent();
        }
    }
    flying_.clear();
    if (engine::Node* area = getwidget(ui_.get(), kWorkArea)) {
        auto burst = std::make_shared<clsEffect>();
        burst->initWithType(kArrivalEffect);
        burst->setPosition(area->contentSize().width / 2, area->contentSize().height / 1.8);
        burst->play();
        area->addChild(burst, kEffectZOrder);
    }
    // Takes the noted id and resets it in one step; without a row for it no overlay opens, but the
    // strip is still rebuilt.
    if (const TreasureRow* made = g_treasureDataConfig.find(std::exchange(compounded_, 0))) {
        // Treasures take the equipment's name colours.
        showCompoundEffect(made->card, made->name, made->quality, CompoundKind::Equipment);
    }
    // The pieces or the treasures on the strip may have changed, so both are drawn anew.
    rollView(kShowType);
}

void clsLootActivityPage::updateAvoidView() {
    // Starts one tick a second, and only if time is left, no tick is running yet and the page is
    // on screen. Without the handle test each update would add another timer.
    if (protectionLeft() > 0 && scheduleID == engine::EntryHandle{} && isRunning()) {
        scheduleID = schedule([this](double) { showAvoidTime(); }, 1);
    }
    showAvoidTime();
    setNumberValue(ui_.get(), {kWorkArea, "btn_mianzhan", "lba_num"},
                   atlasSign(AtlasSign::Times) + std::to_string(g_User.getItemCount(VAR_AVOIDROB_ITEMTYPE)));
}

void clsLootActivityPage::showAvoidTime() {
    const std::int64_t left = protectionLeft();
    setLabelText(ui_.get(), {kWorkArea, "lbt_time"}, clockText(left), false);
    // At zero the countdown stops itself. The exchange empties the handle, so a later purchase can
    // start it again through updateAvoidView.
    if (left == 0 && scheduleID != engine::EntryHandle{}) {
        unschedule(std::exchange(scheduleID, engine::EntryHandle{}));
    }
}

void clsLootActivityPage::buyProtection() {
    // A protection item is used before any payment is offered. Each request is sent only from the
    // tip's first callback, and the second does nothing. The price goes into both the tip and the
    // request from one constant, so the amount shown is the amount sent.
    if (g_User.getItemCount(VAR_AVOIDROB_ITEMTYPE) > 0) {
        showTips(
            kTipProtectWithToken, [] { avoidRobRequestPending().send(avoidRobRequest{}); }, [] {});
        return;
    }
    showTips(
        {kTipProtectWithSilver, VAR_AVOID_GOLD},
        [] {
            avoidRobRequest request;
            request.set_gold(VAR_AVOID_GOLD);
            avoidRobRequestPending().send(request);
        },
        [] {});
}

void clsLootActivityPage::showRobReports() {
    // An absent record and an empty one get the same tip; the order matters, as the optional may
    // be read only once it is known to be set.
    if (!g_User.robBattleRecord || g_User.robBattleRecord->empty()) {
        showTips(kTipNoRobReports);
        return;
    }
    showBattleReports(ReportKind::Rob, *g_User.robBattleRecord);
}

void clsLootActivityPage::updateVigour() {
    setNumberValue(ui_.get(), {kWorkArea, "lba_huoli"},
                   std::to_string(g_User.vigour.value_or(0)) + "/" + std::to_string(VAR_MAX_VIGOUR));
    // The rival page shows the same figure, so it is refreshed along with this one when it is
    // there.
    if (VigourView* rival = openPage<VigourView>(kTagActivitySelectRivalPage)) {
        rival->updateVigour();
    }
}

void clsLootActivityPage::remindRobRecord() {
    auto* button = getwidget(ui_.get(), {kWorkArea, "btn_qiangduojilu"});
    if (button == nullptr) {
        return;
    }
    if (g_User.remindRobRecord()) {
        const engine::Size size = button->contentSize();
        // Places the dot towards the upper right, inside the button: 115 wide puts it at 100.
        addRemindImg(button, engine::Vec2{size.width / 1.15, size.height / 1.15});
    } else {
        button->removeChildByTag(kRemindImgTag);
    }
}

// Back from a rob battle: a piece won shows at once.
void clsLootActivityPage::onEnter() {
    clsBasePage::onEnter();
    // Null when the strip is empty, and then there are no pieces to redraw.
    if (treasureData_ != nullptr) {
        chipsView(*treasureData_);
        updateVigour();
    }
    updateAvoidView();
}

void clsLootActivityPage::onCleanup() {
    // Both timers call back into this page, so they must stop before it goes. Emptying the handles
    // also lets them start afresh if the page is entered again.
    unschedule(std::exchange(scheduleID, engine::EntryHandle{}));
    unschedule(std::exchange(arrival_, engine::EntryHandle{}));
    engine::textureCache().removeUnusedTextures();
    clsBasePage::onCleanup();
}
