/*
 * The treasure and its feed are kept as ids (treasureId_, selectTreasure_) and looked up again in
 * g_User at each use, so a changed or vanished record is noticed. initView is the main redraw: it
 * settles the treasure, fills the card, rows and bar, then hands the feed to updateSelectView. The
 * pickers and autoSelect change the ids and redraw, while strengthen checks them and passes the
 * usable ones to send. After the answer, update empties the feed and redraws from the same id, and
 * runBar animates from the place it last drew.
 */
#include "client/pages/forge/TreasureIntensifyPage.h"

#include "client/SendMsg.h"
#include "client/object/effect/Effect.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/pages/forge/StrengthenEffect.h"
#include "client/pages/forge/TreasureProgress.h"
#include "client/user/ClientUser.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/AttributeText.h"
#include "client/utils/game/QualityBands.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/base/EquipAddition.h"
#include "common/logic/base/TreasureExp.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "common/logic/rules/TreasureLevel.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoadingBar.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <treasure.pb.h>

namespace {

constexpr TipId kTipNoneToChoose = 500000;
constexpr TipId kTipNoTreasure = 500001;
constexpr TipId kTipNoFeed = 500002;
constexpr TipId kTipPrecious = 500003;
constexpr TipId kTipTopLevel = 500005;
constexpr TipId kTipGoldShort = 100002;
constexpr double kBarWidth = 270;
constexpr double kBarHeight = 32;
constexpr double kBarScaleY = 1.2;
constexpr int kBarZOrder = 5;
constexpr double kIconScale = 0.7;
constexpr int kIconZOrder = 2;
// The light sits this far right of the bar's end, and shows once the bar is this long.
constexpr double kLightOffset = 5;
constexpr double kLightShownFrom = 7;
// Quality above which a fed artefact or mount is precious.
constexpr int kPreciousQuality = 16;
constexpr int kOtherCategory = 3;

const WidgetPath kGold{"img_ditu", "lba_gold"};
const WidgetPath kLight{"img_expditu", "img_ldb_light"};
const WidgetPath kPreview{"img_expditu", "ldb_back_exp"};

std::string numbered(const char* name, int n) {
    return name + std::to_string(n);
}

// The attribute pictures: the percentage fields use those of their whole-number kin.
std::string attributeIcon(std::string_view key) {
    // Drops the two letters "Pc" from the three percentage keys, so "hpPc" and "hp" both give
    // img_hp.png. Other keys go into the file name unchanged.
    std::string name(key);
    if (name == "hpPc" || name == "atkPc" || name == "defPc") {
        name.resize(name.size() - 2);
    }
    return "res/UI/huobanxiangqing/img_" + name + ".png";
}

// The value as the attribute panel shows the field: a whole number, or a percentage in the
// atlas's signs.
std::string shownValue(std::string_view key, double value) {
    std::string text;
    // Puts the number into an otherwise empty FightingValue so that it passes through the same
    // formatter as the current values; before and after then look alike. A key that names no field
    // gives an empty text.
    if (const std::optional<FvField> field = fvFieldNamed(key)) {
        FightingValue one;
        one.set(*field, value);
        showAttributeNumber(one, [&](const std::string& shown, std::string_view, double) { text = shown; });
    }
    return text;
}

const TreasureRow* rowOf(const OwnedTreasure& treasure) {
    return g_treasureDataConfig.find(treasure.type);
}

// Points into the player's own map, or is nullptr when the id is gone. Look the treasure up again
// after anything that may change the map, such as a server push, and keep the id rather than the
// pointer.
const OwnedTreasure* heldTreasure(InstanceId id) {
    const auto found = g_User.treasureds.find(id);
    return found != g_User.treasureds.end() ? &found->second : nullptr;
}

// The one measure of what a fed treasure is worth. The cost shown by updateSelectView and the gold
// check in strengthen both add it up, so they agree only as long as both use it.
double feedExp(const OwnedTreasure& treasure) {
    return getTreasureAllExp(treasure.type, static_cast<double>(treasure.exp));
}

} // namespace

