/*
 * Builds, fills and closes a card for one piece of equipment or one treasure. The constructor
 * picks the layout, finds the panel, binds the buttons and draws the record through initView;
 * show() then pops the finished panel in. isRunAction_ carries the suit's id, 0 for a card without
 * one, and steers the panel's scale, the suit drawing, the entry and the way a tap closes the
 * card. heroID_ decides between the three action buttons and btn_queding alone. The closing
 * animations share closing_, so the first one started wins.
 */
#include "client/pages/equipInfo/EquipInfoPage.h"

#include "CH/ch_common/NumberText.h"
#include "client/SendMsg.h"
#include "client/pages/PageManager.h"
#include "client/pages/PopupAnimation.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/pages/bag/WearRequest.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/AttributeText.h"
#include "client/utils/game/QualityBands.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/base/EquipAddition.h"
#include "common/logic/config/GameData.h"
#include "common/logic/group/Growth.h"
#include "common/logic/rules/TreasureLevel.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <algorithm>
#include <string>

#include <item.pb.h>
#include <treasure.pb.h>

namespace {

constexpr const char* kPanel = "pnl_equip";
constexpr const char* kCard = "img_kapai";
constexpr const char* kInfo = "img_shuxing";
constexpr const char* kButtons[] = {"btn_genghuan", "btn_xiexia", "btn_qianghua", "btn_queding"};
// The suit card's panel is made for a window this high and keeps 20 points above and below.
constexpr double kSuitPanelHeight = 960;
constexpr double kWindowMargin = 40;
// The opening starts at 0.8 of the panel's scale, overshoots to 1.05 of it in 0.2 s and settles in
// another 0.1 s. These are factors on panelScale_, not absolute scales.
constexpr double kOpenStartOpacity = 155;
constexpr double kOpenStartScale = 0.8;
constexpr double kOpenOvershoot = 1.05;
constexpr double kOpenSeconds = 0.2;
constexpr double kSettleSeconds = 0.1;
constexpr double kCloseSeconds = 0.2;
constexpr double kDestroyScale = 0.5;
constexpr double kFlyUpSeconds = 0.35;

// The parts of the suit card hidden until its panel has popped in.
constexpr const char* kSuitParts[] = {
    "img_shuxing", "lbf_suitname", "img_huawen1",   "img_huawen2",          "pnl_wuqi",
    "pnl_toukui",  "pnl_kaijia",   "pnl_xianglian", "img_taozhuangshuxing", "img_kapai"};
// The slot panels, by slot 1 to 4.
constexpr const char* kSlotPanels[] = {"pnl_wuqi", "pnl_toukui", "pnl_kaijia", "pnl_xianglian"};
// Marks the icon inside a slot panel, so that drawSuit can tell a filled slot from an empty one.
constexpr int kSuitIconTag = 1;
// The attributes a set bonus shows, at most two of them.
constexpr FvField kSuitFields[] = {
    FvField::atk,      FvField::hp,  FvField::def,   FvField::anti_withstand, FvField::anti_critiTimes,
    FvField::critical, FvField::hit, FvField::dodge, FvField::withstand};
constexpr int kTierColumns = 2;
// The set bonuses' values: ":" and the number on a 22 x 31 atlas that starts at ".".
constexpr const char* kLitDigits = "res/UI/shuzi/shuzi01.png";
constexpr const char* kUnlitDigits = "res/UI/shuzi/shuzi01_1.png";
constexpr double kTierGlyphWidth = 22;
constexpr double kTierGlyphHeight = 31;

// A treasure's level as the card shows and computes it: a record without one counts as level 1.
int treasureLevel(const OwnedTreasure& treasure) {
    return treasure.level > 0 ? treasure.level : 1;
}

// The percentage attributes share the pictures of their plain ones.
std::string attributeKey(std::string_view key) {
    std::string name(key);
    if (name == "hpPc" || name == "atkPc" || name == "defPc") {
        name.resize(name.size() - 2);
    }
    return name;
}

// The unlit picture has the suffix "_1": "atkPc" unlit gives img_atk_1.png.
std::string attributeIcon(std::string_view key, bool lit = true) {
    return "res/UI/huobanxiangqing/img_" + attributeKey(key) + (lit ? ".png" : "_1.png");
}

// Fills the numbered rows from `first` with the record's shown attributes; the number of the
// last row filled (first - 1 for none).
int fillRows(engine::Node* info, const FightingValue& record, int first, int last) {
    int row = first - 1;
    showAttributeNumber(record, [&](const std::string& text, std::string_view key, double) {
        // The walk over the attributes goes on after the last row is filled, so the surplus ones
        // are dropped here. Rows left unfilled keep their old state; hiding them is up to the
        // caller.
        if (row == last) {
            return;
        }
        ++row;
        const std::string n = std::to_string(row);
        setWidgetVisible(info, "lba_shuxing" + n, true);
        setWidgetVisible(info, "img_shuxing" + n, true);
        setNumberValue(info, "lba_shuxing" + n, text);
        setWidgetTexture(info, "img_shuxing" + n, attributeIcon(key));
    });
    return row;
}

// Null for id 0, which stands for no record, and for an id the table does not hold.
const FightingValue* recordOf(int fightingValueId) {
    const FightingValueRow* row =
        fightingValueId != 0 ? g_fightingValueConfig.find(fightingValueId) : nullptr;
    return row != nullptr ? &row->value : nullptr;
}

// A free function working on the arguments, because the base class needs the layout before any
// member of the page exists. An equipment type missing from the table gets the plain equipment
// layout.
std::string layoutFor(const GearRecord& record, EquipShowType kind) {
    if (kind == kShowTypeTreasure) {
        return clsEquipInfoPage::kTreasureLayout;
    }
    const auto* piece = std::get_if<OwnedEquipment>(&record);
    const EquipmentRow* row = piece != nullptr ? g_equipDataConfig.find(piece->type) : nullptr;
    return row != nullptr && row->suit != 0 ? clsEquipInfoPage::kSuitLayout : clsEquipInfoPage::kEquipLayout;
}

// A hero id of 0 means that nobody wears the record.
std::optional<InstanceId> wearerOf(const GearRecord& record) {
    const InstanceId hero = std::visit([](const auto& r) { return r.heroID; }, record);
    return hero != 0 ? std::optional(hero) : std::nullopt;
}

} // namespace

