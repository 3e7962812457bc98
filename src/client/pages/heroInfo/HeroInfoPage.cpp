/*
 * Builds and fills the partner card and plays its opening and closing. The constructor scales the
 * panel to the window, binds the buttons and calls update(), which derives the mode from the
 * arguments, sets the buttons to match and fills picture, name, attributes and introduction from
 * the partner's config row. show() must follow to put the card into the scene. Evolve and train
 * pass the card's record to the cultivation page and then close the card. Closing runs through
 * hideAndDestroy(), which removes the card after its animation.
 */
#include "client/pages/heroInfo/HeroInfoPage.h"

#include "client/pages/PopupAnimation.h"
#include "client/pages/heroAction/HeroActionPage.h"
#include "client/pages/heroInfo/HeroInfoSections.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/user/PartnerAttributes.h"
#include "client/user/PlayerName.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/NameColors.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* kPanel = "pnl_huoban";
constexpr const char* kCard = "img_kapai";
constexpr const char* kInfo = "img_shuxing";
constexpr const char* kIntro = "img_jieshaobg";
constexpr const char* kButtons = "img_anniuditu";
constexpr int kStars = 7;
// The panel is made for a window this high and keeps 20 points above and below.
constexpr double kPanelHeight = 960;
constexpr double kWindowMargin = 40;
constexpr double kOpenStartScale = 0.8;
constexpr double kOpenOvershoot = 1.05;
constexpr double kOpenSeconds = 0.2;
constexpr double kSettleSeconds = 0.1;
constexpr double kCloseSeconds = 0.2;

// The attribute each label of the list shows; the speed label shows 1000 - speed / 10.
constexpr std::array<std::pair<const char*, FvField>, 18> kAttributeLabels = {{
    {"lba_hp", FvField::hp},
    {"lba_atk", FvField::atk},
    {"lba_def", FvField::def},
    {"lba_powerspeed", FvField::powerSpeed},
    {"lba_power", FvField::power},
    {"lba_speed", FvField::speed},
    {"lba_hit", FvField::hit},
    {"lba_refelect", FvField::refelect},
    {"lba_damageAddition", FvField::damageAddition},
    {"lba_dodge", FvField::dodge},
    {"lba_critical", FvField::critical},
    {"lba_criticalDamage", FvField::criticalTimes},
    {"lba_withstand", FvField::withstand},
    {"lba_anti_withstand", FvField::anti_withstand},
    {"lba_anti_critiTimes", FvField::anti_critiTimes},
    {"lba_suckHp", FvField::suckHp},
    {"lba_damageReduction", FvField::damageReduction},
    {"lba_healAddition", FvField::healAddition},
}};

// update() takes its address when neither the arguments nor the player supply a collection, so it
// has to outlive the call.
const HeroCollection kNoCollection;

double shownValue(const FightingValue& attributes, FvField field) {
    const double value = attributes.get(field);
    // A stored speed of 2000 shows as 1000 - 200 = 800, so a lower stored value reads as a higher
    // speed.
    return field == FvField::speed ? 1000 - value / 10 : value;
}

} // namespace

clsHeroInfoPage::clsHeroInfoPage(HeroInfoArgs args) : clsBasePage(kLayout), args_(std::move(args)) {
    setTag(kTag);
    // A plain pointer into the widget tree held by ui_; it is null when the layout has no such
    // panel, so its users check it.
    panel_ = getwidget<ui::Widget>(ui_.get(), {kPanel});
    bindButtons();
    ShowContent = {{getwidget(ui_.get(), {kPanel, kCard})},
                   {getwidget(ui_.get(), {kPanel, kInfo})},
                   {},
                   {getwidget(ui_.get(), {kPanel, kIntro}),
                    getwidget(ui_.get(), {kPanel, kButtons, "btn_jinjie"}),
                    getwidget(ui_.get(), {kPanel, kButtons, "btn_xiulian"}),
                    getwidget(ui_.get(), {kPanel, kButtons, "btn_queding"})}};
    if (panel_ != nullptr) {
        // Shrinks the panel on low windows and never enlarges it: height 1136 gives 960 / 960 = 1,
        // height 800 gives 760 / 960, about 0.79. The centred anchor makes later scaling work from
        // the middle.
        panelScale_ = std::min(kPanelHeight, g_windowsSize.height - kWindowMargin) / kPanelHeight;
        panel_->setScale(panelScale_);
        panel_->setAnchorPoint({0.5, 0.5});
        panel_->setPosition(ui_->contentSize().width / 2, ui_->contentSize().height / 2);
    }
    update(args_);
}

void clsHeroInfoPage::open(HeroInfoArgs args, int zOrder) {
    // The card is held only by this temporary until show() adds it to the scene; if that fails, it
    // is released at the end of the statement.
    std::make_shared<clsHeroInfoPage>(std::move(args))->show(zOrder);
}