// The order matters: the bar must exist before initView, because runBar and placeLight return at
// once without it. The content groups at the end only collect widgets of the layout and do not
// depend on which treasure is drawn.
clsTreasureIntensifyPage::clsTreasureIntensifyPage(const OwnedTreasure* treasure) : clsBasePage(kLayout) {
    setTag(kTagTreasureIntensifyPage);
    bindButtons();
    if (engine::Node* light = getwidget(panel(), kLight)) {
        auto glint = std::make_shared<clsEffect>();
        glint->initWithType(kLightEffect);
        glint->setPosition(light->contentSize().width / 2, light->contentSize().height / 2);
        light->addChild(glint);
    }
    if (engine::Node* area = getwidget(panel(), "img_expditu")) {
        expBar_ = ui::LoadingBar::create(ui::TextureRef::file(kBarImage), 0);
        expBar_->setContentSize({kBarWidth, kBarHeight});
        // Anchored at its left end, so position().x is where the fill begins; placeLight and
        // runBar measure the light's place from that x. The light lies under the same img_expditu,
        // which lets both share one coordinate system.
        expBar_->setAnchorPoint({0, 0.5});
        expBar_->setScaleY(kBarScaleY);
        expBar_->setPosition((area->contentSize().width - kBarWidth) / 2, area->contentSize().height / 2);
        area->addChild(expBar_, kBarZOrder);
    }
    startLoops();
    initView(treasure);
    const auto group = [this](std::initializer_list<const char*> names) {
        ContentEntry entry;
        for (const char* name : names) {
            entry.add(getwidget(panel(), name));
        }
        return entry;
    };
    ShowContent = {
        group({"img_kapai", "img_wenzi", "img_expditu"}),
        group({"img_shuxing", "img_ditu", "pnl_icon1", "pnl_icon2", "pnl_icon3", "pnl_icon4", "pnl_icon5",
               "img_wenzi1"}),
        ContentEntry(getwidget(ui_.get(), "img_biaoti")),
        group({"btn_zidong", "btn_qianghua"}),
    };
    // This picture and the title hang under the layout root, not under the panel that the group
    // helper searches, so they are fetched separately.
    ShowContent[3].add(getwidget(ui_.get(), "img_ditu5"));
}

engine::Node* clsTreasureIntensifyPage::panel() const {
    return getwidget(ui_.get(), kPanel);
}

// A null result covers both no choice yet and a chosen treasure that has since left the record;
// callers treat the two alike.
const OwnedTreasure* clsTreasureIntensifyPage::treasureInfo() const {
    return treasureId_ ? heldTreasure(*treasureId_) : nullptr;
}

void clsTreasureIntensifyPage::bindButtons() {
    if (auto* card = getwidget<ui::Widget>(panel(), "img_kapai")) {
        card->setTouchEnabled(true);
        addTouchEndEvent(*card, [this](ui::Widget&) { openTreasurePicker(); });
    }
    // The touch handler sits on the slot holder rather than on the icon in it, so it survives
    // updateSelectView, which removes the holder's children at each redraw. Any of the five slots
    // opens the same picker for the whole feed.
    for (int slot = 1; slot <= kFeedSlots; ++slot) {
        if (auto* holder = getwidget<ui::Widget>(panel(), numbered("pnl_icon", slot))) {
            holder->setTouchEnabled(true);
            addTouchEndEvent(*holder, [this](ui::Widget&) { openFeedPicker(); });
        }
    }
    if (auto* button = getwidget<ui::Button>(panel(), "btn_zidong")) {
        addButtonEvent(*button, [this](ui::Widget&) { autoSelect(); });
    }
    if (auto* button = getwidget<ui::Button>(panel(), "btn_qianghua")) {
        addButtonEvent(*button, [this](ui::Widget&) { strengthen(); });
    }
}

