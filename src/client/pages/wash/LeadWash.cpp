/*
 * Draws the lead's wash page from the player record and turns its buttons into three requests:
 * wash, keep or discard, and ascend. Drawing and requests begin with the same reading of the
 * record: the lead's forms give a quality, and quality with player level picks the row of caps or
 * thresholds. The constructor fills the page before it lists the groups that slide in; later,
 * update redraws costs and numbers but leaves the form pictures to showImgInfo. The buttons check
 * what the player holds before sending and change nothing in the record themselves, so new numbers
 * appear only with a later redraw.
 */
#include "client/pages/wash/LeadWash.h"

#include "CH/ch_common/DeityLead.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/pages/wash/LeadWashRules.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/CheckBox.h"

#include <array>
#include <memory>
#include <string>

#include <heroinfo.pb.h>

namespace {

constexpr const char* kPanel = "pnl_jiemian";
constexpr int kStars = 7;
constexpr int kWashStone = 5002;
constexpr int kTenTimes = 10;
constexpr double kCostIconScale = 0.9;
constexpr double kAscendIconScale = 0.7;
constexpr double kPulseSeconds = 0.5;
constexpr double kCloseSeconds = 0.2;
constexpr double kCloseShrink = 0.3;
constexpr TipId kTipItemShort = 20402;
constexpr TipId kTipGoldShort = 100002;
constexpr TipId kTipBelowThreshold = 29001;
constexpr TipId kTipAllCapped = 29003;
constexpr engine::Color3 kGain{0, 255, 0};
constexpr engine::Color3 kLoss{255, 0, 0};
constexpr engine::Color3 kNoChange{255, 255, 255};

// One stat's widgets (by the word in their names) and its fields in the records.
struct Stat {
    // Completes the widget names: `gongji` gives `lba_gongji`, `lbt_gongji_max` and
    // `img_gongji_dabiao`. A widget renamed in the layout drops out of its stat without a compile
    // error.
    const char* word;
    double LeadClassAttribute::*value;
    int DeityLeadRow::*threshold;
    int DeityLeadRow::*cap;
};

constexpr std::array<Stat, 3> kStats{{
    {"shengming", &LeadClassAttribute::hp, &DeityLeadRow::hp, &DeityLeadRow::maxHp},
    {"gongji", &LeadClassAttribute::atk, &DeityLeadRow::atk, &DeityLeadRow::maxAtk},
    {"fangyu", &LeadClassAttribute::def, &DeityLeadRow::def, &DeityLeadRow::maxDef},
}};

std::string text(double number) {
    return LabelValue(number).text();
}

std::string gradeImage(int quality) {
    return "res/UI/huashen/img_jieshu0" + std::to_string(quality) + ".png";
}

int playerLevel() {
    return g_User.getLevel().value_or(0);
}

LeadClassAttribute accumulated() {
    return g_User.leadClassAttribute.value_or(LeadClassAttribute{});
}

// An absent result reads as zeros, which isResultPending takes for no result: the wash buttons
// show then instead of keep and discard.
LeadClassAttribute pendingResult() {
    return g_User.washLeadResult.value_or(LeadClassAttribute{});
}

// Looked up afresh on each call, because an ascension changes the lead's type in the record and
// pointers from an earlier call would still name the old forms. Empty without a lead or a row for
// its type.
std::optional<LeadForms> currentForms() {
    const OwnedHero* lead = g_User.getInfo();
    return lead != nullptr ? leadForms(*lead) : std::nullopt;
}

// At the final form this asks for one quality above the current one: a final form of quality 5
// takes its caps from the row for 6. Before that it is the same row as thresholdRow's.
std::optional<DeityLeadRow> capRow(const LeadForms& forms) {
    return ch_getDeityLeadInfo(forms.capQuality(), playerLevel());
}

std::optional<DeityLeadRow> thresholdRow(const LeadForms& forms) {
    return ch_getDeityLeadInfo(forms.thresholdQuality(), playerLevel());
}

// Star i of the row shows while i <= quality + 2.
void showStars(engine::Node* parent, const std::string& prefix, int quality) {
    // Quality 2 shows stars 1 to 4 and hides 5 to 7; from quality 5 up all seven show. Each star
    // is set either way, so a redraw with another quality leaves none over.
    for (int i = 1; i <= kStars; ++i) {
        setWidgetVisible(parent, prefix + std::to_string(i), i <= quality + 2);
    }
}

// The icon centred in its holder, which is emptied first.
void placeIcon(engine::Node& holder, std::shared_ptr<clsIconManager> icon, double scale) {
    // initView runs again with every update; without this the icons would pile up in the holder.
    holder.removeAllChildren();
    icon->setScale(scale);
    icon->setPosition(holder.contentSize().width / 2, holder.contentSize().height / 2);
    holder.addChild(std::move(icon));
}

// Swings between 1.05 and 0.95 without end. Stopping it leaves the scale wherever it was, so
// initAttribute sets it back to 1.
void pulse(engine::Node& marker) {
    marker.runAction(engine::repeatForever(
        engine::sequence(engine::scaleTo(kPulseSeconds, 1.05), engine::scaleTo(kPulseSeconds, 0.95))));
}

// What one wash (times over) of the chosen kind would cost more than the player holds.
std::optional<TipId> washShortage(int quality, bool advanced, int times) {
    // The first cost the player can't meet decides the tip, in the order of the list. Without a
    // cost row the list is empty and nothing counts as short.
    for (const LootTriple& cost : ch_getWashCost(quality, advanced).value_or(LootList{})) {
        // Widened before multiplying, so that ten times a large count can't overflow 32 bits. A
        // count of 300 for ten washes needs 3000, and 2999 held falls short.
        const std::int64_t need = static_cast<std::int64_t>(cost.count) * times;
        if (cost.type == Enum_LootType::Gold && g_User.gold.value_or(0) < need) {
            return kTipGoldShort;
        }
        if (cost.type == Enum_LootType::Gem && g_User.gem.value_or(0) < need) {
            return kTipGemShortage;
        }
        if (cost.type == Enum_LootType::Item && g_User.getItemCount(cost.id) < need) {
            return kTipItemShort;
        }
    }
    return std::nullopt;
}

bool allCapped(const LeadClassAttribute& gains, const DeityLeadRow& caps) {
    for (const Stat& stat : kStats) {
        if (gains.*stat.value < caps.*stat.cap) {
            return false;
        }
    }
    return true;
}

} // namespace