// The base is initialised first, so layoutFor reads the record before it is moved into equipInfo_.
// In the body, isRunAction_ and panel_ must be set before initView, which draws by them.
clsEquipInfoPage::clsEquipInfoPage(GearRecord record, std::optional<InstanceId> heroID, EquipShowType kind)
    : clsBasePage(layoutFor(record, kind)), equipInfo_(std::move(record)), heroID_(heroID),
      showEquipOrTreasureType_(kind) {
    setTag(kTag);
    if (const auto* piece = std::get_if<OwnedEquipment>(&equipInfo_);
        piece != nullptr && kind == kShowTypeEquip) {
        const EquipmentRow* row = g_equipDataConfig.find(piece->type);
        isRunAction_ = row != nullptr ? row->suit : 0;
    }
    panel_ = getwidget<ui::Widget>(ui_.get(), {kPanel});
    if (panel_ != nullptr) {
        if (isRunAction_ != 0) {
            // Shrinks the panel for low windows and never enlarges it: a window 640 high gives 600
            // / 960 = 0.625, and one of 1000 or more gives 1.
            panelScale_ = std::min(kSuitPanelHeight, g_windowsSize.height - kWindowMargin) / kSuitPanelHeight;
        }
        // Anchored at its centre, so the scaling of the opening and closing keeps the panel in the
        // middle of the page.
        panel_->setAnchorPoint({0.5, 0.5});
        panel_->setPosition(ui_->contentSize().width / 2, ui_->contentSize().height / 2);
        panel_->setScale(panelScale_);
    }
    if (isRunAction_ != 0) {
        // The suit card's entry after its pop-in; the other cards only pop in.
        const auto part = [this](const char* name) {
            return getwidget(panel_, {name});
        };
        // Groups of parts in their order of entry. The third group is left empty, which keeps the
        // set bonuses and the buttons in fourth place.
        ShowContent = {{part("img_kapai"), part("img_huawen1"), part("img_huawen2"), part("lbf_suitname"),
                        part("pnl_wuqi"), part("pnl_toukui")},
                       {part("img_shuxing"), part("pnl_kaijia"), part("pnl_xianglian")},
                       {},
                       {part("img_taozhuangshuxing"), part("btn_genghuan"), part("btn_xiexia"),
                        part("btn_qianghua"), part("btn_queding")}};
    }
    bindButtons();
    setBtnVisible(heroID_.has_value());
    // A player level not known yet counts as 0, so a worn piece then reads against a cap of 0.
    initView(g_User.equipmentsArray, g_User.getLevel().value_or(0));
}