// Decoration only: the preview bar and the next level's values blink, the arrows bob.
void clsTreasureIntensifyPage::startLoops() {
    // Endless actions, so this is run once, from the constructor; a second call would stack
    // another set on the same widgets. Each arrow goes 10 right and 10 back, a net move of zero,
    // so it does not drift over time.
    engine::Node* root = panel();
    if (engine::Node* preview = getwidget(root, kPreview)) {
        preview->runAction(
            engine::repeatForever(engine::sequence(engine::fadeOut(1.2), engine::fadeIn(1.2))));
    }
    for (int row = 1; row <= 2; ++row) {
        if (engine::Node* after =
                getwidget(root, WidgetPath{"img_shuxing", numbered("lba_after_shuxing", row)})) {
            after->runAction(engine::repeatForever(
                engine::sequence(engine::fadeOut(1.5), engine::fadeIn(1.5), engine::delayTime(0.6))));
        }
        if (engine::Node* arrow = getwidget(root, WidgetPath{"img_shuxing", numbered("img_jiantou", row)})) {
            arrow->runAction(engine::repeatForever(
                engine::sequence(engine::moveBy(1, {10, 0}), engine::moveBy(1, {-10, 0}))));
        }
    }
}

// A coarse switch for everything that depends on a treasure. With true it also shows rows, notes
// and the light that may not apply, so initView calls it first and lets drawRows, drawUnlockRows
// and runBar hide what is not needed.
void clsTreasureIntensifyPage::setAllVisible(bool flag) {
    engine::Node* attributes = getwidget(panel(), "img_shuxing");
    for (const char* name :
         {"lba_before_shuxing1", "lba_after_shuxing1", "lba_before_shuxing2", "lba_after_shuxing2",
          "img_shuxing1", "img_shuxing2", "img_shuxing3", "img_shuxing4", "lba_shuxing3", "lba_shuxing4",
          "img_jiantou1", "img_jiantou2", "lbt_jihuo1", "lbt_jihuo2"}) {
        setWidgetVisible(attributes, name, flag);
    }
    setWidgetVisible(panel(), WidgetPath{"img_kapai", "lba_pinzhi"}, flag);
    setWidgetVisible(panel(), WidgetPath{"img_kapai", "lbf_name"}, flag);
    setWidgetVisible(panel(), kLight, flag);
}

void clsTreasureIntensifyPage::initView(const OwnedTreasure* treasure, bool refresh) {
    setNumberValueOther(ui_.get(), kGold, static_cast<double>(g_User.gold.value_or(0)));
    // Only the gold is refreshed here. A treasure chosen earlier keeps its id, so hiding the view
    // does not forget it.
    if (treasure == nullptr && !refresh) {
        setAllVisible(false);
        return;
    }
    if (treasure != nullptr) {
        treasureId_ = treasure->id;
    }
    // Reads the record through the id instead of using the argument, so a first draw and a refresh
    // take the same path. A treasure that is gone, or whose type has no config row, ends in the
    // hidden view.
    const OwnedTreasure* shown = treasureInfo();
    const TreasureRow* row = shown != nullptr ? rowOf(*shown) : nullptr;
    if (row == nullptr) {
        setAllVisible(false);
        return;
    }
    setAllVisible(true);
    engine::Node* root = panel();
    showCardFace(getwidget(root, "img_kapai"), row->name, row->card, row->quality);
    const TreasureProgress progress = treasureProgress(*shown, *row);
    drawRows(*shown, *row, progress.atTop);
    drawUnlockRows(*shown, *row);
    setNumberValue(root, WidgetPath{"img_wenzi", "lba_shuliandu"}, progress.stillNeeded);
    runBar(progress.percent, progress.level, row->maxLevel);
    setNumberValue(root, WidgetPath{"img_shuxing", "lab_lev"}, progress.level);
    // A treasure must not be fed to itself. Picking one that already lies in the feed takes it out
    // before the slots, cost and preview are drawn.
    std::erase(selectTreasure_, shown->id);
    updateSelectView(selectTreasure_);
}