clsLeadWash::clsLeadWash() : clsBasePage(kLayout) {
    setTag(kTagLeadWashPage);
    // Copied now, because g_User will already hold the new form when the ascension show needs the
    // old numbers.
    if (const OwnedHero* lead = g_User.getInfo()) {
        curHeroInfo_ = *lead;
    }
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    setWidgetColor(panel, {"pnl_huashen", "img_hero02"}, clsIcon::kGrey);
    initView();
    initAttribute();
    setButtonEvent();
    showImgInfo();
    if (panel != nullptr) {
        panel->setScale(g_windowsSize.height / kDesignResolution.height);
        panel->setAnchorPoint({0.5, 0.5});
        panel->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    }
    ShowContent = {ContentEntry(getwidget(panel, "pnl_yaoqiu")),
                   ContentEntry(getwidget(panel, "pnl_shuxing")),
                   ContentEntry{getwidget(panel, "pnl_huashen"), getwidget(panel, "pnl_max")},
                   ContentEntry(getwidget(panel, "pnl_xisui"))};
}

void clsLeadWash::show() {
    if (addToRunningScene(kZOrder)) {
        showWithType(PageShowType::Move);
    }
}

void clsLeadWash::hideAndDestroy() {
    // A second tap during the fade would otherwise start it again from the already shrunken scale
    // and put off the destroy.
    if (closing_) {
        return;
    }
    closing_ = true;
    ui_->setOpacity(0);
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    if (panel == nullptr) {
        destroy();
        return;
    }
    panel->stopAllActions();
    // Fade and shrink run together and destroy follows after 0.2 seconds: a panel at scale 1.2
    // ends at 0.9.
    panel->runAction(
        engine::sequence(engine::spawn(engine::fadeOut(kCloseSeconds),
                                       engine::scaleTo(kCloseSeconds, panel->scaleX() - kCloseShrink)),
                         engine::callFunc([this] { destroy(); })));
}