// Uses the owned record when the target holds one of the kind the mode asks for. Otherwise it
// makes up a record from the target's type and level, so an item the player does not own can be
// shown as well.
void clsEquipInfoPage::open(const EquipCardTarget& target, EquipShowType mode, int zOrder) {
    GearRecord record;
    if (mode == kShowTypeTreasure) {
        const auto* own = std::get_if<OwnedTreasure>(&target.owned);
        record = own != nullptr ? *own : OwnedTreasure{.type = target.type, .level = target.level};
    } else {
        const auto* own = std::get_if<OwnedEquipment>(&target.owned);
        record = own != nullptr ? *own : OwnedEquipment{.type = target.type, .lev = target.level};
    }
    // Read before the record is moved into the page on the next line.
    const std::optional<InstanceId> wearer = wearerOf(record);
    std::make_shared<clsEquipInfoPage>(std::move(record), wearer, mode)->show(zOrder);
}

void clsEquipInfoPage::bindButtons() {
    // The page and the panel both get the closing tap, so a touch on the panel outside its buttons
    // closes the card too.
    addTouchEndEvent(*ui_, [this](ui::Widget&) { tapOutside(); });
    if (panel_ != nullptr) {
        addTouchEndEvent(*panel_, [this](ui::Widget&) { tapOutside(); });
    }
    addButtonStyleAndEvent(panel_, {"btn_genghuan"}, [this](ui::Widget&) { replace(); });
    addButtonStyleAndEvent(panel_, {"btn_qianghua"}, [this](ui::Widget&) { strengthen(); });
    addButtonStyleAndEvent(panel_, {"btn_xiexia"}, [this](ui::Widget&) { takeOff(); });
    addButtonStyleAndEvent(panel_, {"btn_queding"}, [this](ui::Widget&) { destroySelf(); });
}

// With the flag set, the three action buttons show and btn_queding hides; without it the reverse.
// For btn_queding and a true flag the test is true != true, hence hidden.
void clsEquipInfoPage::setBtnVisible(bool flag) {
    for (const char* button : kButtons) {
        setWidgetVisible(panel_, button, (std::string_view(button) == "btn_queding") != flag);
    }
}

void clsEquipInfoPage::showEquipInfo(const std::vector<const OwnedEquipment*>& equipments, int level) {
    initView(equipments, level);
}

// The record's own type picks the drawing, and a type missing from its table leaves the layout as
// loaded. It can run again on an open card through showEquipInfo, so each drawing step also hides
// what it does not fill. The equipment list matters to suit cards alone, and the level to worn
// equipment.
void clsEquipInfoPage::initView(const std::vector<const OwnedEquipment*>& equipments, int level) {
    if (const auto* piece = std::get_if<OwnedEquipment>(&equipInfo_)) {
        if (const EquipmentRow* row = g_equipDataConfig.find(piece->type)) {
            drawEquipment(*piece, *row, level);
            if (isRunAction_ != 0) {
                drawSuit(*piece, equipments);
            }
        }
    } else if (const auto* treasure = std::get_if<OwnedTreasure>(&equipInfo_)) {
        if (const TreasureRow* row = g_treasureDataConfig.find(treasure->type)) {
            drawTreasure(*treasure, *row);
        }
    }
}

