/*
 * Draws one chosen piece of equipment with its next level and sends the requests that strengthen
 * it. Only the piece's id is kept; equipInfo looks the entry up again at each use, so a change or
 * removal in the player record shows at the next draw. The constructor, the picker, the arrows and
 * update all draw through initView, which sets the chosen id, hides the details when there is
 * nothing to draw and hands the attributes to drawAttributes. The arrows walk the player's shared
 * equipment list in the order setEquipArraySort last gave it. Strengthening changes nothing
 * locally: the button sends a request, and update redraws from the record.
 */
#include "client/pages/forge/EquipIntensifyPage.h"

#include "CH/ch_common/FunctionGate.h"
#include "CH/ch_price/StrengthenPrice.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/pages/forge/StrengthenEffect.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/NameColors.h"
#include "client/utils/game/QualityBands.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "common/logic/group/Growth.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>

#include <item.pb.h>

namespace {

constexpr TipId kTipLevelCap = 20507;
constexpr TipId kTipGoldShort = 20401;
constexpr double kArrowShift = 7;
constexpr double kArrowSeconds = 0.8;

// The attributes a piece shows, in the order its rows take them.
constexpr std::array kShownFields{FvField::atk,      FvField::hp,  FvField::def,   FvField::anti_withstand,
                                  FvField::critical, FvField::hit, FvField::dodge, FvField::withstand};

const WidgetPath kGold{"img_ditu", "lba_gold"};

// A piece whose type has no config row counts as quality 0, so it sorts behind pieces of a
// positive quality with the same wearer.
int quality(const OwnedEquipment& piece) {
    const EquipmentRow* row = g_equipDataConfig.find(piece.type);
    return row != nullptr ? row->quality : 0;
}

// The lead hero's level doubled: no piece is strengthened past it.
int levelCap() {
    // A lead hero at level 30 allows level 60. Without a known level the cap is 0, and a piece at
    // level 0 already stands at it.
    return 2 * g_User.getLevel().value_or(0);
}

// The row's base values plus the growth for the level; a row without base values yields the growth
// alone.
FightingValue attributesAt(const EquipmentRow& row, int level) {
    const FightingValue growth = equipGroup(row.id, level);
    return row.fightingValue != nullptr ? fightingValue_add(row.fightingValue->value, growth) : growth;
}

// Widget names carry their row number as a suffix: "lba_before_shuxing" with row 2 gives
// "lba_before_shuxing2".
std::string rowPath(const char* name, int row) {
    return name + std::to_string(row);
}

} // namespace

clsEquipIntensifyPage::clsEquipIntensifyPage(const OwnedEquipment* piece) : clsBasePage(kLayout) {
    setTag(kTagEquipIntensifyPage);
    // Comes before the sort below, which does nothing until a piece has been chosen.
    initView(piece);
    bindButtons();
    setEquipArraySort(g_User.equipmentsArray);
    for (const auto& [name, shift] :
         {std::pair{"btn_right", kArrowShift}, std::pair{"btn_left", -kArrowShift}}) {
        if (engine::Node* arrow = getwidget(panel(), name)) {
            // Each arrow drifts 7 units outward and back in an endless loop of 1.6 seconds, the
            // right one starting to the right and the left one to the left.
            arrow->runAction(engine::repeatForever(engine::sequence(
                engine::moveBy(kArrowSeconds, {shift, 0}), engine::moveBy(kArrowSeconds, {-shift, 0}))));
        }
    }
    const auto group = [this](std::initializer_list<const char*> names) {
        ContentEntry entry;
        for (const char* name : names) {
            entry.add(getwidget(panel(), name));
        }
        return entry;
    };
    ShowContent = {
        group({"img_kapai", "btn_left", "btn_right"}),
        group({"img_shuxing", "img_ditu"}),
        ContentEntry(getwidget(ui_.get(), "img_biaoti")),
        group({"btn_qianghua", "btn_ziedong", "img_wenzi_qianghua", "img_wenzi_zidongqianghua"}),
    };
    // This widget is looked up from the layout root, not the panel, so the group helper cannot
    // reach it and it joins the button group separately.
    ShowContent[3].add(getwidget(ui_.get(), "img_ditu5"));
}