void clsTreasureIntensifyPage::drawRows(const OwnedTreasure& treasure, const TreasureRow& row, bool atTop) {
    engine::Node* attributes = getwidget(panel(), "img_shuxing");
    // The current values come from the level and the config row, and the next level is the current
    // value plus the per-level row's figure for the same field: 100 now with a step of 8 shows 108
    // after it. At the top level, or with a step of zero, the arrow and the second number stay
    // hidden.
    const FightingValue now = getOneTreasureAddition(treasureLevel(treasure), row, false);
    const FightingValueRow* perLevel = g_fightingValueConfig.find(row.updateAttribute);
    int filled = 0;
    showAttributeNumber(now, [&](const std::string& text, std::string_view key, double value) {
        // The panel has two rows, so further attributes are dropped. The callback can only return
        // early, not stop the walk, hence the test at each call.
        if (filled == 2) {
            return;
        }
        ++filled;
        for (const char* name : {"lba_before_shuxing", "lba_after_shuxing", "img_jiantou", "img_shuxing"}) {
            setWidgetVisible(attributes, numbered(name, filled), true);
        }
        setNumberValue(attributes, numbered("lba_before_shuxing", filled), text);
        const std::optional<FvField> field = fvFieldNamed(key);
        const double step = perLevel != nullptr && field ? perLevel->value.get(*field) : 0;
        const bool grows = step != 0 && !atTop;
        setWidgetVisible(attributes, numbered("lba_after_shuxing", filled), grows);
        setWidgetVisible(attributes, numbered("img_jiantou", filled), grows);
        if (grows) {
            setNumberValue(attributes, numbered("lba_after_shuxing", filled), shownValue(key, value + step));
        }
        setWidgetTexture(attributes, numbered("img_shuxing", filled), attributeIcon(key));
    });
    // Rows that got no attribute are hidden, otherwise they would show the figures of the treasure
    // drawn before.
    for (int left = filled + 1; left <= 2; ++left) {
        for (const char* name : {"lba_before_shuxing", "lba_after_shuxing", "img_jiantou", "img_shuxing"}) {
            setWidgetVisible(attributes, numbered(name, left), false);
        }
    }
}

void clsTreasureIntensifyPage::drawUnlockRows(const OwnedTreasure& treasure, const TreasureRow& row) {
    engine::Node* attributes = getwidget(panel(), "img_shuxing");
    const auto [first, second] = ch_treasureAttributeCondition(row.quality);
    const int level = treasureLevel(treasure);
    // Each tuple holds the row number, the attribute id and the level that unlocks it. Values and
    // pictures use numbers 3 and 4, the notes 1 and 2, hence n - 2: row 3 goes with lbt_jihuo1.
    for (const auto& [n, id, unlock] :
         {std::tuple{3, row.attribute1, first}, std::tuple{4, row.attribute2, second}}) {
        const std::string note = numbered("lbt_jihuo", n - 2);
        const FightingValueRow* record = id != 0 ? g_fightingValueConfig.find(id) : nullptr;
        std::string text;
        std::string key;
        if (record != nullptr) {
            showAttributeNumber(record->value, [&](const std::string& shown, std::string_view field, double) {
                // One line per unlockable attribute, so only the first non-empty text of the
                // record is kept, together with its key for the picture.
                if (text.empty()) {
                    text = shown;
                    key = field;
                }
            });
        }
        const bool shown = !text.empty();
        setWidgetVisible(attributes, numbered("lba_shuxing", n), shown);
        setWidgetVisible(attributes, numbered("img_shuxing", n), shown);
        // The note is for attributes still locked. With an unlock level of 10 it shows at level 9
        // and is gone at level 10.
        setWidgetVisible(attributes, note, shown && unlock > level);
        if (!shown) {
            continue;
        }
        setNumberValue(attributes, numbered("lba_shuxing", n), text);
        setWidgetTexture(attributes, numbered("img_shuxing", n), attributeIcon(key));
        char unlockText[64];
        std::snprintf(unlockText, sizeof unlockText, "（%d级激活）", unlock);
        setLabelText(attributes, note, unlockText, false);
    }
}

