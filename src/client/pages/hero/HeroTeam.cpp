/*
 * Draws a team of partners from a TeamView and turns taps into a new choice, another page or an
 * info card. A choice runs through choose, update and drawView, which first brings team_ and the
 * pager in line with the data and then redraws portraits and details. The shared state is team_
 * and curChoose_: portrait i, pager page i - 1 and team_[i - 1] stand for the same partner.
 * Construction order matters: the ownership flag and pager_ must be set before the touches are
 * bound.
 */
#include "client/pages/hero/HeroTeam.h"

#include "CH/ch_common/LineupSlots.h"
#include "client/pages/hero/HeroPage.h"
#include "client/pages/hero/HeroTeamGear.h"
#include "client/pages/heroAction/HeroActionPage.h"
#include "client/pages/wash/LeadWash.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/user/PartnerAttributes.h"
#include "client/user/PlayerName.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/Text.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/HeroAttribute.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/icon/IconCards.h"
#include "common/logic/base/HeroMatch.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/PageView.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RichText.h"

#include <cmath>
#include <string>

namespace {

const std::string kDetails = "pnl_huobanxinxi";
const std::string kPortraitPanel = "pnl_weizhi";
const std::string kBodyPage = "pnl_quanshen";
const std::string kBodyImage = "img_quanshen";
const std::string kEmptyPortrait = "res/UI/zhenrong/img_huobandikuang.png";
constexpr engine::Color3 kChosenTint{255, 255, 255};
constexpr engine::Color3 kOtherTint{88, 88, 88};
constexpr engine::Color3 kFateActive{251, 199, 39};
constexpr engine::Color3 kFateInactive{128, 128, 128};
constexpr double kBodyScale = 1.2;
constexpr double kPulseScale = 0.8;
constexpr double kPulseSeconds = 0.6;
constexpr double kGradeGap = 5;
// The fates popup: rows of a name and a description box (a share of the panel's width).
constexpr double kFateFontSize = 20;
constexpr double kFateNameX = 10;
// Both shares are divisors of the panel's width. At a width of 370 the description starts at x =
// 100 and is about 264 wide, so it ends at 364, just inside the right edge.
constexpr double kFateBoxShare = 1.4;
constexpr double kFateTextShare = 3.7;
constexpr double kFateBoxHeight = 72;
constexpr double kFateFrameExtra = 70;
constexpr double kFateTitleGap = 20;
constexpr int kOwnCardZOrder = 10;
// Above another player's team view, which stands over the running scene.
constexpr int kOtherCardZOrder = 15;

// Portrait and lock widgets are numbered from 1, so callers pass the position, which is the index
// in team_ plus one.
std::string portraitName(int index) {
    return "img_touxiang" + std::to_string(index);
}
std::string lockName(int index) {
    return "img_suo" + std::to_string(index);
}

// A quality outside the three cases falls to the default frame, so a new value in the hero table
// still gets an image but needs its own case to look different.
std::string qualityFrame(int quality) {
    switch (quality) {
    case VAR_QUALITY_LV:
        return "res/UI/zhenrong/img_lvkuang.png";
    case VAR_QUALITY_LAN:
        return "res/UI/zhenrong/img_lankuang.png";
    case VAR_QUALITY_ZHUAN:
        return "res/UI/zhenrong/img_shenkuang.png";
    default:
        return "res/UI/zhenrong/img_zikuang.png";
    }
}

// Gear, formation, collection and lead class come from the view and not from the player record, so
// the same sum serves the own team and another player's.
FightingValue attributesOf(const HeroRow& row, const OwnedHero& hero, const TeamView& view) {
    return heroAttributeAddition(row, hero.level, hero.id, view.collection, wornEquipment(view.equipedList),
                                 wornTreasures(view.treasuredList), view.heroMatrix, view.leadClassAttribute);
}

} // namespace

// The flags are cleared before bindTouches and listEntryGroups because both read isOwnVisible_.
// Nothing is drawn here: during construction a virtual viewData call would still reach this
// class's version and show the own team, so the first update is left until the object is complete.
clsHeroTeam::clsHeroTeam(Other) : clsBasePage(kLayout, false) {
    setTag(kTagHeroTeamPage);
    createFatesPopup();
    isOwnVisible_ = false;
    isHuashen_ = false;
    bindTouches();
    listEntryGroups();
}