engine::Node* clsEquipIntensifyPage::panel() const {
    return getwidget(ui_.get(), kPanel);
}

const OwnedEquipment* clsEquipIntensifyPage::equipInfo() const {
    if (!equipId_) {
        return nullptr;
    }
    // Searched by id each time, because a kept pointer would dangle once the entry is erased from
    // the map.
    const auto found = g_User.equipments.find(*equipId_);
    return found != g_User.equipments.end() ? &found->second : nullptr;
}

void clsEquipIntensifyPage::bindButtons() {
    if (auto* card = getwidget<ui::Widget>(panel(), "img_kapai")) {
        card->setTouchEnabled(true);
        addTouchEndEvent(*card, [this](ui::Widget&) { openPicker(); });
    }
    const std::array<std::tuple<const char*, std::function<void()>>, 4> buttons{{
        {"btn_qianghua",
         [this] {
             strengthen(false);
         }},
        {"btn_ziedong",
         [this] {
             strengthen(true);
         }},
        {"btn_left",
         [this] {
             browse(-1);
         }},
        {"btn_right",
         [this] {
             browse(1);
         }},
    }};
    for (const auto& [name, action] : buttons) {
        if (auto* button = getwidget<ui::Button>(panel(), name)) {
            // The action is copied into the listener, since the buttons array is a local that ends
            // with this method.
            addButtonEvent(*button, [action = action](ui::Widget&) { action(); });
        }
    }
}

// Switches only the texts and the wearer strip; the attribute icons and the arrow between the
// columns are handled by drawAttributes.
void clsEquipIntensifyPage::setAllVisible(bool flag) {
    engine::Node* root = panel();
    for (const char* name : {"lab_lev_max", "lba_before_lev", "lba_after_lev"}) {
        setWidgetVisible(root, WidgetPath{"img_shuxing", name}, flag);
    }
    for (int row = 1; row <= kAttributeRows; ++row) {
        setWidgetVisible(root, WidgetPath{"img_shuxing", rowPath("lba_before_shuxing", row)}, flag);
        setWidgetVisible(root, WidgetPath{"img_shuxing", rowPath("lba_after_shuxing", row)}, flag);
    }
    setWidgetVisible(root, WidgetPath{"img_kapai", "lba_pinzhi"}, flag);
    setWidgetVisible(root, WidgetPath{"img_kapai", "lbf_name"}, flag);
    setWidgetVisible(root, WidgetPath{"img_ditu", "lba_xiahohaoyinliang"}, flag);
    setWidgetVisible(root, WidgetPath{"img_ditu", "pnl_zhuangbei"}, flag);
}

void clsEquipIntensifyPage::initView(const OwnedEquipment* piece, bool refresh) {
    // Drawn ahead of the early returns, so the gold is current even when no piece is shown.
    setNumberValueOther(ui_.get(), kGold, static_cast<double>(g_User.gold.value_or(0)));
    if (piece == nullptr && !refresh) {
        setAllVisible(false);
        return;
    }
    // On a plain refresh the piece is null and the earlier id stays chosen.
    if (piece != nullptr) {
        equipId_ = piece->id;
    }
    // Read through the player record, not the argument, so the values drawn are the ones the
    // record holds now.
    const OwnedEquipment* shown = equipInfo();
    const EquipmentRow* row = shown != nullptr ? g_equipDataConfig.find(shown->type) : nullptr;
    // Covers three cases at once: nothing chosen, a chosen piece that is gone, and a type without
    // a config row.
    if (row == nullptr) {
        setAllVisible(false);
        return;
    }
    // Everything is shown first; the wearer strip and the unused attribute rows are hidden again
    // further down.
    setAllVisible(true);
    engine::Node* root = panel();
    const OwnedHero* wearer = nullptr;
    // A hero id of 0 means the piece is unworn, so no hero is looked up.
    if (shown->heroID != 0) {
        wearer = g_User.heroById(shown->heroID);
    }
    const HeroRow* wearerRow = wearer != nullptr ? g_heroConfig.find(wearer->type) : nullptr;
    // The strip needs the wearer's config row for its name and colour, so it is hidden for an
    // unworn piece and for a hero whose type is not configured.
    setWidgetVisible(root, WidgetPath{"img_ditu", "pnl_zhuangbei"}, wearerRow != nullptr);
    if (wearerRow != nullptr) {
        const WidgetPath name{"img_ditu", "pnl_zhuangbei", "lbt_name"};
        setLabelText(root, name, wearerRow->name);
        setWidgetColor(root, name, getHeroNameColor(wearerRow->quality));
    }
    currentState_ = attributesAt(*row, shown->lev);
    // The preview is always one level on, even for a piece at the cap: level 12 is compared with
    // level 13.
    const FightingValue after = attributesAt(*row, shown->lev + 1);
    setNumberValue(root, WidgetPath{"img_shuxing", "lab_lev_max"}, levelCap());
    setNumberValue(root, WidgetPath{"img_shuxing", "lba_before_lev"}, shown->lev);
    setNumberValue(root, WidgetPath{"img_shuxing", "lba_after_lev"}, shown->lev + 1);
    // The price can have a fraction, which the label drops: 150.8 reads 150.
    setNumberValue(root, WidgetPath{"img_ditu", "lba_xiahohaoyinliang"},
                   std::floor(ch_strengthenEquipPrice(*row, shown->lev)));
    showCardFace(getwidget(root, "img_kapai"), row->name, row->card, row->quality);
    drawAttributes(currentState_, after);
}