void clsEquipInfoPage::drawEquipment(const OwnedEquipment& piece, const EquipmentRow& row, int level) {
    showCardFace(getwidget(panel_, {kCard}), row.name, row.card, row.quality);
    engine::Node* info = getwidget(panel_, {kInfo});
    setLabelText(info, "lbt_jieshao", row.describe);
    // With a wearer the level reads against the strengthening cap, twice the lead's level.
    setNumberValue(info, "lba_lev",
                   heroID_ ? std::to_string(piece.lev) + "/" + std::to_string(level * 2)
                           : std::to_string(piece.lev));
    // The row's base values, empty when it has none, plus the growth for the piece's type and
    // level.
    FightingValue attributes = row.fightingValue != nullptr ? row.fightingValue->value : FightingValue{};
    attributes = fightingValue_add(attributes, equipGroup(piece.type, piece.lev));
    const int filled = fillRows(info, attributes, 1, kAttributeRows);
    // Hides the rows after the last filled one, which would otherwise show the layout's
    // placeholders or an earlier drawing. With two attributes the hiding starts at row 3.
    for (int n = filled + 1; n <= kAttributeRows; ++n) {
        setWidgetVisible(info, "lba_shuxing" + std::to_string(n), false);
        setWidgetVisible(info, "img_shuxing" + std::to_string(n), false);
    }
}

void clsEquipInfoPage::drawTreasure(const OwnedTreasure& treasure, const TreasureRow& row) {
    showCardFace(getwidget(panel_, {kCard}), row.name, row.card, row.quality);
    engine::Node* info = getwidget(panel_, {kInfo});
    setLabelText(info, "lbt_jieshao", row.describe);
    // The corrected level is used for both the number and the attributes, so a record without a
    // level shows level 1 with level 1 values.
    setNumberValue(info, "lba_lev", treasureLevel(treasure));
    const int filled =
        fillRows(info, getOneTreasureAddition(treasureLevel(treasure), row, false), 1, kAttributeRows);
    for (int n = filled + 1; n <= kAttributeRows; ++n) {
        setWidgetVisible(info, "lba_shuxing" + std::to_string(n), false);
        setWidgetVisible(info, "img_shuxing" + std::to_string(n), false);
    }
    // Drawn last, so that the extras decide about their own rows whatever the loop above has
    // hidden.
    drawExtras(treasure, row);
}

// Rows 3 and 4: the extra attributes, each with the level that activates it until reached.
void clsEquipInfoPage::drawExtras(const OwnedTreasure& treasure, const TreasureRow& row) {
    engine::Node* info = getwidget(panel_, {kInfo});
    // The two activation levels depend on the treasure's quality and pair with attribute1 and
    // attribute2 in that order.
    const auto [first, second] = ch_treasureAttributeCondition(row.quality);
    const struct {
        int attribute;
        int threshold;
        int row;
        const char* label;
    } extras[] = {{row.attribute1, first, 3, "lbt_jihuo1"}, {row.attribute2, second, 4, "lbt_jihuo2"}};
    for (const auto& extra : extras) {
        const std::string n = std::to_string(extra.row);
        const FightingValue* record = recordOf(extra.attribute);
        if (record == nullptr) {
            setWidgetVisible(info, "lba_shuxing" + n, false);
            setWidgetVisible(info, "img_shuxing" + n, false);
            setWidgetVisible(info, extra.label, false);
            continue;
        }
        // First and last row are the same, so one attribute of the record is shown and any further
        // ones are dropped.
        fillRows(info, *record, extra.row, extra.row);
        // Tests the stored level, not the corrected one: a record without a level is shown as
        // level 1 but activates nothing, even at a threshold of 1.
        const bool active = treasure.level > 0 && treasure.level >= extra.threshold;
        setWidgetVisible(info, extra.label, !active);
        if (!active) {
            setLabelText(info, extra.label, "（" + std::to_string(extra.threshold) + "级激活）", false);
        }
    }
}