clsHeroTeam::clsHeroTeam() : clsBasePage(kLayout) {
    setTag(kTagHeroTeamPage);
    setWidgetVisible(ui_.get(), "btn_queding", false);
    createFatesPopup();
    bindTouches();
    if (engine::Node* badge = getwidget(ui_.get(), WidgetPath{kDetails, "pnl_shuxing", "img_kejinjie"})) {
        badge->setVisible(false);
        if (auto* tappable = dynamic_cast<ui::Widget*>(badge)) {
            addTouchEndEvent(*tappable, [this](ui::Widget&) {
                // The partner is looked up at the tap, not at binding, so the page opens for
                // whoever is chosen at that moment.
                if (const OwnedHero* hero = chosen()) {
                    std::make_shared<clsHeroActionPage>(kHeroActionEvolve, hero)->show();
                }
            });
        }
        // The pulse is started once, shrinking to 0.8 and back to 1 in 1.2 seconds per round.
        // Later draws just show or hide the badge.
        badge->runAction(engine::repeatForever(engine::sequence(engine::scaleTo(kPulseSeconds, kPulseScale),
                                                                engine::scaleTo(kPulseSeconds, 1))));
    }
    // Forced, because curChoose_ already starts at 1 and an ordinary choose(1) would return
    // without drawing.
    choose(1, true);
    listEntryGroups();
}

// Sorts the widgets into four groups for ShowContent by where they sit on the screen. It reads
// isOwnVisible_, so a view of another player leaves out the two own buttons and puts btn_queding
// at the bottom instead.
void clsHeroTeam::listEntryGroups() {
    engine::Node* details = getwidget(ui_.get(), kDetails);
    engine::Node* portraits = getwidget(ui_.get(), kPortraitPanel);
    ContentEntry left, right;
    for (int i = 1; i <= kPortraits; ++i) {
        ContentEntry& side = i <= 3 ? left : right;
        side.add(getwidget(portraits, lockName(i))).add(getwidget(portraits, portraitName(i)));
    }
    for (const char* name : {"pnl_jiban", "pnl_fabao", "pnl_zuoqi", "pgv_quanshenxingxiang", "img_shen"}) {
        left.add(getwidget(details, name));
    }
    left.add(getwidget(ui_.get(), "img_zhanli"));
    if (isOwnVisible_) {
        right.add(getwidget(ui_.get(), "btn_huashen")).add(getwidget(ui_.get(), "btn_oneKey"));
    }
    for (const char* name : {"pnl_wuqi", "pnl_toukui", "pnl_yifu", "pnl_xianglian"}) {
        right.add(getwidget(details, name));
    }
    const ContentEntry top{getwidget(ui_.get(), "img_biaoti"), getwidget(ui_.get(), "img_wenzi_zhenrong")};
    ContentEntry bottom(getwidget(details, "pnl_shuxing"));
    if (!isOwnVisible_) {
        bottom.add(getwidget(ui_.get(), "btn_queding"));
    }
    ShowContent = {left, right, top, bottom};
}

// Besides the popup this finds pager_, which bindTouches and the first draw depend on. The lookup
// comes first so that the pager works even when the popup's layout cannot be created and
// fatesPopup_ stays empty.
void clsHeroTeam::createFatesPopup() {
    pager_ = getwidget<ui::PageView>(ui_.get(), WidgetPath{kDetails, "pgv_quanshenxingxiang"});
    fatesPopup_ = createwidget(kFatesLayout);
    if (!fatesPopup_) {
        return;
    }
    const engine::Size window = engine::director().winSize();
    fatesPopup_->setAnchorPoint({0.5, 0.5});
    fatesPopup_->setPosition({window.width / 2, window.height / 2});
    fatesPopup_->setVisible(false);
    // The popup takes touches itself and hides on whichever phase arrives first. Its listener
    // holds a plain pointer, so the widget is not kept alive by its own listener.
    fatesPopup_->setTouchEnabled(true);
    fatesPopup_->addTouchEventListener(
        [popup = fatesPopup_.get()](ui::Widget&, engine::TouchPhase) { popup->setVisible(false); });
    addChild(fatesPopup_);
}

