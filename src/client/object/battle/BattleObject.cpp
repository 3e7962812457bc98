/*
 * Builds a battle card from its unit row and then runs it on two inputs: state machine events,
 * which start animations on armature_, and onTick, which carries the unit's rage and the displayed
 * hit points into the widgets. The end of an animation feeds back as the Wait event, except for a
 * death movement, which hides the figure instead. Parts the layout lacks stay null, so later
 * methods test hpBar_, spBar_ and skillButton_ before use. Until entity is set, onTick adjusts
 * only the drawing order.
 */
#include "client/object/battle/BattleObject.h"

#include "CH/services/RuleServices.h"
#include "client/object/battle/BattleObjectScene.h"
#include "client/object/battle/SpBar.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Console.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/battle/Battle.h"
#include "common/logic/battle/BattleEntity.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kCardLayout = "res/UI/ui_card.json";
constexpr const char* kActionArmature = "ani_allaction";
constexpr const char* kBodyArmature = "ani_card_body";
constexpr const char* kHandTipArmature = "ani_changjingeffect_shouzhi";
constexpr TipId kTipSkillBlocked = 2100;
constexpr int kZOrderBusy = 9;
constexpr int kZOrderIdle = 8;
constexpr int kHandTipZOrder = 100;
constexpr double kEnemySkillPercent = 99;
constexpr double kEnemySkillDelay = 2;
constexpr double kHandTipSeconds = 2;
constexpr int kHandTipMaxLevel = 10;

// A kind's deathMovement() has to be listed here; otherwise its completion would fire Wait and
// take the card out of StateDeath.
bool isDeathMovement(std::string_view movement) {
    return movement == "g_siwang" || movement == "w_siwang";
}

// The cloud art exists for qualities 1 to 3; a row without a quality takes the lowest.
std::string cloudImage(int quality) {
    return "res/UI/yun" + std::to_string(std::clamp(quality, 1, 3)) + ".png";
}

// Any other quality keeps the layout's image.
const char* hpBarImage(int quality) {
    switch (quality) {
    case VAR_QUALITY_LV:
        return "res/UI/xuetiaolv.png";
    case VAR_QUALITY_LAN:
        return "res/UI/xuetiaolan.png";
    default:
        return quality >= VAR_QUALITY_ZI ? "res/UI/xuetiaozi.png" : nullptr;
    }
}

engine::SpritePtr shadowedImage(const std::string& path, bool shadow) {
    auto sprite = engine::Sprite::create(path);
    sprite->setEnableShadow(shadow);
    return sprite;
}

engine::ArmaturePtr bodyArmature(const std::string& imageBody) {
    auto body = addArmature(kBodyArmature);
    changeArmatureSkin(*body, "body", shadowedImage(imageBody, true));
    return body;
}

// any_cast matches the stored type exactly, so each string form a caller may pass needs its own
// test. An empty or other value yields nothing, and no animation is started.
std::optional<std::string> movementName(const std::any& name) {
    if (const auto* text = std::any_cast<std::string>(&name))
        return *text;
    if (const auto* text = std::any_cast<const char*>(&name))
        return std::string(*text);
    if (const auto* text = std::any_cast<std::string_view>(&name))
        return std::string(*text);
    return std::nullopt;
}

} // namespace

clsBattleObject::clsBattleObject() = default;
clsBattleObject::~clsBattleObject() = default;

// The order matters: the state handlers and bob() use armature_, and initChild() runs once the
// widgets exist but before the state machine is set up, so an override must not fire events. The
// error text prints index, which is why the scene sets it first.
void clsBattleObject::initWithData(const UnitColumns* row) {
    if (row == nullptr) {
        echoError("object data is nil : " + std::to_string(index));
        return;
    }
    data = row;
    initBase();
    initArmature();
    initUI();
    initChild();
    initStates();
    setPositionZ(kDepth);
    bob();
}

void clsBattleObject::initBase() {
    scale = 0.6;
    buffFlags = 0;
    buffLackFlags = 0;
}