void clsTreasureIntensifyPage::placeLight(double percent, double seconds) {
    engine::Node* light = getwidget(panel(), kLight);
    if (light == nullptr || !expBar_) {
        return;
    }
    // The end of the fill plus a small gap: at 50 percent the light stands 270 * 50 / 100 + 5 =
    // 140 to the right of the bar's left end. Only x changes; y stays as the layout set it.
    const engine::Vec2 at{expBar_->position().x + kBarWidth * percent / 100 + kLightOffset,
                          light->position().y};
    // A move still under way would pull the light off its new place, so it is ended first. Zero
    // seconds then means a jump, anything above it a glide.
    light->stopAllActions();
    if (seconds <= 0) {
        light->setPosition(at);
    } else {
        light->runAction(engine::moveTo(seconds, at));
    }
}

// Picks one of three ways to the new place. Without a remembered percent, as on the first draw or
// after picking another treasure, the bar jumps. After a level gain it fills up and starts again.
// Otherwise it runs straight there, restarting from zero when the new percent is lower, since the
// bar should not run backwards. The level and percent are stored at the end for the next call to
// compare with.
void clsTreasureIntensifyPage::runBar(double percent, int level, int maxLevel) {
    if (!expBar_) {
        return;
    }
    // Ends an unfinished run, including its pending callback, which would otherwise set the bar
    // back to zero in the middle of the new one.
    expBar_->stopAllActions();
    // Judged by the fill's length, not its percent: 2 percent is 5.4 long and hides the light, 3
    // percent is 8.1 and shows it.
    setWidgetVisible(panel(), kLight, kBarWidth * percent / 100 >= kLightShownFrom);
    if (!percentageValue_) {
        expBar_->setPercent(percent);
        placeLight(percent, 0);
    } else if (lastLevel_ && *lastLevel_ < level && *lastLevel_ < maxLevel) {
        // A level was gained: to the end, then again from the start to the new place.
        expBar_->runAction(engine::sequence(engine::progressTo(kLevelHalfSeconds, 100),
                                            engine::callFunc([this] {
                                                expBar_->setPercent(0);
                                                placeLight(0, 0);
                                            }),
                                            engine::progressTo(kLevelHalfSeconds, percent)));
        engine::Node* light = getwidget(panel(), kLight);
        if (light != nullptr) {
            const double y = light->position().y;
            const double start = expBar_->position().x + kLightOffset;
            light->stopAllActions();
            light->runAction(engine::sequence(
                engine::moveTo(kLevelHalfSeconds, {start + kBarWidth, y}), engine::place({start, y}),
                engine::moveTo(kLevelHalfSeconds, {start + kBarWidth * percent / 100, y})));
        }
    } else {
        if (percent < *percentageValue_) {
            expBar_->setPercent(0);
            placeLight(0, 0);
        }
        expBar_->runAction(engine::progressTo(kBarSeconds, percent));
        placeLight(percent, kBarSeconds);
    }
    lastLevel_ = level;
    percentageValue_ = percent;
}

void clsTreasureIntensifyPage::updateSelectView(const std::vector<InstanceId>& feed) {
    engine::Node* root = panel();
    for (int slot = 1; slot <= kFeedSlots; ++slot) {
        if (engine::Node* holder = getwidget(root, numbered("pnl_icon", slot))) {
            holder->removeAllChildren();
        }
    }
    double total = 0;
    int slot = 0;
    for (const InstanceId id : feed) {
        const OwnedTreasure* food = heldTreasure(id);
        const TreasureRow* row = food != nullptr ? rowOf(*food) : nullptr;
        // Ids that are gone or have no config row use up no slot, so the icons close up to the
        // left. The total counts exactly the treasures that are drawn, five at most.
        if (row == nullptr || slot == kFeedSlots) {
            continue;
        }
        ++slot;
        total += feedExp(*food);
        if (engine::Node* holder = getwidget(root, numbered("pnl_icon", slot))) {
            auto icon = clsIconManager::create(kIconTypeNormal, iconRow(row));
            icon->setScale(kIconScale);
            icon->setPosition(holder->contentSize().width / 2, holder->contentSize().height / 2);
            holder->addChild(icon, kIconZOrder);
        }
    }
    const OwnedTreasure* treasure = treasureInfo();
    const TreasureRow* row = treasure != nullptr ? rowOf(*treasure) : nullptr;
    if (row != nullptr) {
        setWidgetVisible(root, kPreview, total > 0);
        // The preview is the progress the treasure would have with the feed's exp added. It is
        // held to the current level, so a feed worth several levels simply fills the bar.
        setLoadingBarPercent(root, kPreview, treasureProgress(*treasure, *row, total).percent);
    }
    setNumberValue(root, WidgetPath{"img_expditu", "lba_exp"},
                   atlasSign(AtlasSign::Plus) + LabelValue(total).text());
    setNumberValue(root, WidgetPath{"img_wenzi1", "lba_yinliangxiaohao"},
                   total * VAR_TREASURE_INTENSIFY_GOLD);
}