void clsLeadWash::update() {
    // The form pictures aren't redrawn here. After an ascension the record already names the new
    // form, while the show still has to start from the old pictures; it calls showImgInfo itself
    // once the card's first movement is complete.
    initView();
    initAttribute();
}

void clsLeadWash::showImgInfo() {
    const std::optional<LeadForms> forms = currentForms();
    if (!forms) {
        return;
    }
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    const HeroRow& current = *forms->current;
    const bool final = forms->isFinal();
    setWidgetVisible(panel, "pnl_huashen", !final);
    setWidgetVisible(panel, "pnl_max", final);
    setWidgetVisible(panel, "pnl_yaoqiu", !final);
    if (final) {
        engine::Node* max = getwidget(panel, "pnl_max");
        setWidgetTexture(max, "img_jieshu", gradeImage(current.quality));
        setWidgetTexture(max, "img_hero", current.imageBody);
        showStars(max, "img_star0", current.quality);
        return;
    }
    const HeroRow& next = *forms->next;
    engine::Node* forming = getwidget(panel, "pnl_huashen");
    setWidgetTexture(forming, "img_jie01", gradeImage(current.quality));
    setWidgetTexture(forming, "img_jie02", gradeImage(next.quality));
    setWidgetTexture(forming, "img_hero01", current.imageBody);
    setWidgetTexture(forming, "img_hero02", next.imageBody);
    showStars(forming, "img_star01_0", current.quality);
    showStars(forming, "img_star02_0", next.quality);
    if (engine::Node* holder = getwidget(forming, "pnl_item")) {
        if (const std::optional<LootTriple> cost = ch_getUpdateLeadCost(next.quality)) {
            std::shared_ptr<clsIconManager> icon =
                getItemIcon(kIconTypeMsgTouchItem, cost->type, cost->id, cost->count);
            icon->setCircleCustom();
            placeIcon(*holder, std::move(icon), kAscendIconScale);
        }
    }
    engine::Node* requirement = getwidget(panel, "pnl_yaoqiu");
    setWidgetTexture(requirement, "img_jieshu", gradeImage(next.quality));
    const std::optional<DeityLeadRow> thresholds = thresholdRow(*forms);
    for (const Stat& stat : kStats) {
        setNumberValue(requirement, std::string("lba_") + stat.word,
                       ":" + text(thresholds ? (*thresholds).*stat.threshold : 0));
    }
}

void clsLeadWash::initView() {
    const std::optional<LeadForms> forms = currentForms();
    if (!forms) {
        return;
    }
    engine::Node* washing = getwidget(ui_.get(), {kPanel, "pnl_xisui"});
    for (const auto& [prefix, advanced] : {std::pair{"pnl_putong0", false}, std::pair{"pnl_gaoji0", true}}) {
        const LootList costs = ch_getWashCost(forms->current->quality, advanced).value_or(LootList{});
        for (std::size_t k = 1; k <= costs.size(); ++k) {
            // Holders count from 1 and costs from 0: costs[0] goes into `pnl_putong01`. A cost
            // with no holder in the layout isn't drawn, though washShortage still checks it.
            engine::Node* holder = getwidget(washing, prefix + std::to_string(k));
            if (holder == nullptr) {
                continue;
            }
            auto icon = std::make_shared<clsIconManager>();
            icon->initIconEvole(0, costs[k - 1]);
            if (costs[k - 1].type == Enum_LootType::Item) {
                icon->setCircleCustom();
            }
            placeIcon(*holder, std::move(icon), kCostIconScale);
        }
    }
}