void clsBattleObject::initArmature() {
    armature_ = addArmature(kActionArmature);
    addChild(armature_);
    changeArmatureSkin(*armature_, "kapai1", bodyArmature(data->imageBody));
    const std::string cloud = cloudImage(data->quality);
    changeArmatureSkin(*armature_, "kapai2", shadowedImage(cloud, true));
    changeArmatureSkin(*armature_, "kapai3", shadowedImage(cloud, false));
    // This is what brings a card back to StateWait after an attack, skill, miss or appearance. A
    // finished death movement fires no event, so the card stays in StateDeath with its figure
    // hidden.
    armature_->setMovementEventCallback(
        [this](engine::Armature& armature, engine::MovementEvent event, const std::string& movement) {
            if (event != engine::MovementEvent::Complete)
                return;
            if (isDeathMovement(movement))
                armature.setVisible(false);
            else
                doEvent("Wait");
        });
}

void clsBattleObject::initUI() {
    // When the layout fails to load, the card still gets its buff layer and speech bubble, but no
    // bars, name or button.
    ui_ = createwidget(kCardLayout);
    if (ui_) {
        ui_->setPosition(0, 0);
        addChild(ui_);
        initHpBar();
        initName();
        if (auto* holder = getwidget(ui_.get(), "pnl_sp")) {
            spBar_ = std::make_shared<clsSpBar>();
            spBar_->initWithType(data->job);
            holder->addChild(spBar_);
        }
        initSkillButton();
    }
    buff_ = std::make_shared<ui::Panel>();
    addChild(buff_);
    initDialogueBox();
}

void clsBattleObject::initHpBar() {
    // A plain pointer into the tree that ui_ owns; it is valid only as long as ui_ keeps the
    // widget.
    hpBar_ = getwidget<ui::LoadingBar>(ui_.get(), "ld_action_hp");
    if (hpBar_ == nullptr)
        return;
    if (const char* image = hpBarImage(data->quality))
        hpBar_->loadTexture(ui::TextureRef::file(image));
    hpBar_->setPercent(100);
}

void clsBattleObject::initName() {
    setLabelText(ui_.get(), {"pnl_name", "lbt_name"}, data->name);
    // Lead heroes show no name panel, and with it the nested img_shen stays hidden whatever their
    // quality.
    const bool lead = std::ranges::find(VAR_LEAD_HERO, data->id) != VAR_LEAD_HERO.end();
    setWidgetVisible(ui_.get(), "pnl_name", !lead);
    setWidgetVisible(ui_.get(), {"pnl_name", "img_shen"}, data->quality == VAR_QUALITY_ZHUAN);
}

void clsBattleObject::initSkillButton() {
    skillButton_ = getwidget<ui::Button>(ui_.get(), "btn_skill");
    if (skillButton_ == nullptr)
        return;
    // The button starts disabled and nothing in this class enables it; spFullCallBack() is the
    // hook that runs when the gauge fills.
    skillButton_->setEnabled(false);
    addTouchEndEvent(*skillButton_, [this](ui::Widget&) { onSkillButton(); });
    handTip_ = addArmature(kHandTipArmature);
    const engine::Size size = skillButton_->contentSize();
    handTip_->setPosition(size.width / 2, size.height / 2);
    handTip_->playByIndex(0);
    handTip_->setVisible(false);
    skillButton_->addChild(handTip_, kHandTipZOrder);
}

