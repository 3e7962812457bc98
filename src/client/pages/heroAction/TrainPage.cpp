/*
 * Shows one partner with its level, stats, exp bar and pills, and asks the server to train it with
 * one pill slot or with all of them automatically. The tab keeps the partner's id and not the
 * record, so each later step looks the record up again and copes with its absence. A request holds
 * input back until the answer's animation has finished or the wait runs out. The level last drawn
 * is kept beside the id, and the animation starts from it when the answer arrives.
 */
#include "client/pages/heroAction/TrainPage.h"

#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/object/effect/Effect.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/user/ClientUser.h"
#include "client/user/PartnerAttributes.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/Icon.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"
#include "common/logic/group/ExpTables.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadingBar.h"

#include <algorithm>
#include <ranges>
#include <string>

#include <heroinfo.pb.h>

namespace {

constexpr const char* kBarImage = "res/UI/xiulian/img_ldb.png";
constexpr const char* kLightImage = "res/UI/main/img_ldb_light.png";
constexpr int kLightEffect = 20005;

// Slots count from 0 in the code and from 1 in the layout: slot 0 with the prefix "pnl_cailiao0"
// gives "pnl_cailiao01".
std::string slotPath(const char* prefix, int slot) {
    return prefix + std::to_string(slot + 1);
}

// The pill rows by value, the cheapest first.
std::vector<const ItemRow*> pillRows() {
    std::vector<const ItemRow*> pills;
    for (const ItemRow& row : g_itemDataConfig) {
        if (row.category == static_cast<int>(Enum_ItemCategory::Normal) &&
            row.subCategory == static_cast<int>(Enum_ItemSubCategory::JingyanDan)) {
            pills.push_back(&row);
        }
    }
    // The stable sort keeps pills of equal value in table order, so a slot shows the same pill on
    // every redraw.
    std::ranges::stable_sort(pills, {}, &ItemRow::value);
    return pills;
}

std::vector<const OwnedHero*> teamMembers() {
    std::vector<const OwnedHero*> members;
    if (g_User.team) {
        for (const auto& [position, member] : *g_User.team) {
            // Positions without a member are skipped, so callers may dereference every pointer in
            // the result.
            if (member != nullptr) {
                members.push_back(member);
            }
        }
    }
    return members;
}

void playOn(engine::Node& parent, int effectId, engine::Vec2 at, int zOrder) {
    auto effect = std::make_shared<clsEffect>();
    effect->initWithType(effectId);
    effect->setPosition(at);
    parent.addChild(effect, zOrder);
    effect->play();
}

engine::Vec2 centreOf(const engine::Node& node) {
    return {node.contentSize().width / 2, node.contentSize().height / 2};
}

} // namespace

clsTrainPage::clsTrainPage(const OwnedHero* partner) : clsHeroActionTab(kLayout) {
    setTag(kTagTrainPage);
    const std::vector<const OwnedHero*> members = teamMembers();
    const auto lead =
        std::ranges::find_if(members, [](const OwnedHero* member) { return isLeadHero(member->type); });
    if (lead != members.end()) {
        // The lead is remembered only so that the picker can leave it out; it cannot be trained
        // here.
        leadInfo_ = (*lead)->id;
    }
    // The bar must exist before initView, which sets its fill and places the light on it.
    buildExpBar();
    bindButtons();
    initView(partner);
    for (const OwnedHero* member : members) {
        // The arrows walk through this list, so the lead is kept out of it.
        if (!isLeadHero(member->type)) {
            teamInfo_.push_back(member->id);
        }
    }
    if (ui::Widget* hint = widget("img_wenzi_xuanze")) {
        hint->runAction(engine::sequence(engine::delayTime(0.8), engine::fadeOut(1), engine::hide()));
    }
    for (const auto& [name, shift] : {std::pair{"btn_right", 7.0}, std::pair{"btn_left", -7.0}}) {
        if (ui::Widget* arrow = widget(name)) {
            // The two moves cancel each other, 7 out and 7 back, so the arrow does not drift
            // however long it repeats.
            arrow->runAction(engine::repeatForever(
                engine::sequence(engine::moveBy(0.8, {shift, 0}), engine::moveBy(0.8, {-shift, 0}))));
        }
    }
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    const auto group = [panel](std::initializer_list<const char*> names) {
        ContentEntry entry;
        for (const char* name : names) {
            entry.add(getwidget(panel, name));
        }
        return entry;
    };
    ContentEntry top = group({"img_topCutLine"});
    // The title hangs on the root of the layout and not on the panel, so the group helper, which
    // searches the panel, cannot fetch it.
    top.add(getwidget(ui_.get(), "img_biaoti"));
    ShowContent = {
        group({"img_huoban", "img_huobanBG", "lbf_name", "img_nameBG", "img_wenzi_xuanze", "btn_left",
               "btn_right"}),
        group({"pnl_shuxing"}),
        top,
        group({"img_cailiaoBG", "btn_xiulian1", "btn_xiulian2", "btn_xiulian3", "btn_xiulian4", "btn_zidong",
               "img_wenzi_cailiao", "img_wenziBG", "pnl_cailiao01", "pnl_cailiao02", "pnl_cailiao03",
               "pnl_cailiao04", "img_btnBG"}),
    };
}

