/*
 * Shows one player's card from its own copy of the message. The constructor does the drawing:
 * portrait, labels, then the team slots by position; show() puts the finished page on the scene
 * and plays the opening, and close() plays the closing and destroys it. The copy in player_ has to
 * last as long as the page, because a tap on a partner's icon reads it again to build the team
 * view.
 */
#include "client/pages/rank/OtherInfoPage.h"

#include "client/pages/PopupAnimation.h"
#include "client/pages/hero/HeroTeamOther.h"
#include "client/pages/rank/OtherAvatar.h"
#include "client/user/PlayerName.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/NameColors.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"

#include <array>

namespace {

constexpr const char* kCard = "pnl_viewother";
constexpr int kSlots = 6;
constexpr double kCloseFadeSeconds = 0.2;
constexpr double kCloseShrinkSeconds = 0.6;
constexpr double kCloseScale = 0.2;
constexpr double kOpenOvershoot = 0.08;

// A player without a role counts as male; of the roles sent, 1 is male and every other value
// female.
bool isMale(const SimplePlayerDataMsg& player) {
    return !player.has_role() || player.role() == 1;
}

std::string slotName(int slot) {
    return "pnl_huoban0" + std::to_string(slot);
}

OwnedHero owned(const HeroMsg& hero) {
    // The values are matched by position, so their order has to follow the fields of OwnedHero.
    return {hero.id(), hero.type(), hero.postion(), hero.exp(), hero.level(), hero.star(), hero.islock()};
}

OtherTeamInfo teamInfo(const SimplePlayerDataMsg& player) {
    OtherTeamInfo info;
    for (const HeroMsg& hero : player.heroinfo()) {
        info.team.push_back(owned(hero));
        // The lead hero stays in the team list and is also kept apart with its level. Should
        // several heroes count as lead, the last one wins.
        if (isLeadHero(hero.type())) {
            info.leader = owned(hero);
            info.leaderLevel = hero.level();
        }
    }
    info.totalfighting = player.totalfighting();
    for (const EquipMsg& equip : player.equiplist()) {
        info.equipments.push_back({equip.id(), equip.type(), equip.lev(), equip.heroid()});
    }
    for (const TreasureMsg& treasure : player.treasurelist()) {
        info.treasures.push_back(
            {treasure.id(), treasure.type(), treasure.heroid(), treasure.exp(), treasure.level()});
    }
    info.collection.assign(player.herocollection().begin(), player.herocollection().end());
    for (const MatrixLevelMsg& matrix : player.heromatrix().items()) {
        info.heroMatrix.push_back({matrix.id(), matrix.level()});
    }
    info.name = player.name();
    // Copied only when sent; otherwise the field keeps its default.
    if (player.has_leadclassattribute()) {
        const HpAtkDefMsg& lead = player.leadclassattribute();
        info.leadClassAttribute = LeadClassAttribute{lead.hp(), lead.atk(), lead.def()};
    }
    return info;
}

} // namespace

clsOtherInfoPage::clsOtherInfoPage(const SimplePlayerDataMsg& player)
    : clsBasePage(kLayout), player_(player) {
    setTag(kTagPlayerInfoPage);
    engine::Node* card = getwidget(ui_.get(), {kCard});
    if (card != nullptr) {
        centreInWindow(*card, 1);
    }
    drawAvatar();
    const bool male = isMale(player_);
    setWidgetVisible(card, {"img_nv"}, !male);
    setWidgetVisible(card, {"img_nan"}, male);
    setLabelText(card, {"lbt_name"}, player_.name(), false);
    setNumberValue(card, {"lba_vip"}, atlasSign(AtlasSign::Vip) + std::to_string(player_.vip()));
    setNumberValue(card, {"lba_meili"}, player_.charm());
    setNumberValue(card, {"lba_lv"}, player_.level());
    setNumberValue(card, {"lba_zongzhanli"}, static_cast<double>(player_.totalfighting()));
    drawTeam();
    addTouchEndEvent(*ui_, [this](ui::Widget&) { close(); });
}

void clsOtherInfoPage::drawAvatar() {
    engine::Node* card = getwidget(ui_.get(), {kCard});
    // A kept picture ends the method here; without one the default portrait for the gender is
    // drawn and fitted to kAvatarWidth.
    if (const std::optional<std::string> file = keepOtherAvatar(player_)) {
        setWidgetTexture(card, {"img_headPic"}, *file);
        return;
    }
    setWidgetTexture(card, {"img_headPic"},
                     isMale(player_) ? "res/Icons/zhujuenan1.png" : "res/Icons/zhujuenv1.png");
    // The width test avoids a division by zero. A portrait 184 wide gets a scale of 0.5.
    if (engine::Node* avatar = getwidget(card, {"img_headPic"});
        avatar != nullptr && avatar->contentSize().width > 0) {
        avatar->setScale(kAvatarWidth / avatar->contentSize().width);
    }
}