void clsBattleObject::initStates() {
    fsm::Config config;
    config.name = "battleObject";
    config.initial = "StateWait";
    const std::vector<std::string> any{std::string(fsm::kAnyState)};
    // Appearance is accepted only from StateWait; the other events may interrupt whatever the card
    // is doing.
    config.events = {
        {"Appearance", {"StateWait"}, "StateAppear"},
        {"Wait", any, "StateWait"},
        {"Attack", any, "StateAttack"},
        {"Skill", any, "StateSkill"},
        {"Hit", any, "StateHit"},
        {"Miss", any, "StateMiss"},
        {"Death", any, "StateDeath"},
    };
    // With no appearance movement in the row nothing plays, so no completion brings Wait and the
    // state lasts until another event comes.
    config.onEnter["StateAppear"] = [this](const fsm::Transition&) {
        if (!data->action_appear.empty())
            armature_->play(data->action_appear);
    };
    // The event argument is the movement name without its side prefix: "attack" on cell 3 plays
    // "g_attack", on cell 9 "w_attack".
    const auto playGiven = [this](const fsm::Transition& t) {
        playPrefixed(t.arg);
    };
    config.onEnter["StateAttack"] = playGiven;
    config.onEnter["StateSkill"] = playGiven;
    config.onEnter["StateHit"] = [this](const fsm::Transition& t) {
        // Back in StateWait while the hit animation still plays.
        doEvent("Wait");
        playPrefixed(t.arg);
    };
    config.onEnter["StateMiss"] = [this](const fsm::Transition&) {
        armature_->play("miss");
    };
    config.onEnter["StateDeath"] = [this](const fsm::Transition&) {
        death();
    };
    setupStateMachine(std::move(config));
}

void clsBattleObject::playPrefixed(const std::any& name) {
    if (const auto movement = movementName(name))
        armature_->play(std::string(sidePrefix()) + *movement);
}

void clsBattleObject::bob() {
    // The two moves cancel out, so the figure does not drift. With a = 0.3 it sinks 0.3 in 1.5
    // seconds and rises as far in the next 1.5; the random value keeps cards from moving in step.
    const double a = ruleRandom(20, 40) / 100.0;
    armature_->runAction(
        engine::repeatForever(engine::sequence(engine::zMoveBy(5 * a, -a), engine::zMoveBy(5 * a, a))));
}

void clsBattleObject::death() {
    hideUI();
    armature_->play(deathMovement());
}

void clsBattleObject::onTick(double dt) {
    // A dead card is frozen here, which also keeps Death from firing again on later frames.
    if (stateMachine().is("StateDeath"))
        return;
    const bool busy =
        stateMachine().is("StateHit") || stateMachine().is("StateAttack") || stateMachine().is("StateSkill");
    // A card in action is drawn above its idle neighbours.
    setLocalZOrder(busy ? kZOrderBusy : kZOrderIdle);
    if (entity == nullptr)
        return;
    updateGauge();
    updateHandTip(dt);
    updateHp();
    // Both conditions are needed: hp is the displayed value and may reach 0 separately from
    // isDead. updateHp() has already rounded it down, so a remainder of 0.4 counts as 0.
    if (hp <= 0 && isDead)
        doEvent("Death");
}

void clsBattleObject::updateGauge() {
    if (!spBar_)
        return;
    // A rage of 10000 fills the bar to 100.
    spBar_->setPercent(entity->sp / 10000 * 100);
    const bool full = entity->isSpFull();
    if (full && spBar_->getState() == "StateAbsorpting") {
        spFullCallBack();
        // The flag is shared with the enemy branch below, so only the first of the two to run
        // reports to the scene.
        if (!bHadUsedSkill) {
            bHadUsedSkill = true;
            if (scene)
                scene->onObjectSkillSpFull(index);
        }
    }
    // An enemy asks for its ultimate just before its gauge is full, once in its life.
    if (isEnemySide() && spBar_->getPercent() >= kEnemySkillPercent &&
        spBar_->getState() == "StateAbsorpting") {
        spFullCallBack();
        if (!bHadUsedSkill) {
            bHadUsedSkill = true;
            if (scene) {
                scene->onObjectSkillSpFull(index);
                // The delayed call keeps the scene and the cell number instead of this card, so it
                // does not rely on the card still existing two seconds later.
                clsBattleObjectScene* target = scene;
                const int cell = index;
                scene->callLater(kEnemySkillDelay, [target, cell] { target->onObjectUseSkill(cell); });
            }
        }
    }
    // The rage has dropped while the gauge was still in its full state, so the button is locked
    // and the gauge let go.
    if (!full && spBar_->getState() == "StateCompeted") {
        if (skillButton_)
            skillButton_->setEnabled(false);
        spBar_->doEvent("Release");
    }
}