std::optional<HeroInfoMode> clsHeroInfoPage::modeOf(const HeroInfoArgs& args) {
    if (args.record) {
        return args.type ? HeroInfoMode::ViewOnly : HeroInfoMode::Own;
    }
    if (args.type) {
        return HeroInfoMode::Preview;
    }
    return std::nullopt;
}

void clsHeroInfoPage::bindButtons() {
    // Shared by the background, the panel and the OK button. Should one tap reach two of them,
    // closing_ in hideAndDestroy() lets just the first count.
    const auto close = [this](ui::Widget&) {
        hideAndDestroy();
    };
    addTouchEndEvent(*ui_, close);
    if (panel_ != nullptr) {
        addTouchEndEvent(*panel_, close);
    }
    addButtonStyleAndEvent(ui_.get(), {kPanel, kButtons, "btn_jinjie"}, [this](ui::Widget&) { evolve(); });
    addButtonStyleAndEvent(ui_.get(), {kPanel, kButtons, "btn_xiulian"}, [this](ui::Widget&) { train(); });
    addButtonStyleAndEvent(ui_.get(), {kPanel, kButtons, "btn_queding"}, close);
}

void clsHeroInfoPage::evolve() {
    // The record is checked first because openCultivation() dereferences it, and a preview has
    // none.
    if (!args_.record || !checkFunctionOpenned(Enum_Function::Evolve)) {
        return;
    }
    openCultivation(kHeroActionEvolve);
    hideAndDestroy();
}

void clsHeroInfoPage::train() {
    if (!args_.record) {
        return;
    }
    // A lead partner gets the tip and the card stays open.
    if (isLeadHero(args_.record->type)) {
        showTips(kTipLeadNoTrain);
        return;
    }
    openCultivation(kHeroActionTrain);
    hideAndDestroy();
}

void clsHeroInfoPage::openCultivation(int tab) const {
    const auto kind = static_cast<HeroActionType>(tab);
    // A cultivation page that is already running switches to the tab and partner, so a second one
    // is not stacked on it. The pointer handed over aims into args_: it is valid only while this
    // card lives and args_ keeps its record.
    if (clsHeroActionPage* open = clsHeroActionPage::running()) {
        open->showAction(kind, &*args_.record);
        return;
    }
    std::make_shared<clsHeroActionPage>(kind, &*args_.record)->show();
}

void clsHeroInfoPage::show(int zOrder) {
    // Without a panel the card is still added to the scene, but there is nothing to animate.
    if (!addToRunningScene(zOrder) || panel_ == nullptr) {
        return;
    }
    // The four parts stay hidden while the bare panel opens; the callback at the end of the
    // sequence shows them again and starts their own entrance.
    for (const char* part : {kInfo, kCard, kIntro, kButtons}) {
        setWidgetVisible(panel_, part, false);
    }
    // Lets the panel's opacity reach its children, so they fade in with it.
    panel_->setCascadeOpacityEnabled(true);
    panel_->setOpacity(0);
    panel_->setScale(panelScale_ * kOpenStartScale);
    // Grows from 0.8 to 1.05 of the fitted scale while fading in, then settles at 1. With a fitted
    // scale of 0.79 that is about 0.63, 0.83 and 0.79.
    panel_->runAction(
        engine::sequence(engine::spawn(engine::fadeIn(kOpenSeconds),
                                       engine::scaleTo(kOpenSeconds, panelScale_ * kOpenOvershoot)),
                         engine::scaleTo(kSettleSeconds, panelScale_), engine::callFunc([this] {
                             for (const char* part : {kInfo, kCard, kIntro, kButtons}) {
                                 setWidgetVisible(panel_, part, true);
                             }
                             showWithType(PageShowType::Move);
                         })));
}

void clsHeroInfoPage::hideAndDestroy() {
    if (closing_) {
        return;
    }
    // Never reset, as the card does not come back: a second call during the animation would
    // otherwise start another one and destroy the card twice.
    closing_ = true;
    playPopupClosing(*this, panel_, {kCloseSeconds, kCloseSeconds, panelScale_ * kOpenStartScale},
                     [this] { destroy(); });
}