// Fills the rows from the top without gaps, in the order of kShownFields. With atk 0, hp 120 and
// def 30, hp takes row 1, def takes row 2 and row 3 is hidden.
void clsEquipIntensifyPage::drawAttributes(const FightingValue& now, const FightingValue& after) {
    engine::Node* attributes = getwidget(panel(), "img_shuxing");
    int row = 0;
    for (const FvField field : kShownFields) {
        // A field is judged by its present value, so one that is zero now takes no row whatever
        // the next level brings. Once three rows are filled the remaining fields are passed over.
        if (now.get(field) == 0 || row == kAttributeRows) {
            continue;
        }
        ++row;
        const std::string key(fvFieldName(field));
        setNumberValue(attributes, rowPath("lba_before_shuxing", row), now.get(field));
        setNumberValue(attributes, rowPath("lba_after_shuxing", row), after.get(field));
        // The icon file is named after the field, so each shown field needs a matching image under
        // this name.
        setWidgetTexture(attributes, rowPath("img_shuxing", row),
                         "res/UI/huobanxiangqing/img_" + key + ".png");
    }
    setWidgetVisible(attributes, "img_jiantou", true);
    // Sets each row both ways, because the piece drawn before may have filled more rows or fewer
    // than this one.
    for (int shown = 1; shown <= kAttributeRows; ++shown) {
        for (const char* name : {"lba_before_shuxing", "img_shuxing", "lba_after_shuxing"}) {
            setWidgetVisible(attributes, rowPath(name, shown), shown <= row);
        }
    }
}

void clsEquipIntensifyPage::openPicker() {
    auto picker = std::make_shared<clsBagOperationPage>(kBagOperationTypeEquipmentNormal);
    // The tab can be destroyed while the picker is open. The listener therefore holds a handle
    // beside the raw pointer and must test it before touching any member.
    picker->addEventListenerBagOperationPage(
        BagRecordPickListener([self = handle(), this](const EquipmentRecord& record) {
            const auto* picked = std::get_if<OwnedEquipment>(&record);
            if (self.expired() || picked == nullptr) {
                return;
            }
            // The picked record is matched against the player's map again, since the piece may
            // have left it while the picker was open.
            const auto found = g_User.equipments.find(picked->id);
            if (found == g_User.equipments.end()) {
                return;
            }
            // Read before initView, which sets the id. Only the first choice sorts the list; a
            // later pick keeps the order, so the arrows go on through the same sequence.
            const bool chosenBefore = equipId_.has_value();
            initView(&found->second);
            if (!chosenBefore) {
                setEquipArraySort(g_User.equipmentsArray);
            }
        }));
    picker->show();
}