void clsLeadWash::initAttribute() {
    const std::optional<LeadForms> forms = currentForms();
    const std::optional<DeityLeadRow> caps = forms ? capRow(*forms) : std::nullopt;
    if (!caps) {
        return;
    }
    engine::Node* attributes = getwidget(ui_.get(), {kPanel, "pnl_shuxing"});
    const LeadClassAttribute gains = accumulated();
    const LeadClassAttribute pending = pendingResult();
    // What keeping the result would really add: with gains of 480, a cap of 500 and a rolled 35
    // the label reads +20. save weighs the same figure, so label and confirmation agree.
    const LeadClassAttribute effective = effectiveChange(gains, pending, *caps);
    for (const Stat& stat : kStats) {
        const std::string word = stat.word;
        setLabelText(attributes, "lbt_" + word + "_leiji", "+" + text(gains.*stat.value), false);
        setLabelText(attributes, "lbt_" + word + "_max", "(最大+" + text((*caps).*stat.cap) + ")", false);
        if (auto* marker = getwidget<engine::Node>(attributes, "img_" + word + "_dabiao")) {
            // The cap row serves for the threshold too, since before the final form both are read
            // at the next form's quality. At the final form the marker stays off.
            const bool reached = !forms->isFinal() && gains.*stat.value >= (*caps).*stat.threshold;
            // The marker's visibility tells whether it is already pulsing, so it has to be read
            // before setVisible below. Starting a pulse on every redraw would stack endless
            // actions on one marker.
            if (reached && !marker->isVisible()) {
                pulse(*marker);
            } else if (!reached) {
                marker->stopAllActions();
                marker->setScale(1);
            }
            marker->setVisible(reached);
        }
        const double change = effective.*stat.value;
        const std::string label = "lbt_" + word + "_zengjia";
        setLabelText(attributes, label, change < 0 ? text(change) : "+" + text(change), false);
        setWidgetColor(attributes, label, change > 0 ? kGain : change < 0 ? kLoss : kNoChange);
    }
    // Asked of the raw result, not the capped one: with every stat full `effective` can be zero
    // while a result still waits, and hiding keep and discard would leave no way to settle it.
    const bool resultPending = isResultPending(pending);
    engine::Node* washing = getwidget(ui_.get(), {kPanel, "pnl_xisui"});
    setWidgetVisible(washing, "btn_quxiao", resultPending);
    setWidgetVisible(washing, "btn_baocun", resultPending);
    setWidgetVisible(washing, "btn_yici", !resultPending);
    setWidgetVisible(washing, "btn_shici", !resultPending);
}

void clsLeadWash::setButtonEvent() {
    addTouchEndEvent(*ui_, [this](ui::Widget&) { hideAndDestroy(); });
    engine::Node* washing = getwidget(ui_.get(), {kPanel, "pnl_xisui"});
    auto* normal = getwidget<ui::CheckBox>(washing, "chb_putong_xuanze");
    auto* advanced = getwidget<ui::CheckBox>(washing, "chb_gaoji_xuanze");
    // The boxes act as a radio pair that starts at normal. Each touch writes both states, so the
    // two can't stay chosen together.
    if (normal != nullptr && advanced != nullptr) {
        normal->setSelected(true);
        advanced->setSelected(false);
        for (const auto& pair : {std::pair{normal, advanced}, std::pair{advanced, normal}}) {
            addTouchEndEvent(*pair.first, [touched = pair.first, other = pair.second](ui::Widget&) {
                touched->setSelected(true);
                other->setSelected(false);
            });
        }
    }
    addButtonStyleAndEvent(washing, "btn_yici", [this](ui::Widget&) { wash(1); });
    addButtonStyleAndEvent(washing, "btn_shici", [this](ui::Widget&) { wash(kTenTimes); });
    addButtonStyleAndEvent(washing, "btn_baocun", [this](ui::Widget&) { save(true); });
    addButtonStyleAndEvent(washing, "btn_quxiao", [this](ui::Widget&) { save(false); });
    addButtonStyleAndEvent(ui_.get(), {kPanel, "pnl_huashen", "btn_shengjie"},
                           [this](ui::Widget&) { ascend(); });
}