void clsHeroTeam::bindTouches() {
    if (pager_ != nullptr) {
        // Pager pages count from 0 and choices from 1, so turning to page 2 chooses partner 3.
        // Without the drawing_ test the scroll inside drawView could call choose again in the
        // middle of a redraw.
        pager_->addTurnListener([this](ui::PageView&, std::size_t index) {
            if (!drawing_) {
                choose(static_cast<int>(index) + 1);
            }
        });
    }
    engine::Node* portraits = getwidget(ui_.get(), kPortraitPanel);
    for (int i = 1; i <= kPortraits; ++i) {
        if (auto* portrait = getwidget<ui::Widget>(portraits, portraitName(i))) {
            addTouchEndEvent(*portrait, [this, i](ui::Widget&) { tapPortrait(i); });
        }
    }
    engine::Node* details = getwidget(ui_.get(), kDetails);
    // The handler keeps the slot's index in kGearSlots, which is also its index in worn_, so the
    // order of that table binds drawing and taps together.
    for (std::size_t slot = 0; slot < kGearSlots.size(); ++slot) {
        if (auto* button =
                getwidget<ui::Button>(details, WidgetPath{kGearSlots[slot].panel, kGearSlots[slot].button})) {
            addButtonEvent(
                *button, [this, slot](ui::Widget&) { tapGear(slot); }, kGearSound);
        }
    }
    if (auto* background = getwidget<ui::Widget>(details, WidgetPath{"pnl_jiban", "img_jibanditu"})) {
        addTouchEndEvent(*background, [this](ui::Widget&) {
            // The rows are built at each opening from the fates_ of the last draw. A partner
            // without fates, or an empty team, leaves the list empty and the popup closed.
            if (!fates_.empty() && fatesPopup_) {
                fatesPopup_->setVisible(true);
                setMatchs(fates_);
            }
        });
    }
    // Another player's view stops here: the own buttons are hidden and get no handler, while
    // portraits, gear and fates above stay tappable.
    if (!isOwnVisible_) {
        for (const char* name : {"btn_oneKey", "btn_huashen"}) {
            setWidgetVisible(ui_.get(), name, false);
        }
        setWidgetVisible(details, WidgetPath{"pnl_shuxing", "img_kejinjie"}, false);
        return;
    }
    if (auto* oneKey = getwidget<ui::Button>(ui_.get(), "btn_oneKey")) {
        addButtonEvent(*oneKey, [this](ui::Widget&) {
            const OwnedHero* hero = chosen();
            if (hero != nullptr && checkFunctionOpenned(Enum_Function::Equipment)) {
                fastWearEquip(hero->id);
                fastWearTreasure(hero->id);
            }
        });
    }
    if (auto* wash = getwidget<ui::Button>(ui_.get(), "btn_huashen")) {
        addButtonEvent(*wash, [](ui::Widget&) { openLeadWash(); });
    }
}

// The single source of data for drawing and for the cards. A derived view overrides it to show
// another team with the same drawing code.
TeamView clsHeroTeam::viewData() const {
    return ownTeamView();
}

// Turns the choice, counted from 1, into a record. With three partners a choice of 3 gives
// team_[2] and a choice of 4 gives null, so callers must test the result.
const OwnedHero* clsHeroTeam::chosen() const {
    return curChoose_ >= 1 && curChoose_ <= static_cast<int>(team_.size()) ? team_[curChoose_ - 1] : nullptr;
}

// The index is not checked here; drawView puts a choice outside the team back to 1.
void clsHeroTeam::choose(int index, bool force) {
    if (index == curChoose_ && !force) {
        return;
    }
    curChoose_ = index;
    update();
}

// Asks for the view afresh at each call and keeps the current choice as long as it still fits the
// team.
void clsHeroTeam::update() {
    // The pager's own turns while it is rebuilt and scrolled are no choice of the player's.
    drawing_ = true;
    drawView(viewData());
    drawing_ = false;
}

void clsHeroTeam::drawView(const TeamView& view) {
    // An empty team counts as nobody chosen, since 1 is greater than 0. The choice is then set to
    // 1, the pager is emptied, chosen returns null and the details are drawn empty.
    const bool nobodyChosen = curChoose_ < 1 || curChoose_ > static_cast<int>(view.team.size());
    // The comparison is by record pointer: a partner changed in place keeps the pager pages, while
    // one that joins, leaves or moves rebuilds them. Records that were replaced need forgetTeam
    // first, so that old pointers are not compared with new ones. The rebuild must come before the
    // calls to chosen below, which read team_.
    if (view.team != team_ || nobodyChosen) {
        if (nobodyChosen) {
            curChoose_ = 1;
        }
        rebuild(view);
    }
    setNumberValue(ui_.get(), WidgetPath{"img_zhanli", "lba_zhanli"},
                   static_cast<double>(view.totalfighting));
    if (pager_ != nullptr && chosen() != nullptr) {
        pager_->scrollToPage(static_cast<std::size_t>(curChoose_ - 1));
    }
    drawPortraits(view);
    engine::Node* details = getwidget(ui_.get(), kDetails);
    setWidgetVisible(details, WidgetPath{"pnl_fabao", "img_fabaojieshu"}, false);
    setWidgetVisible(details, WidgetPath{"pnl_zuoqi", "img_zuoqijieshu"}, false);
    const OwnedHero* hero = chosen();
    if (hero == nullptr) {
        drawEmptyDetails();
        return;
    }
    drawDetails(view, *hero);
}