void clsEquipInfoPage::drawSuit(const OwnedEquipment& piece,
                                const std::vector<const OwnedEquipment*>& equipments) {
    const SuitEquipRow* suit = g_equipSuitDataConfig.find(isRunAction_);
    setLabelText(panel_, "lbf_suitname", suit != nullptr ? suit->name : std::string());
    // The slots the wearer fills with this suit's pieces; a piece nobody wears counts none.
    bool worn[4] = {};
    int wornCount = 0;
    for (const OwnedEquipment* other : equipments) {
        const EquipmentRow* row = g_equipDataConfig.find(other->type);
        // The hero id is checked against 0 first, because unworn pieces share that id and would
        // otherwise count as worn together.
        if (piece.heroID != 0 && other->heroID == piece.heroID && row != nullptr &&
            row->suit == isRunAction_ && row->slot >= 1 && row->slot <= 4) {
            worn[row->slot - 1] = true;
            ++wornCount;
        }
    }
    // The suit's pieces are found by going through the whole equipment table. The first matching
    // row for a slot supplies its icon.
    for (const EquipmentRow& row : g_equipDataConfig) {
        if (row.suit != isRunAction_ || row.slot < 1 || row.slot > 4) {
            continue;
        }
        engine::Node* slot = getwidget(panel_, {kSlotPanels[row.slot - 1]});
        // A slot that already has its icon is passed over, so a second drawing or a second row for
        // the same slot does not stack icons.
        if (slot == nullptr || slot->childByTag(kSuitIconTag) != nullptr) {
            continue;
        }
        auto icon = clsIconManager::create(kIconTypeMsgTouchHero, IconRow(&row));
        icon->setPosition({slot->contentSize().width / 2, slot->contentSize().height / 2});
        // The running sprite sets the pieces the wearer has on apart from those still missing.
        if (worn[row.slot - 1] && icon->getIcon() != nullptr) {
            icon->getIcon()->setRunSprite();
        }
        slot->addChild(icon, 0, kSuitIconTag);
    }
    engine::Node* bonuses = getwidget(panel_, {"img_taozhuangshuxing"});
    const FightingValue* previous = nullptr;
    for (int tier = 1; tier <= kSuitTiers; ++tier) {
        const FightingValue* record = suit != nullptr && static_cast<int>(suit->fightingValues.size()) >= tier
                                          ? recordOf(suit->fightingValues[static_cast<std::size_t>(tier - 1)])
                                          : nullptr;
        // Each tier's record includes the tiers below it, so the previous one is subtracted to
        // show what this tier adds: attack 100 at tier 1 and 250 at tier 2 shows 150 for tier 2.
        const FightingValue own = record != nullptr ? fightingValue_sub(*record, previous) : FightingValue{};
        // Tier n needs n + 1 pieces: with three worn, tiers 1 and 2 are lit and tier 3 is not.
        drawSuitTier(bonuses, tier, own, wornCount > tier, record != nullptr);
        previous = record;
    }
}