ui::Widget* clsTrainPage::widget(const WidgetPath& path) const {
    return getwidget<ui::Widget>(getwidget(ui_.get(), kPanel), path);
}

const OwnedHero* clsTrainPage::heroInfo() const {
    return g_User.heroById(heroID_);
}

void clsTrainPage::buildExpBar() {
    ui::Widget* holder = widget(WidgetPath{"pnl_shuxing", "pnl_jingyan"});
    // Without the holder both the bar and its light stay null. They are created together, so a
    // check of the bar covers the light as well.
    if (holder == nullptr) {
        return;
    }
    expBar_ = ui::LoadingBar::create(ui::TextureRef::file(kBarImage), 0);
    // Anchored at its left edge and placed at x 0, the bar starts where the light's x is measured
    // from, so a share of the width is directly the light's position.
    expBar_->setAnchorPoint({0, 0.5});
    expBar_->setScaleX(kBarScaleX);
    expBar_->setPosition(0, holder->contentSize().height / 2);
    holder->addChild(expBar_, 1);
    expBarLight_ = ui::ImageView::create(ui::TextureRef::file(kLightImage));
    expBarLight_->setAnchorPoint({0.7, 0.25});
    expBarLight_->setScale(1.2);
    expBarLight_->setPosition(0, holder->contentSize().height / 2);
    holder->addChild(expBarLight_, 2);
    auto glint = std::make_shared<clsEffect>();
    glint->initWithType(kLightEffect);
    glint->setPosition(expBarLight_->contentSize().width * 2 / 3, expBarLight_->contentSize().height / 2);
    expBarLight_->addChild(glint);
}

void clsTrainPage::bindButtons() {
    if (ui::Widget* background = widget("img_huobanBG")) {
        addTouchEndEvent(*background, [this](ui::Widget&) { openPicker(); });
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        // A widget that is missing from the layout or is not a button fails the cast and is left
        // without an action.
        if (auto* button = dynamic_cast<ui::Button*>(widget(slotPath("btn_xiulian", slot).c_str()))) {
            addButtonEvent(*button, [this, slot](ui::Widget&) { trainWithSlot(slot); });
        }
    }
    if (auto* automatic = dynamic_cast<ui::Button*>(widget("btn_zidong"))) {
        addButtonEvent(
            *automatic, [this](ui::Widget&) { trainAutomatically(); }, "eft_train");
    }
    if (auto* left = dynamic_cast<ui::Button*>(widget("btn_left"))) {
        addButtonEvent(*left, [this](ui::Widget&) { walk(-1); });
    }
    if (auto* right = dynamic_cast<ui::Button*>(widget("btn_right"))) {
        addButtonEvent(*right, [this](ui::Widget&) { walk(1); });
    }
}