// team_ is stored before the pager test, because portraits, details and taps need it even in a
// layout without a pager.
void clsHeroTeam::rebuild(const TeamView& view) {
    team_ = view.team;
    if (pager_ == nullptr) {
        return;
    }
    pager_->removeAllPages();
    for (std::size_t i = 0; i < team_.size(); ++i) {
        const HeroRow* row = g_heroConfig.find(team_[i]->type);
        // A page is added even when the hero table has no row for the partner. Leaving it out
        // would shift the later pages and break the match between page index and choice.
        auto page = ui::Panel::create();
        page->setName(kBodyPage + std::to_string(i + 1));
        page->setContentSize(pager_->contentSize());
        if (row != nullptr) {
            auto body = ui::ImageView::create(ui::TextureRef::file(row->imageBody));
            body->setPosition({pager_->contentSize().width / 2, pager_->contentSize().height / 2});
            body->setScale(kBodyScale);
            body->setName(kBodyImage);
            body->setTouchEnabled(true);
            addTouchEndEvent(*body, [this](ui::Widget&) { tapBody(); });
            page->addChild(body);
        }
        pager_->addPage(page);
    }
}

void clsHeroTeam::drawPortraits(const TeamView& view) {
    engine::Node* portraits = getwidget(ui_.get(), kPortraitPanel);
    // The level decides how many positions are open. With 4 open, positions 5 and 6 show their
    // locks and take no touches, so tapPortrait is not reached for them.
    const int open = calcOpennedPosNum(view.level);
    for (int i = 1; i <= kPortraits; ++i) {
        auto* portrait = getwidget<ui::Widget>(portraits, portraitName(i));
        if (portrait == nullptr) {
            continue;
        }
        engine::Node* frame = getwidget(portrait, "img_kuang");
        const OwnedHero* hero = i <= static_cast<int>(team_.size()) ? team_[i - 1] : nullptr;
        const HeroRow* row = hero != nullptr ? g_heroConfig.find(hero->type) : nullptr;
        setWidgetTexture(portrait, {}, row != nullptr ? row->icon : kEmptyPortrait);
        // Empty positions keep the full tint like the chosen one; the dark tint is for partners
        // who are present but not chosen.
        const engine::Color3 tint = hero == nullptr || i == curChoose_ ? kChosenTint : kOtherTint;
        portrait->setColor(tint);
        if (frame != nullptr) {
            frame->setVisible(hero != nullptr);
            frame->setColor(tint);
            if (row != nullptr) {
                setWidgetTexture(frame, {}, qualityFrame(row->quality));
            }
        }
        setWidgetVisible(portraits, lockName(i), i > open);
        portrait->setTouchEnabled(i <= open);
    }
}

// Clearing fates_ matters beyond the drawing: it stops the fates panel from opening the popup with
// the fates of the partner drawn before.
void clsHeroTeam::drawEmptyDetails() {
    engine::Node* panel = getwidget(ui_.get(), WidgetPath{kDetails, "pnl_shuxing"});
    for (const char* name : {"lba_shengming", "lba_gongji", "lba_fangyu", "lba_dengji"}) {
        setNumberValue(panel, name, 0);
    }
    setLabelText(panel, "lbf_mingzi", "", false);
    setLabelText(panel, "lba_jieji", "", false);
    setWidgetVisible(panel, "img_kejinjie", false);
    fates_.clear();
}