void clsHeroInfoPage::update(const HeroInfoArgs& args) {
    // The constructor and the plain update() pass args_ itself, which needs no copy onto itself.
    if (&args != &args_) {
        args_ = args;
    }
    mode_ = modeOf(args_);
    engine::Node* buttons = getwidget(ui_.get(), {kPanel, kButtons});
    setWidgetVisible(buttons, "btn_xiulian", mode_ == HeroInfoMode::Own);
    setWidgetVisible(buttons, "btn_jinjie", mode_ == HeroInfoMode::Own);
    // The extra test for a mode matters: an empty optional also compares unequal to Own, so OK
    // would show on a card that names no partner.
    setWidgetVisible(buttons, "btn_queding", mode_ && mode_ != HeroInfoMode::Own);
    if (!mode_) {
        return;
    }
    // With a mode but no record there must be a type, so reading it is valid here. The preview
    // then works on a temporary level 1 record, and args_.record stays empty.
    const OwnedHero record = args_.record ? *args_.record : OwnedHero{.type = *args_.type, .level = 1};
    const HeroRow* row = g_heroConfig.find(record.type);
    // A type without a config row leaves the contents as they are; the buttons are already set.
    if (row == nullptr) {
        return;
    }
    // A lead partner cannot be trained, so evolve takes the place of OK. The two do not overlap,
    // since no mode shows both.
    if (isLeadHero(row->id)) {
        setWidgetVisible(buttons, "btn_xiulian", false);
        engine::Node* evolve = getwidget(buttons, {"btn_jinjie"});
        engine::Node* ok = getwidget(buttons, {"btn_queding"});
        if (evolve != nullptr && ok != nullptr) {
            evolve->setPosition(ok->position());
        }
    }
    fillPicture(*row);
    fillName(*row);
    fillAttributes(*row, record);
    // The collection passed by the opener goes first, then the player's own, then the empty one.
    // Pointers avoid copying the set.
    const HeroCollection* collection =
        args_.collection ? &*args_.collection
                         : (g_User.herocollection ? &*g_User.herocollection : &kNoCollection);
    if (engine::Node* list = getwidget(ui_.get(), {kPanel, kIntro, "slv_jieshao"})) {
        fillIntroduction(*list, IntroContext{row, args_.record.has_value(), collection});
    }
}

void clsHeroInfoPage::fillPicture(const HeroRow& row) {
    engine::Node* card = getwidget(ui_.get(), {kPanel, kCard});
    setWidgetTexture(card, "img_card", row.imageBody);
    for (int i = 1; i <= kStars; ++i) {
        // Quality + 2 stars, except that above quality 4 the sixth is left out. Quality 3 shows
        // stars 1 to 5, quality 4 shows 1 to 6, and quality 5 shows 1 to 5 and 7, so again six in
        // all.
        const bool shown = i <= row.quality + 2 && !(i == 6 && row.quality > 4);
        setWidgetVisible(card, "img_star" + std::to_string(i), shown);
    }
    setWidgetVisible(card, "img_shen", row.quality == VAR_QUALITY_ZHUAN);
}

void clsHeroInfoPage::fillName(const HeroRow& row) {
    engine::Node* info = getwidget(ui_.get(), {kPanel, kInfo});
    // A name given by the opener replaces the lead's name only; when no name can be found, the
    // label is empty.
    const std::string name = args_.leadName && isLeadHero(row.id)
                                 ? *args_.leadName
                                 : replacePlayerName(&row).value_or(std::pair{std::string(), false}).first;
    setLabelText(info, "lbf_name", name, false);
    setWidgetColor(info, "lbf_name", getHeroNameColor(row.quality));
    // Stage 3 reads "+3"; stage 0 shows a blank instead of "+0".
    setLabelText(info, "lbf_jieji", row.star == 0 ? std::string(" ") : "+" + std::to_string(row.star), false);
    engine::Node* nameLabel = getwidget(info, {"lbf_name"});
    engine::Node* stage = getwidget(info, {"lbf_jieji"});
    if (nameLabel != nullptr && stage != nullptr) {
        // Puts the stage just right of the name, so both texts must be set before their widths are
        // read. For centred labels, a name at x 200 and 100 wide with a stage 36 wide gives 200 +
        // 50 + 20 = 270, a gap of 2.
        stage->setPosition(nameLabel->position().x + nameLabel->contentSize().width / 2 +
                               stage->contentSize().width / 1.8,
                           nameLabel->position().y);
    }
}

void clsHeroInfoPage::fillAttributes(const HeroRow& row, const OwnedHero& record) {
    engine::Node* list = getwidget(ui_.get(), {kPanel, kInfo, "slv_shuxing"});
    // Jobs count from 1 and the table from 0; a job outside the table leaves both pictures
    // unchanged.
    if (row.job >= 1 && row.job <= static_cast<int>(VAR_JOB_ICON_NAME.size())) {
        const auto& images = VAR_JOB_ICON_NAME[static_cast<std::size_t>(row.job - 1)];
        setWidgetTexture(list, "img_jobIcon", images[0]);
        setWidgetTexture(list, "img_jobText", images[1]);
    }
    setNumberValue(list, "lba_lev", record.level);
    FightingValue attributes;
    if (mode_ == HeroInfoMode::Preview) {
        // A row without base attributes keeps the default-constructed values.
        if (row.fightingValue != nullptr) {
            attributes = row.fightingValue->value;
        }
    } else {
        // Attributes given by the opener win; otherwise they are worked out from the row and the
        // record.
        attributes = args_.attributes ? *args_.attributes : heroAttributeAddition(row, record);
    }
    for (const auto& [label, field] : kAttributeLabels) {
        setNumberValue(list, label, shownValue(attributes, field));
    }
}