// Draws one tier's label and up to two attributes. The widgets are numbered through the tiers in
// pairs, so tier 2 uses rows 3 and 4. A tier that does not exist fills no column, and the last
// loop then hides both.
void clsEquipInfoPage::drawSuitTier(engine::Node* bonuses, int tier, const FightingValue& own, bool lit,
                                    bool exists) {
    const std::string label = "img_taozhuang" + std::to_string(tier + 1) + "jian";
    setWidgetVisible(bonuses, label, exists);
    if (exists) {
        setWidgetTexture(bonuses, label,
                         "res/UI/equipment/img_taozhuang" + std::to_string(tier + 1) +
                             (lit ? ".png" : "_1.png"));
    }
    int column = 0;
    for (const FvField field : kSuitFields) {
        const double value = own.get(field);
        // Attributes the tier does not change come out as 0 and take no column; once both columns
        // are used, the rest in the order of kSuitFields are left out.
        if (!exists || value == 0 || column == kTierColumns) {
            continue;
        }
        ++column;
        const std::string n = std::to_string(2 * (tier - 1) + column);
        // The colon can stand before the number because it follows the digits in character order:
        // counted from ".", it is glyph 12 of the atlas.
        setNumberProperty(bonuses, "lba_shuxing" + n, ":" + numberText(value),
                          lit ? kLitDigits : kUnlitDigits, kTierGlyphWidth, kTierGlyphHeight, '.');
        setWidgetTexture(bonuses, "img_shuxing" + n, attributeIcon(fvFieldName(field), lit));
    }
    for (int c = 1; c <= kTierColumns; ++c) {
        const std::string n = std::to_string(2 * (tier - 1) + c);
        setWidgetVisible(bonuses, "lba_shuxing" + n, c <= column);
        setWidgetVisible(bonuses, "img_shuxing" + n, c <= column);
    }
}

// Opens a picker for the same slot or treasure category and sends the wear request once something
// is picked. The card stays open under the picker until then, so leaving the picker without a
// choice changes nothing.
void clsEquipInfoPage::replace() {
    if (!heroID_) {
        return;
    }
    // Copied for the listener, which can run after the card and its heroID_ are gone.
    const InstanceId hero = *heroID_;
    std::shared_ptr<clsBagOperationPage> picker;
    if (const auto* piece = std::get_if<OwnedEquipment>(&equipInfo_)) {
        const EquipmentRow* row = g_equipDataConfig.find(piece->type);
        picker = std::make_shared<clsBagOperationPage>(kBagOperationTypeEquipmentWear);
        picker->setEquipSlot(row != nullptr ? std::optional(row->slot) : std::nullopt);
    } else {
        const TreasureRow* row = g_treasureDataConfig.find(std::get<OwnedTreasure>(equipInfo_).type);
        picker = std::make_shared<clsBagOperationPage>(
            kBagOperationTypeEquipmentWear, row != nullptr ? row->category : kEquipmentBagItemsTypeTreasure);
    }
    // A weak pointer, so the picker does not keep the card alive. If the card has closed
    // meanwhile, the request is still sent and just the closing is skipped.
    const std::weak_ptr<engine::Node> self = weak_from_this();
    picker->addEventListenerBagOperationPage(
        BagRecordPickListener([self, hero](const EquipmentRecord& picked) {
            sendWearRequest(picked, hero);
            if (auto card = std::dynamic_pointer_cast<clsEquipInfoPage>(self.lock())) {
                card->destroy();
            }
        }));
    picker->show();
}

// The forge is built through the page manager, as every way into it is; it opens on the tab
// of the record when it takes one.
void clsEquipInfoPage::strengthen() {
    PagePtr forge = GetPageManager().createFunctionPage(FunctionPage::EquipmentIntensify);
    // Without a forge page the card stays open.
    if (forge == nullptr) {
        return;
    }
    // The target is set before the forge is shown. A forge page that takes no target simply opens
    // without one.
    if (auto* target = dynamic_cast<GearTargetPage*>(forge.get())) {
        target->setGearTarget(equipInfo_);
    }
    forge->show();
    destroy();
}

// Sends the record's id in the message of its kind and closes the card without waiting for the
// answer.
void clsEquipInfoPage::takeOff() {
    if (const auto* piece = std::get_if<OwnedEquipment>(&equipInfo_)) {
        msgUnEquip request;
        request.set_id(piece->id);
        sendMsg("msgUnEquip", request);
    } else {
        treasureUnEquip request;
        request.set_id(std::get<OwnedTreasure>(equipInfo_).id);
        sendMsg("treasureUnEquip", request);
    }
    destroySelf();
}