void clsHeroTeam::drawDetails(const TeamView& view, const OwnedHero& hero) {
    const HeroRow* row = g_heroConfig.find(hero.type);
    if (row == nullptr) {
        return;
    }
    engine::Node* details = getwidget(ui_.get(), kDetails);
    engine::Node* panel = getwidget(details, "pnl_shuxing");
    // A promoteLvl of 0 keeps the badge hidden at any level. With a promoteLvl of 20 it is hidden
    // at level 19 and appears at 20, in the own view alone.
    setWidgetVisible(panel, "img_kejinjie",
                     isOwnVisible_ && row->promoteLvl != 0 && row->promoteLvl <= hero.level);
    const FightingValue value = attributesOf(*row, hero, view);
    // Attributes are fractional and are cut down, not rounded: 1234.9 is shown as 1234.
    setNumberValue(panel, "lba_shengming", std::floor(value.get(FvField::hp)));
    setNumberValue(panel, "lba_gongji", std::floor(value.get(FvField::atk)));
    setNumberValue(panel, "lba_fangyu", std::floor(value.get(FvField::def)));
    setNumberValue(panel, "lba_dengji", hero.level);
    // Jobs count from 1 and the icon table from 0. The range test guards the table access; a job
    // outside it leaves both images as they are.
    if (row->job >= 1 && row->job <= static_cast<int>(VAR_JOB_ICON_NAME.size())) {
        setWidgetTexture(panel, "img_job", VAR_JOB_ICON_NAME[row->job - 1][1]);
        setWidgetTexture(panel, "img_wenzi_job", VAR_JOB_ICON_NAME[row->job - 1][0]);
    }
    const bool lead = isLeadHero(row->id);
    // The view's lead name applies to the lead alone. Other partners, and a lead in a view without
    // that name, go through replacePlayerName, and an absent result gives an empty label.
    const auto name =
        lead && view.leadName ? std::optional(std::pair{*view.leadName, false}) : replacePlayerName(row);
    setLabelText(panel, "lbf_mingzi", name ? name->first : std::string(), false);
    setWidgetVisible(panel, "lba_jieji", row->star != 0);
    if (row->star != 0) {
        setNumberValue(panel, "lba_jieji", atlasSign(AtlasSign::Plus) + std::to_string(row->star));
        engine::Node* nameLabel = getwidget(panel, "lbf_mingzi");
        engine::Node* grade = getwidget(panel, "lba_jieji");
        if (nameLabel != nullptr && grade != nullptr) {
            // The grade follows the right edge of the name, so it is placed after the name's text
            // is set. For a name at x = 100 with anchor 0.5, width 80 and scale 1, the edge is 140
            // and the grade starts at 145. Its anchor is moved to the left side to make that its
            // starting point.
            const double right = nameLabel->position().x + (1 - nameLabel->anchorPoint().x) *
                                                               nameLabel->contentSize().width *
                                                               nameLabel->scaleX();
            grade->setAnchorPoint({0, grade->anchorPoint().y});
            grade->setPosition({right + kGradeGap, nameLabel->position().y});
        }
    }
    drawFates(view, *row);
    setEquipment(hero, view);
    setTreasure(hero, view);
    setWidgetVisible(details, "img_shen", row->quality == VAR_QUALITY_ZHUAN);
    // Two conditions meet here: the chosen partner is the lead, and the view allows the wash,
    // which the constructor for other players switches off.
    setWidgetVisible(ui_.get(), "btn_huashen", lead && isHuashen_);
    // The marks compare with the player's own items, so they would mean nothing on another
    // player's team.
    if (isOwnVisible_) {
        remindHeroIcon(hero.id);
    }
}

void clsHeroTeam::drawFates(const TeamView& view, const HeroRow& row) {
    engine::Node* fates = getwidget(ui_.get(), WidgetPath{kDetails, "pnl_jiban"});
    // The full list is kept for the popup, while the panel has room for six labels at most.
    fates_ = row.matchs;
    for (std::size_t i = 0; i < kPortraits; ++i) {
        auto* label = getwidget<ui::Widget>(fates, "lbt_jiban" + std::to_string(i + 1));
        if (label == nullptr) {
            continue;
        }
        // Labels beyond the partner's fates, and fates without a table row, give null and are
        // hidden, which also clears what the previous partner left there.
        const HeroMatchRow* fate =
            i < row.matchs.size() ? g_heroMatchDataConfig.find(row.matchs[i]) : nullptr;
        label->setVisible(fate != nullptr);
        if (fate == nullptr) {
            continue;
        }
        setLabelText(label, {}, fate->name);
        label->setTag(fate->id);
        label->setTouchEnabled(true);
        // Whether a fate is active depends on the view's collection, so another player's fates are
        // judged by that player's partners.
        label->setColor(isMatchHeroActive(fate->id, &view.collection) ? kFateActive : kFateInactive);
    }
}