void clsTreasureIntensifyPage::openTreasurePicker() {
    auto picker = std::make_shared<clsBagOperationPage>(kBagOperationTypeTreasureNormal,
                                                        kEquipmentBagItemsTypeAllTreasure);
    if (treasureId_) {
        picker->setTopItemID(*treasureId_);
    }
    picker->addEventListenerBagOperationPage(
        BagRecordPickListener([self = handle(), this](const EquipmentRecord& record) {
            // The picker hands over a record of its own, so its id is looked up in the player's
            // map and the page draws from that entry. The page may have gone while the picker was
            // open, so the handle is tested before any member is touched.
            const auto* picked = std::get_if<OwnedTreasure>(&record);
            const OwnedTreasure* held = picked != nullptr ? heldTreasure(picked->id) : nullptr;
            if (self.expired() || held == nullptr) {
                return;
            }
            // Forgetting the old percent makes runBar jump. The bar would otherwise animate from
            // one treasure's progress to another's, as if exp had been gained.
            percentageValue_.reset();
            initView(held);
        }));
    picker->show();
}

void clsTreasureIntensifyPage::openFeedPicker() {
    const OwnedTreasure* treasure = treasureInfo();
    if (treasure == nullptr) {
        showTips(kTipNoTreasure);
        return;
    }
    auto picker = std::make_shared<clsBagOperationPage>(kBagOperationTypeTreasureRefine);
    std::vector<EquipmentRecord> chosen;
    // The present feed is handed over as the picker's starting selection, without ids the player
    // no longer holds. The treasure being strengthened is passed as ignored, so that it is not
    // offered as its own food.
    for (const InstanceId id : selectTreasure_) {
        if (const OwnedTreasure* food = heldTreasure(id)) {
            chosen.emplace_back(*food);
        }
    }
    picker->setSelectedData(chosen);
    picker->setIgnoreData(std::vector<EquipmentRecord>{*treasure});
    picker->addEventListenerBagOperationPage(
        BagEquipmentSelectionListener([self = handle(), this](const EquipmentSelection& selection) {
            if (self.expired()) {
                return;
            }
            // The confirmed selection replaces the old feed as a whole. Records of another kind
            // and anything past the fifth treasure are dropped, so the feed fits the slots.
            selectTreasure_.clear();
            for (const auto& [id, record] : selection) {
                if (std::holds_alternative<OwnedTreasure>(record) &&
                    selectTreasure_.size() < static_cast<std::size_t>(kFeedSlots)) {
                    selectTreasure_.push_back(id);
                }
            }
            updateSelectView(selectTreasure_);
        }));
    picker->show();
}