void clsOtherInfoPage::drawTeam() {
    // Slots start empty and are filled by position, 1 going to index 0. A hero at position 0 or 7
    // is skipped, and a later hero at a taken position replaces the earlier one. The pointers lead
    // into player_, which outlives this call.
    std::array<const HeroMsg*, kSlots> slots{};
    for (const HeroMsg& hero : player_.heroinfo()) {
        if (hero.postion() >= 1 && hero.postion() <= kSlots) {
            slots[static_cast<std::size_t>(hero.postion() - 1)] = &hero;
        }
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
        drawSlot(slot, slots[static_cast<std::size_t>(slot - 1)]);
    }
}

void clsOtherInfoPage::drawSlot(int slot, const HeroMsg* hero) {
    engine::Node* panel = getwidget(ui_.get(), {kCard, "pnl_zhenrong", slotName(slot)});
    if (panel == nullptr) {
        return;
    }
    // A hero whose type is not in the configuration is drawn like an empty slot: its labels are
    // hidden, and it gets no icon and no flipping.
    const HeroRow* row = hero != nullptr ? g_heroConfig.find(hero->type()) : nullptr;
    if (row == nullptr) {
        for (const char* label : {"lba_lv", "lbf_name", "lba_jieji"}) {
            setWidgetVisible(panel, {label}, false);
        }
        return;
    }
    if (engine::Node* head = getwidget(panel, {"img_head"})) {
        std::shared_ptr<clsIconManager> icon = clsIconManager::create(kIconTypeNormal, iconRow(row));
        icon->setAnchorPoint({0.5, 0.5});
        icon->setPosition(head->contentSize().width / 2, head->contentSize().height / 2);
        icon->setScale(kHeroIconScale);
        icon->setTouchEnabled(true);
        // Each partner's icon opens the whole team, not the tapped hero alone.
        addTouchEndEvent(*icon, [this](ui::Widget&) { openTeam(); });
        head->addChild(icon);
    }
    setNumberValue(panel, {"lba_lv"}, hero->level());
    // The player's name is handed on for the lead hero only; other heroes pass none.
    const std::optional<std::string> leadName =
        isLeadHero(hero->type()) ? std::optional<std::string>(player_.name()) : std::nullopt;
    const auto shown = replacePlayerName(row, leadName);
    setLabelText(panel, {"lbf_name"}, shown ? shown->first : std::string(), false);
    setWidgetColor(panel, {"lbf_name"}, getHeroNameColor(row->quality));
    const int star = hero->star();
    engine::Node* name = getwidget(panel, {"lbf_name"});
    engine::Node* stars = getwidget(panel, {"lba_jieji"});
    // The star text is set before the widths are read, because the position depends on them.
    // Widths are multiplied by the scale, as the content size leaves it out. With the name at x 50
    // and widths of 40 and 20, the stars go to 50 + 20 + 10 + 3 = 83, which leaves kStarGap
    // between the two if both are anchored at their centres.
    if (star > 0 && name != nullptr && stars != nullptr) {
        setNumberValue(panel, {"lba_jieji"}, atlasSign(AtlasSign::Plus) + std::to_string(star));
        const double nameWidth = name->contentSize().width * name->scaleX();
        const double starWidth = stars->contentSize().width * stars->scaleX();
        stars->setPosition(name->position().x + nameWidth / 2 + starWidth / 2 + kStarGap, name->position().y);
    }
    // The level takes turns with the name and stars in the same panel. A hero without stars keeps
    // that label hidden in both phases. The captures are by value because the repeating action
    // outlives this method.
    const auto showLevel = [panel, star](bool level) {
        setWidgetVisible(panel, {"lba_lv"}, level);
        setWidgetVisible(panel, {"lbf_name"}, !level);
        setWidgetVisible(panel, {"lba_jieji"}, !level && star > 0);
    };
    // Sets the first phase directly, as the loop makes its first change only after
    // kSlotFlipSeconds.
    showLevel(true);
    panel->runAction(engine::repeatForever(engine::sequence(
        engine::delayTime(kSlotFlipSeconds), engine::callFunc([showLevel] { showLevel(false); }),
        engine::delayTime(kSlotFlipSeconds), engine::callFunc([showLevel] { showLevel(true); }))));
}

void clsOtherInfoPage::openTeam() const {
    auto team = std::make_shared<clsHeroTeamOther>();
    // Built anew from player_ at each tap, so no team view is kept between taps.
    team->setHeroTeamInfo(teamInfo(player_));
    team->choose(1, true);
    team->show();
}

void clsOtherInfoPage::show() {
    if (!addToRunningScene(kZOrder)) {
        return;
    }
    // Opacity is made to cascade so that a fade of the card takes its children along.
    if (engine::Node* card = getwidget(ui_.get(), {kCard})) {
        ::setCascadeOpacityEnabled(*card, true);
        playPopupOpening(*card, 1, kOpenOvershoot);
    }
}

void clsOtherInfoPage::close() {
    // Further taps during the closing animation are ignored, so destroy is called once.
    if (closing_) {
        return;
    }
    closing_ = true;
    playPopupClosing(*this, getwidget(ui_.get(), {kCard}),
                     {kCloseFadeSeconds, kCloseShrinkSeconds, kCloseScale}, [this] {
                         setVisible(false);
                         destroy();
                     });
}

void clsOtherInfoPage::onCleanup() {
    clsBasePage::onCleanup();
    // Swept after the base clean-up, so that textures it releases can go too.
    engine::textureCache().removeUnusedTextures();
}