void clsHeroTeam::setMatchs(const std::vector<int>& fates) {
    auto* text = getwidget<ui::Widget>(fatesPopup_.get(), "pnl_wenzineirong");
    if (text == nullptr) {
        return;
    }
    // The popup is reused, so the rows of the last opening must go before new ones are added.
    text->removeAllChildren();
    const double width = text->contentSize().width;
    double height = 0;
    // Rows are stacked from the bottom up, so the list is walked backwards to leave the first fate
    // on top. With two descriptions 72 high, the last fate's top edge is at 72 and the first one's
    // at 144, which is also the final panel height.
    for (auto fate = fates.rbegin(); fate != fates.rend(); ++fate) {
        const HeroMatchRow* row = g_heroMatchDataConfig.find(*fate);
        if (row == nullptr) {
            continue;
        }
        auto description = ui::RichText::create({width / kFateBoxShare, kFateBoxHeight});
        description->pushBackElement(
            ui::RichElement::makeText(0, {255, 255, 255}, 255, toUTF8(row->describe), "", kFateFontSize));
        description->formatText();
        // Read after formatText, so that the height is that of the laid-out text. The name shares
        // the row and adds nothing to the height.
        height += description->contentSize().height;
        auto name = ui::RichText::create({width, kFateBoxHeight});
        name->pushBackElement(ui::RichElement::makeText(0, {249, 198, 39}, 255,
                                                        "【" + toUTF8(row->name) + "】", "", kFateFontSize));
        name->formatText();
        for (auto& [widget, x] :
             {std::pair{name, kFateNameX}, std::pair{description, width / kFateTextShare}}) {
            widget->setAnchorPoint({0, 1});
            widget->setPosition({x, height});
            text->addChild(widget);
        }
    }
    text->setContentSize({width, height});
    if (engine::Node* background = getwidget(fatesPopup_.get(), "pnl_bg")) {
        // The anchor goes to the centre before the resize, so the frame grows evenly upwards and
        // downwards. Text 144 high gives a frame of 214.
        adjustAnchorPointToCenter(*background);
        background->setContentSize({background->contentSize().width, height + kFateFrameExtra});
        setWidgetVisible(background, {}, true);
        if (engine::Node* frame = getwidget(background, "img_kuang")) {
            frame->setContentSize({frame->contentSize().width, height + kFateFrameExtra});
        }
    }
    if (engine::Node* title = getwidget(fatesPopup_.get(), "img_wenzi_xianyuan")) {
        // The x stays as laid out; the title moves up with the text and keeps a gap of 20 above
        // its top.
        title->setPosition({title->position().x, text->position().y + height + kFateTitleGap});
    }
}

// A tap on an open position without a partner leads the player to the line-up tab. In another
// player's view it does nothing.
void clsHeroTeam::tapPortrait(int index) {
    if (index <= static_cast<int>(team_.size())) {
        choose(index);
        return;
    }
    if (!isOwnVisible_) {
        return;
    }
    if (engine::Scene* running = engine::director().runningScene()) {
        // The partner screen is found by tag in the running scene and its type is checked, so the
        // tap has no effect when that screen is not there.
        if (auto* screen = dynamic_cast<clsHeroPage*>(running->childByTag(kTagHeroPage))) {
            screen->showTab(kHeroSubPageLineup);
        }
    }
}

void clsHeroTeam::tapBody() {
    const OwnedHero* hero = chosen();
    if (hero == nullptr || !iconCardOpeners().heroInfo) {
        return;
    }
    // The own card needs just the record. The other player's card below must be given attributes,
    // collection and lead name as well.
    if (isOwnVisible_) {
        iconCardOpeners().heroInfo({.record = *hero}, kOwnCardZOrder);
        return;
    }
    const HeroRow* row = g_heroConfig.find(hero->type);
    if (row == nullptr) {
        return;
    }
    // Another player's partner as that player has it: a view with the attributes of their data.
    const TeamView view = viewData();
    iconCardOpeners().heroInfo({.record = *hero,
                                .type = hero->type,
                                .attributes = attributesOf(*row, *hero, view),
                                .collection = view.collection,
                                .leadName = view.leadName},
                               kOtherCardZOrder);
}

void clsHeroTeam::onCleanup() {
    // The pager shows a body image per partner, so closing the page asks the cache to drop
    // textures no longer in use.
    engine::textureCache().removeUnusedTextures();
    clsBasePage::onCleanup();
}