// Adds the page to the scene and runs the pop-in. On a window 640 high the panel goes from scale
// 0.5 to about 0.656 and settles at 0.625. A page that could not be added, or has no panel, gets
// no animation.
void clsEquipInfoPage::show(int zOrder) {
    if (!addToRunningScene(zOrder) || panel_ == nullptr) {
        return;
    }
    const bool suit = isRunAction_ != 0;
    if (suit) {
        for (const char* part : kSuitParts) {
            setWidgetVisible(panel_, part, false);
        }
        // The buttons are hidden by opacity, not visibility, because setBtnVisible has already
        // used visibility to choose among them. Making them all visible after the pop-in would
        // bring back the wrong ones.
        for (const char* button : kButtons) {
            if (engine::Node* node = getwidget(panel_, {button})) {
                node->setOpacity(0);
            }
        }
    }
    // Lets the panel's fade reach its children; without it they would stand at full opacity from
    // the first frame.
    panel_->setCascadeOpacityEnabled(true);
    panel_->setOpacity(kOpenStartOpacity);
    panel_->setScale(panelScale_ * kOpenStartScale);
    panel_->runAction(
        engine::sequence(engine::spawn(engine::fadeIn(kOpenSeconds),
                                       engine::scaleTo(kOpenSeconds, panelScale_ * kOpenOvershoot)),
                         engine::scaleTo(kSettleSeconds, panelScale_), engine::callFunc([this, suit] {
                             if (!suit) {
                                 return;
                             }
                             for (const char* part : kSuitParts) {
                                 setWidgetVisible(panel_, part, true);
                             }
                             for (const char* button : kButtons) {
                                 if (engine::Node* node = getwidget(panel_, {button})) {
                                     node->setOpacity(255);
                                 }
                             }
                             // Started after the parts are visible and the buttons opaque again,
                             // since the entry moves those same widgets.
                             showWithType(PageShowType::Move);
                         })));
}

// Shrinks the panel to half its scale and then destroys the page. The flag makes a second tap
// during the animation do nothing, so destroy() is not queued twice.
void clsEquipInfoPage::destroySelf() {
    if (closing_) {
        return;
    }
    closing_ = true;
    // With no panel there is nothing to animate, so the page goes at once.
    if (panel_ == nullptr) {
        destroy();
        return;
    }
    // Stops an opening still under way, whose scaling would work against the shrinking and whose
    // last step would start the suit entry on a closing card.
    panel_->stopAllActions();
    panel_->runAction(engine::sequence(engine::scaleTo(kCloseSeconds, panelScale_ * kDestroyScale),
                                       engine::callFunc([this] { destroy(); })));
}

// The suit card's closing by a tap; it takes the same flag as the other closings and leaves
// destroy() to the end of the popup animation.
void clsEquipInfoPage::hideAndDestroy() {
    if (closing_) {
        return;
    }
    closing_ = true;
    playPopupClosing(*this, panel_, {kCloseSeconds, kCloseSeconds, panelScale_ * kOpenStartScale},
                     [this] { destroy(); });
}

void clsEquipInfoPage::tapOutside() {
    // Handled before the flag is touched, because hideAndDestroy checks and sets closing_ itself
    // and would return at once if it were already set here.
    if (isRunAction_ != 0) {
        hideAndDestroy();
        return;
    }
    if (closing_) {
        return;
    }
    closing_ = true;
    // Passes the page's opacity on to its children, as the page node itself is not what the player
    // sees.
    setCascadeOpacityEnabled(true);
    setOpacity(0);
    // Moves the page up by a full window height, which takes it out of view whatever the window's
    // size, and destroys it at the end of the move.
    runAction(engine::sequence(engine::moveBy(kFlyUpSeconds, {0, g_windowsSize.height}),
                               engine::callFunc([this] { destroy(); })));
}