void clsLeadWash::wash(int times) {
    const std::optional<LeadForms> forms = currentForms();
    const std::optional<DeityLeadRow> caps = forms ? capRow(*forms) : std::nullopt;
    if (!caps) {
        showTips(kTipLeadRowMissing);
        return;
    }
    const auto* advancedBox = getwidget<ui::CheckBox>(ui_.get(), {kPanel, "pnl_xisui", "chb_gaoji_xuanze"});
    const bool advanced = advancedBox != nullptr && advancedBox->isSelected();
    // Full stats come before the cost, so a player short of both is told about the caps first.
    if (checkSendMsgCondition(allCapped(accumulated(), *caps))) {
        showTips(kTipAllCapped);
        return;
    }
    const std::optional<TipId> shortage = washShortage(forms->current->quality, advanced, times);
    if (checkSendMsgCondition(shortage.has_value())) {
        showTips(*shortage);
        return;
    }
    washLeadRequest request;
    // The server gets a flag and no count, so only 1 and 10 can be expressed; any other number
    // would go out as a single wash.
    request.set_isten(times == kTenTimes);
    request.set_isadvancedwash(advanced);
    sendMsg("washLeadRequest", request, kWashAnswer);
}

void clsLeadWash::ascend() {
    const std::optional<LeadForms> forms = currentForms();
    // A final form gets past this lookup when its own row exists and is turned away by the check
    // after it.
    const std::optional<DeityLeadRow> thresholds = forms ? thresholdRow(*forms) : std::nullopt;
    if (!thresholds) {
        showTips(kTipLeadRowMissing);
        return;
    }
    if (checkSendMsgCondition(forms->isFinal())) {
        showTips(kTipLeadRowMissing);
        return;
    }
    const std::optional<LootTriple> cost = ch_getUpdateLeadCost(forms->next->quality);
    if (checkSendMsgCondition(cost && g_User.getItemCount(kWashStone) < cost->count)) {
        showTips(kTipItemShort);
        return;
    }
    const LeadClassAttribute gains = accumulated();
    bool below = false;
    for (const Stat& stat : kStats) {
        below = below || gains.*stat.value < (*thresholds).*stat.threshold;
    }
    if (checkSendMsgCondition(below)) {
        showTips(kTipBelowThreshold);
        return;
    }
    sendMsg("updateWashLeadRequest", updateWashLeadRequest{}, kAscendAnswer);
}

void clsLeadWash::save(bool keep) {
    const std::optional<LeadForms> forms = currentForms();
    const std::optional<DeityLeadRow> caps = forms ? capRow(*forms) : std::nullopt;
    // Without a cap row the change counts as zero, which asks for no confirmation, so the choice
    // is still sent.
    const LeadClassAttribute effective =
        caps ? effectiveChange(accumulated(), pendingResult(), *caps) : LeadClassAttribute{};
    // Captures `keep` alone and no page pointer, so the tip can call it even after the page has
    // closed.
    const auto send = [keep] {
        saveWashLeadRequest request;
        request.set_issave(keep);
        sendMsg("saveWashLeadRequest", request, clsLeadWash::kSaveAnswer);
    };
    if (const std::optional<TipId> confirmation = saveConfirmation(keep, effective)) {
        showTips(*confirmation, send, [] {});
        return;
    }
    send();
}

bool openLeadWash() {
    if (!checkFunctionOpenned(Enum_Function::washLead)) {
        return false;
    }
    // The temporary pointer ends with this statement; from then on the page lives through the
    // scene that show adds it to. True means the gate was open, not that a scene was running.
    std::make_shared<clsLeadWash>()->show();
    return true;
}