void clsTreasureIntensifyPage::autoSelect() {
    const OwnedTreasure* treasure = treasureInfo();
    const TreasureRow* row = treasure != nullptr ? rowOf(*treasure) : nullptr;
    if (row == nullptr) {
        return;
    }
    if (treasureLevel(*treasure) >= row->maxLevel) {
        showTips(kTipTopLevel);
        return;
    }
    std::vector<const OwnedTreasure*> unworn = g_User.getTreasuredOutHero();
    if (unworn.empty()) {
        showTips(kTipNoneToChoose);
        return;
    }
    // Lowest quality first; among equals the older (smaller id) first.
    std::ranges::sort(unworn, [](const OwnedTreasure* a, const OwnedTreasure* b) {
        // A type without a config row counts as quality 0. Ids are unique keys of the player's
        // map, so the tie-break gives a strict order and the same choice on each tap.
        const TreasureRow* ra = rowOf(*a);
        const TreasureRow* rb = rowOf(*b);
        const int qa = ra != nullptr ? ra->quality : 0;
        const int qb = rb != nullptr ? rb->quality : 0;
        return qa != qb ? qa < qb : a->id < b->id;
    });
    // Replaces the player's own choice rather than filling up the free slots. The treasure being
    // strengthened is skipped, as it may be among the unworn ones.
    selectTreasure_.clear();
    for (const OwnedTreasure* food : unworn) {
        if (food->id != treasure->id && selectTreasure_.size() < static_cast<std::size_t>(kFeedSlots)) {
            selectTreasure_.push_back(food->id);
        }
    }
    updateSelectView(selectTreasure_);
}

void clsTreasureIntensifyPage::strengthen() {
    // One request at a time: a tap while the answer is awaited neither asks again nor sends.
    if (g_eventResponse.isPending(kAnswer)) {
        return;
    }
    const OwnedTreasure* treasure = treasureInfo();
    const TreasureRow* row = treasure != nullptr ? rowOf(*treasure) : nullptr;
    if (row == nullptr) {
        showTips(kTipNoTreasure);
        return;
    }
    if (treasureLevel(*treasure) >= row->maxLevel) {
        showTips(kTipTopLevel);
        return;
    }
    // The feed is rebuilt from what the player still holds, so vanished ids are neither priced nor
    // sent.
    std::vector<InstanceId> feed;
    double total = 0;
    bool precious = false;
    for (const InstanceId id : selectTreasure_) {
        const OwnedTreasure* food = heldTreasure(id);
        const TreasureRow* foodRow = food != nullptr ? rowOf(*food) : nullptr;
        if (foodRow == nullptr) {
            continue;
        }
        feed.push_back(id);
        total += feedExp(*food);
        // One precious piece is enough to ask about the whole feed. Quality 17 asks and quality 16
        // does not; category 3 does not ask at any quality.
        precious = precious || (foodRow->quality > kPreciousQuality && foodRow->category != kOtherCategory);
    }
    if (feed.empty()) {
        showTips(kTipNoFeed);
        return;
    }
    // Having exactly the cost is enough. The sum is compared as a double, since the exp total is
    // one.
    if (static_cast<double>(g_User.gold.value_or(0)) < total * VAR_TREASURE_INTENSIFY_GOLD) {
        showTips(kTipGoldShort);
        return;
    }
    if (!precious) {
        send(feed);
        return;
    }
    // The feed is captured by value, so what is sent is the list the question was asked about,
    // even if the selection changes meanwhile. Declining does nothing and leaves the selection as
    // it was.
    showTips(
        kTipPrecious,
        [self = handle(), this, feed] {
            if (!self.expired()) {
                send(feed);
            }
        },
        [] {});
}

void clsTreasureIntensifyPage::send(const std::vector<InstanceId>& feed) {
    // Tested again although strengthen has done so, because the confirmation can come much later,
    // when another request may already be waiting for its answer.
    if (!treasureId_ || g_eventResponse.isPending(kAnswer)) {
        return;
    }
    strengthenTreasureRequest request;
    request.set_id(*treasureId_);
    for (const InstanceId id : feed) {
        request.add_treasures(id);
    }
    sendMsg("strengthenTreasureRequest", request, kAnswer);
}

void clsTreasureIntensifyPage::update() {
    playStrengthenEffect(getwidget(panel(), "img_kapai"));
    // The eaten treasures must leave the selection before the redraw. The slots are redrawn
    // explicitly because initView returns before it reaches them when the treasure can't be shown.
    selectTreasure_.clear();
    updateSelectView(selectTreasure_);
    initView(nullptr, true);
}

void clsTreasureIntensifyPage::onCleanup() {
    engine::textureCache().removeUnusedTextures();
    clsBasePage::onCleanup();
}