// Draws a partner at once, without animation, and makes it the one that later requests train. Null
// or a type without a row clears the selection, hides the partner's widgets and leaves the pills
// on show.
void clsTrainPage::initView(const OwnedHero* partner) {
    const HeroRow* row = partner != nullptr ? g_heroConfig.find(partner->type) : nullptr;
    if (row == nullptr) {
        heroID_.reset();
        setAllVisible(false);
        setMaterial(nullptr);
        return;
    }
    setAllVisible(true);
    heroID_ = partner->id;
    // The next answer animates from this level, so it has to match what is drawn now.
    currentLevel_ = partner->level;
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    const FightingValue attributes = heroAttributeAddition(*row, *partner);
    setNumberValue(panel, WidgetPath{"pnl_shuxing", "lba_dengji"}, partner->level);
    setNumberValue(panel, WidgetPath{"pnl_shuxing", "lba_shengming"}, attributes.get(FvField::hp));
    setNumberValue(panel, WidgetPath{"pnl_shuxing", "lba_gongji"}, attributes.get(FvField::atk));
    setNumberValue(panel, WidgetPath{"pnl_shuxing", "lba_fangyu"}, attributes.get(FvField::def));
    setWidgetTexture(panel, "img_huoban", row->imageBody);
    setLabelText(panel, "lbf_name", row->name);

    const std::optional<double> need = heroLevelExp(row->quality, partner->level);
    // With a need of 600 and 150 exp, 450 are still needed and the bar stands at 25 percent.
    // Without a need for the level the number is 0 and hidden, and the bar is full.
    const double stillNeeded = need ? *need - static_cast<double>(partner->exp) : 0;
    setNumberValue(panel, WidgetPath{"pnl_shuxing", "lba_needExp"}, std::max(stillNeeded, 0.0));
    setWidgetVisible(panel, WidgetPath{"pnl_shuxing", "lba_needExp"}, stillNeeded > 0);
    const double fill = need && *need > 0 ? static_cast<double>(partner->exp) / *need * 100 : 100;
    if (expBar_) {
        expBar_->setPercent(fill);
        const double width = expBar_->contentSize().width * kBarScaleX;
        const double x = width * std::min(fill, 100.0) / 100;
        expBarLight_->setPosition(x, expBarLight_->position().y);
        if (x < width / 10) {
            expBarLight_->setVisible(false);
        }
    }
    percent_ = fill;
    setMaterial(partner);
}

// Rebuilds the pill slots and the counts that go with them. It runs again after each answer,
// because the counts in held_ are a snapshot and a slot press is judged by them. The partner's id
// is stored beside them as the one a slot press trains.
void clsTrainPage::setMaterial(const OwnedHero* partner) {
    items_ = pillRows();
    materialFor_ = partner != nullptr ? std::optional{partner->id} : std::nullopt;
    for (int slot = 0; slot < kSlots; ++slot) {
        ui::Widget* holder = widget(slotPath("pnl_cailiao0", slot).c_str());
        // Reset before the early exits, so a slot without a holder or a pill row counts as empty
        // and a press on it is not judged by an old number.
        held_[slot] = 0;
        if (holder == nullptr) {
            continue;
        }
        holder->removeAllChildren();
        if (static_cast<std::size_t>(slot) >= items_.size()) {
            continue;
        }
        held_[slot] = clsIcon::getItemCount(items_[slot]->id);
        auto icon = clsIconManager::create(kIconTypeMsgTouchItem, iconRow(items_[slot]), held_[slot]);
        icon->setPosition(centreOf(*holder));
        holder->addChild(icon);
    }
}

// Requests name a stack by its own id and not by the item type, so the first stack of the type is
// taken; there is no value when the player has none.
std::optional<InstanceId> clsTrainPage::getItemID(int itemType) {
    for (const OwnedItem* stack : g_User.itemsArray) {
        if (stack->type == itemType) {
            return stack->id;
        }
    }
    return std::nullopt;
}

// Checks the pills first and then the level, and shows the tip for the first one that fails. A
// partner that is no longer found passes the level check, so callers see to that case themselves.
bool clsTrainPage::mayTrain(int held) const {
    if (checkSendMsgCondition(held <= 0)) {
        showTips(kTipNoPills);
        return false;
    }
    const OwnedHero* hero = heroInfo();
    // A partner may not reach beyond the player: at player level 30 a partner of level 30 meets
    // the refusing condition and one of level 29 does not. An unknown player level counts as 0.
    if (hero != nullptr && checkSendMsgCondition(hero->level >= g_User.getLevel().value_or(0))) {
        showTips(kTipLevelCap);
        return false;
    }
    return true;
}