void clsEquipIntensifyPage::browse(int step) {
    const std::vector<const OwnedEquipment*>& list = g_User.equipmentsArray;
    // The empty test also guards the clamp below, whose upper bound would otherwise be 0, under
    // its lower bound of 1, which std::clamp does not allow.
    if (!equipId_ || list.empty()) {
        return;
    }
    const auto at =
        std::ranges::find_if(list, [this](const OwnedEquipment* piece) { return piece->id == *equipId_; });
    // Positions count from 1; a chosen piece no longer listed stands at 0.
    const int position = at != list.end() ? static_cast<int>(at - list.begin()) + 1 : 0;
    // The ends do not wrap. In a list of five, stepping right from 3 gives 4, and from 5 it stays
    // at 5. An unlisted piece at position 0 goes to 1 with either arrow.
    const int target = std::clamp(position + step, 1, static_cast<int>(list.size()));
    initView(list[static_cast<std::size_t>(target - 1)]);
}

void clsEquipIntensifyPage::setEquipArraySort(std::vector<const OwnedEquipment*>& list) const {
    if (!equipId_) {
        return;
    }
    const InstanceId chosen = *equipId_;
    const OwnedEquipment* piece = equipInfo();
    // For a chosen piece that is gone the wearer falls back to 0, which puts the unworn pieces
    // next.
    const InstanceId wearer = piece != nullptr ? piece->heroID : 0;
    // A strict ordering: each key in turn, the instance id last.
    std::ranges::sort(list, [&](const OwnedEquipment* a, const OwnedEquipment* b) {
        // Tuples compare from left to right and false sorts before true, so the chosen piece leads
        // and its wearer's pieces follow. Negated numbers sort descending: quality 5 becomes -5
        // and comes before -4. The id breaks every remaining tie.
        const auto key = [&](const OwnedEquipment* e) {
            return std::tuple(e->id != chosen, e->heroID != wearer, -e->heroID, -quality(*e), -e->lev, e->id);
        };
        return key(a) < key(b);
    });
}

// Tests what can be refused locally and then sends one request. While the answer named by kAnswer
// is pending, further presses on either button do nothing.
void clsEquipIntensifyPage::strengthen(bool automatic) {
    const OwnedEquipment* piece = equipInfo();
    if (piece == nullptr || g_eventResponse.isPending(kAnswer)) {
        return;
    }
    // Only the automatic button depends on this function being opened; single strengthening skips
    // the test.
    if (automatic && !checkFunctionOpenned(Enum_Function::AutoEquipmentIntensify)) {
        return;
    }
    // Both checks sit under the config row because the price needs it; without a row the request
    // goes out and the server decides.
    if (const EquipmentRow* row = g_equipDataConfig.find(piece->type)) {
        // Reaching the cap is already enough: with a cap of 60, level 59 passes and level 60 gets
        // the tip. It is tested before the gold, so a capped piece reports the cap even when gold
        // is short too.
        if (checkSendMsgCondition(piece->lev >= levelCap())) {
            showTips(kTipLevelCap);
            return;
        }
        if (checkSendMsgCondition(static_cast<double>(g_User.gold.value_or(0)) <
                                  ch_strengthenEquipPrice(*row, piece->lev))) {
            showTips(kTipGoldShort);
            return;
        }
    }
    // Carries just the id and the mode; the level and the gold are left alone here until the
    // player record changes.
    strengthenEquipmentRequest request;
    request.set_auto_(automatic);
    request.set_id(piece->id);
    sendMsg("strengthenEquipmentRequest", request, kAnswer);
}

// Expects the player record to be up to date already, since the level, price and gold are all read
// from it. The null piece with the refresh flag keeps the current choice.
void clsEquipIntensifyPage::update() {
    playStrengthenEffect(getwidget(panel(), "img_kapai"));
    setEquipArraySort(g_User.equipmentsArray);
    initView(nullptr, true);
}

void clsEquipIntensifyPage::onCleanup() {
    // Card faces and attribute icons pile up in the texture cache while browsing, so the unused
    // ones are dropped when the tab is cleaned up.
    engine::textureCache().removeUnusedTextures();
    clsBasePage::onCleanup();
}