void clsBattleObject::updateHandTip(double dt) {
    if (!handTip_ || !spBar_)
        return;
    // Hidden first on each tick and shown again only if all conditions hold, so the hint vanishes
    // as soon as one fails. The waiting time is kept in the gauge and grows only while the rage is
    // full; an unknown user level counts as 0.
    handTip_->setVisible(false);
    if (!entity->isSpFull())
        return;
    spBar_->showTipCount += dt;
    if (spBar_->showTipCount >= kHandTipSeconds && !GetGuideManager().checkGuiding() &&
        g_User.getLevel().value_or(0) <= kHandTipMaxLevel)
        handTip_->setVisible(true);
}

void clsBattleObject::updateHp() {
    const double max = entity->maxHp();
    // The cap is the unit's own maximum, not the maxHp field. With a maximum of 300, 149.7 becomes
    // 149 and the bar shows 49; a maximum of 0 shows an empty bar instead of dividing.
    hp = std::min(std::floor(hp), max);
    if (hpBar_)
        hpBar_->setPercent(max > 0 ? std::max(0.0, std::floor(hp / max * 100)) : 0);
}

void clsBattleObject::syncInfo() {
    if (entity) {
        hp = entity->hp();
        isDead = hp <= 0;
    }
    // A step of 0 refreshes the widgets without advancing the hint's timer, and a unit with no hit
    // points left enters StateDeath within this call.
    onTick(0);
}

void clsBattleObject::onSkillButton() {
    // A blocked press changes nothing but the tip: button and gauge stay as they were, so the
    // player can press again later.
    if (entity && entity->isDisableSp()) {
        showTips(kTipSkillBlocked);
        return;
    }
    if (!spBar_)
        return;
    // The gauge state is tested before Release is sent at the end, since that event is what lets
    // the full gauge go.
    if (scene && spBar_->getState() == "StateCompeted")
        scene->onObjectUseSkill(index);
    if (skillButton_)
        skillButton_->setEnabled(false);
    if (entity && entity->battle)
        entity->battle->onSpAtk(index);
    spBar_->doEvent("Release");
}

// Lasts only until the next tick of a living card with a unit, when updateGauge() writes the
// unit's own rage.
void clsBattleObject::setCloudPercent(double percent) {
    if (spBar_)
        spBar_->setPercent(percent);
}

void clsBattleObject::changeSkin(std::string_view boneName, std::string_view armatureName) {
    // Both names are checked before the bone is touched, so a wrong one leaves the present skin in
    // place.
    if (!armature_ || armature_->bone(boneName) == nullptr) {
        echoError(std::string(boneName) + " is incorrect!");
        return;
    }
    auto skin = addArmature(armatureName);
    if (!skin->hasData()) {
        echoError(std::string(armatureName) + " is incorrect!");
        return;
    }
    skin->playByIndex(0);
    changeArmatureSkin(*armature_, boneName, skin);
}

engine::ArmaturePtr clsBattleObject::createSkin() const {
    return bodyArmature(data ? data->imageBody : "");
}

// Covers the figure and the layout widgets; buff_ and the speech bubble are not paused here.
void clsBattleObject::pause() {
    if (armature_)
        armature_->pause();
    if (ui_)
        ui_->pause();
}

void clsBattleObject::resume() {
    if (armature_)
        armature_->resume();
    if (ui_)
        ui_->resume();
}

// Changes visibility only; whether the button takes presses is set separately through setEnabled.
void clsBattleObject::setSkillEnable(bool visible) {
    if (skillButton_)
        skillButton_->setVisible(visible);
}

void clsBattleObject::hideUI() {
    if (ui_)
        ui_->setVisible(false);
    if (buff_)
        buff_->setVisible(false);
}

void clsBattleObject::showUI() {
    if (ui_)
        ui_->setVisible(true);
    if (buff_)
        buff_->setVisible(true);
}

// An index outside 1 to 6, including the initial 0, gets "w_", so index must be set before a
// prefixed movement is played.
std::string_view clsBattleObject::sidePrefix() const {
    return isEnemySide() ? "g_" : "w_";
}