void clsTrainPage::trainWithSlot(int slot) {
    if (!isTouchTrain_) {
        return;
    }
    if (!materialFor_) {
        showTips(kTipNoPartner);
        return;
    }
    // The range check protects the access to items_ below, as there may be fewer pill rows than
    // slots.
    if (!mayTrain(held_[slot]) || static_cast<std::size_t>(slot) >= items_.size()) {
        return;
    }
    // Without a stack the request would go without an item, which the server takes for
    // automatic training: an empty slot sends nothing.
    const std::optional<InstanceId> stack = getItemID(items_[slot]->id);
    if (!stack) {
        showTips(kTipNoPills);
        return;
    }
    // Remembers which slot was used until the answer comes, when playEffect draws the burst on it.
    playEffectIndex_[slot] = true;
    send(*materialFor_, stack);
}

void clsTrainPage::trainAutomatically() {
    if (!isTouchTrain_) {
        return;
    }
    const OwnedHero* hero = heroInfo();
    if (hero == nullptr) {
        showTips(kTipNoPartner);
        return;
    }
    // The counts are summed anew from the player's items and not taken from held_; a single pill
    // in any slot is enough to go on.
    int total = 0;
    for (std::size_t slot = 0; slot < items_.size() && slot < kSlots; ++slot) {
        total += clsIcon::getItemCount(items_[slot]->id);
    }
    if (!mayTrain(total)) {
        return;
    }
    // The server picks the pills, so every slot that holds some is marked for the burst.
    for (std::size_t slot = 0; slot < items_.size() && slot < kSlots; ++slot) {
        if (clsIcon::getItemCount(items_[slot]->id) != 0) {
            playEffectIndex_[slot] = true;
        }
    }
    // No stack becomes item id 0 in the request, which stands for automatic training.
    send(hero->id, std::nullopt);
}

// Holds input back first, so a second press cannot send again while the answer is due. Input
// returns through release, either at the end of the animation or when the wait below runs out.
void clsTrainPage::send(InstanceId partner, std::optional<InstanceId> itemID) {
    setTouchTrain(false);
    setImgBgTouch(false);
    practiceHero request;
    request.set_heroid(partner);
    request.set_itemid(itemID.value_or(0));
    sendMsg("practiceHero", request, "practiceHeroResponse");
    awaiting_ = true;
    // The number ties the wait to its own request. If request 1 is answered and request 2 is out
    // when the first wait ends, 1 differs from 2 and the newer request stays locked.
    const int mine = ++sent_;
    runAction(engine::sequence(engine::delayTime(kAnswerWaitSeconds), engine::callFunc([this, mine] {
                                   // Once the answer is in, awaiting_ is false and the animation
                                   // decides when input returns, so the wait must not cut it
                                   // short.
                                   if (mine == sent_ && awaiting_) {
                                       release();
                                   }
                               })));
}

// Both touch switches are turned together here, the tab's own flag and the portrait background
// that opens the picker. The two must agree, or the picker could be reached in the middle of a
// request.
void clsTrainPage::release() {
    awaiting_ = false;
    setTouchTrain(true);
    setImgBgTouch(true);
}

void clsTrainPage::setImgBgTouch(bool flag) {
    if (ui::Widget* background = widget("img_huobanBG")) {
        background->setTouchEnabled(flag);
    }
}

// Covers what belongs to the partner shown; the pill slots are not among these and stay visible
// without one.
void clsTrainPage::setAllVisible(bool flag) {
    for (const WidgetPath& name :
         {WidgetPath{"pnl_shuxing", "lba_dengji"}, WidgetPath{"pnl_shuxing", "lba_shengming"},
          WidgetPath{"pnl_shuxing", "lba_gongji"}, WidgetPath{"pnl_shuxing", "lba_fangyu"},
          WidgetPath("lbf_name"), WidgetPath{"pnl_shuxing", "lba_needExp"},
          WidgetPath{"pnl_shuxing", "pnl_jingyan"}, WidgetPath("img_huoban")}) {
        setWidgetVisible(getwidget(ui_.get(), kPanel), name, flag);
    }
}

void clsTrainPage::openPicker() {
    if (!isTouchTrain_) {
        return;
    }
    auto picker = std::make_shared<clsBagOperationPage>(kBagOperationTypeEvolve);
    // The partner on show is listed first, while the lead is left out.
    if (heroID_) {
        picker->setTopItemID(*heroID_);
    }
    if (const OwnedHero* lead = g_User.heroById(leadInfo_)) {
        picker->setIgnoreData(std::vector<OwnedHero>{*lead});
    }
    picker->addEventListenerBagOperationPage(
        BagHeroPickListener([self = handle(), this](HeroBagEvent, const OwnedHero& picked) {
            // The picker may answer after this tab is gone, so the handle is checked before
            // anything of the tab is touched.
            if (!self.expired()) {
                onPicked(picked);
            }
        }));
    picker->show();
}

void clsTrainPage::onPicked(const OwnedHero& picked) {
    // The lead is refused here as well, since the picker can leave it out only when its record was
    // found.
    if (isLeadHero(picked.type)) {
        showTips(kTipLeadNotTrained);
        return;
    }
    // The picked record is used for its id alone; the tab draws the player's current record and
    // does nothing if that has gone.
    const OwnedHero* partner = g_User.heroById(picked.id);
    if (partner == nullptr) {
        return;
    }
    initView(partner);
    const auto found = std::ranges::find(teamInfo_, partner->id);
    // Brings a picked team member to the front of the walk by a swap: picking C from A, B, C gives
    // C, B, A. A partner outside the team leaves the order as it is.
    if (found != teamInfo_.end() && found != teamInfo_.begin()) {
        std::iter_swap(found, teamInfo_.begin());
    }
    shareWithShell(*partner);
}

void clsTrainPage::walk(int step) {
    if (!isTouchTrain_ || !heroID_ || teamInfo_.empty()) {
        return;
    }
    const auto found = std::ranges::find(teamInfo_, *heroID_);
    // Positions count from 1 here, and 0 stands for a partner outside the team list.
    const int shown = found == teamInfo_.end() ? 0 : static_cast<int>(found - teamInfo_.begin()) + 1;
    const int count = static_cast<int>(teamInfo_.size());
    // The walk stops at both ends and does not wrap: with three members, a step right from 3 stays
    // at 3 and a step left from 1 stays at 1. From outside the list either arrow leads to the
    // first member.
    const int next = step < 0 ? std::max(shown - 1, 1) : (shown == 0 ? 1 : std::min(shown + 1, count));
    if (const OwnedHero* partner = g_User.heroById(teamInfo_[next - 1])) {
        initView(partner);
    }
}

// Kind 1 bursts on the marked pill slots, kind 2 on the portrait for an answer, and kind 3 at the
// portrait's foot for a passed level. The portrait kinds need input to be held back, because
// finishFill clears the portrait when it gives input back and a later burst would miss that.
void clsTrainPage::playEffect(int kind) {
    ui::Widget* portrait = widget("img_huoban");
    if (kind == 1) {
        for (int slot = 0; slot < kSlots; ++slot) {
            ui::Widget* holder = widget(slotPath("pnl_cailiao0", slot).c_str());
            if (playEffectIndex_[slot] && holder != nullptr) {
                playOn(*holder, 90009, centreOf(*holder), 5);
            }
            // The mark is used up by the burst, so the next answer does not repeat it; it survives
            // only where there was no holder to draw on.
            playEffectIndex_[slot] = playEffectIndex_[slot] && holder == nullptr;
        }
    } else if (portrait != nullptr && !isTouchTrain_) {
        const engine::Size size = portrait->contentSize();
        if (kind == 2) {
            playOn(*portrait, 90000, {size.width / 2, size.height / 2.5}, 2);
        } else if (kind == 3) {
            playOn(*portrait, 90001, {size.width / 2, 0}, 3);
        }
    }
}

void clsTrainPage::onCleanup() {
    engine::textureCache().removeUnusedTextures();
    clsHeroActionTab::onCleanup();
}
