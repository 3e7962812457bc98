/*
 * Plays one recorded skill action as a chain of timed steps: wind-up, name or intro, attack in the
 * skill's style, hits and finish. Each scheduled step holds a shared pointer to the action, and
 * these pending callbacks keep it alive. hits plans the strikes of every group, strike sends each
 * target's result to land directly or through a flight, and land changes the cards. finish undoes
 * the staging, lowers the scene's actionCount, which the code here does not raise, and sends the
 * Death events.
 */
#include "client/scene/battle/BattlePlaybackAction.h"

#include "client/object/battle/BattleObject.h"
#include "client/object/number/Number.h"
#include "client/scene/battle/BattlePlaybackCards.h"
#include "client/scene/battle/Battlescene.h"
#include "client/utils/Armatures.h"
#include "client/utils/Sound.h"
#include "client/utils/Text.h"
#include "common/logic/battle/BattleEntity.h"
#include "common/logic/config/GameData.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Widget.h"

#include <string>

using namespace playback;

namespace {

constexpr int kActorStagedZ = 105;
constexpr int kTargetStagedZ = 50;
constexpr double kDashWait = 0.1;
constexpr double kDashMove = 0.15;
constexpr double kDashBack = 0.3;
constexpr double kCardReturn = 0.2;
constexpr double kDesignHeight = 1136;
constexpr const char* kDefaultSkillImage = "res/UI/ani_changjingeffect_bisha2_2 40.png";

// Id 0 stands for no effect and skips the table, so callers need a single null check for that and
// for an unknown id.
const EffectRow* effectRow(int id) {
    return id == 0 ? nullptr : g_effectConfig.find(id);
}

void playSound(const std::string& sound) {
    if (!sound.empty()) {
        playSoundEfc(sound);
    }
}

engine::Vec2 windowCentre() {
    const engine::Size window = engine::director().winSize();
    return {window.width / 2, window.height / 2};
}

engine::Vec2 jittered(engine::Vec2 point) {
    return {point.x, point.y + numberJitter()};
}

// A skill armature's movement for the side: the second for an enemy actor when it has one.
int sideMovement(const engine::Armature& armature, bool enemy) {
    return enemy && armature.movementCount() > 1 ? 1 : 0;
}

void removeLater(engine::Node& node, double seconds) {
    node.runAction(engine::sequence(engine::delayTime(seconds), engine::removeSelf()));
}

} // namespace

// The object has to be made by make_shared, because its steps call shared_from_this; nothing here
// stores it once start has returned.
void BattlePlaybackAction::play(clsBattlescene& scene, const BattleAction& action) {
    std::make_shared<BattlePlaybackAction>(scene, action)->start();
}

// An unknown skill id leaves row_ null. Such an action is not staged, and start takes it straight
// to the hits.
BattlePlaybackAction::BattlePlaybackAction(clsBattlescene& scene, const BattleAction& action)
    : scene_(scene), action_(action), row_(g_skillConfig.find(action.skill.id)),
      delayed_(action.kind == BattleActionKind::delaySkill), staged_(row_ != nullptr && isStaged(*row_)) {
    // The cards as they stand now: a later wave's card in a cell is not this action's.
    keepCard(action.pos);
    for (const SkillGroup& group : action.skill.groups) {
        for (const TargetResult& target : group.targets) {
            keepCard(target.pos);
        }
    }
}

// The shared pointer keeps the card object for the late steps even if the scene drops it from
// battleObjects. emplace keeps the first entry, so a cell named by several targets is stored once.
void BattlePlaybackAction::keepCard(int cell) {
    const auto found = scene_.battleObjects.find(cell);
    if (found != scene_.battleObjects.end() && found->second != nullptr) {
        cards_.emplace(cell, found->second);
    }
}

clsBattleObject* BattlePlaybackAction::actor() const {
    return cardOf(action_.pos);
}

// Null for a cell that held no card when the action was built; land and finish check for this.
clsBattleObject* BattlePlaybackAction::cardOf(int cell) const {
    const auto found = cards_.find(cell);
    return found != cards_.end() ? found->second.get() : nullptr;
}

// A staged skill pauses the main view for itself, so its steps are timed on the scene. Other
// skills are timed on gridNode.
engine::Node& BattlePlaybackAction::clock() const {
    return staged_ ? static_cast<engine::Node&>(scene_) : *scene_.gridNode;
}

void BattlePlaybackAction::after(engine::Node& on, double seconds, std::function<void()> step) {
    on.scheduleOnce(std::move(step), seconds);
}

// Calls ended once, at the armature's completion event or when the allowance runs out, whichever
// comes first. The time limit keeps the action going when the event does not come, for example
// because the armature was removed early. Both paths share one function object, so the later one
// finds it empty.
void BattlePlaybackAction::playToEnd(const engine::ArmaturePtr& armature, int movement,
                                     std::function<void()> ended, double allowance) {
    auto once = std::make_shared<std::function<void()>>(std::move(ended));
    auto endOnce = [once] {
        if (*once) {
            // The function is moved out and the field cleared before the call, since a moved-from
            // std::function is not guaranteed to be empty. What it captured is then released once
            // the call is over.
            auto call = std::move(*once);
            *once = nullptr;
            call();
        }
    };
    armature->setMovementEventCallback(
        [endOnce](engine::Armature&, engine::MovementEvent event, const std::string&) {
            if (event == engine::MovementEvent::Complete) {
                endOnce();
            }
        });
    armature->playByIndex(movement, 0);
    after(scene_, allowance, endOnce);
}

void BattlePlaybackAction::start() {
    scene_.spaceLayer->removeAllChildren();
    scene_.bStartFighting = true;
    // A delayed skill shows no wind-up, name or attack, and without a row there are no effects to
    // read for them.
    if (delayed_ || row_ == nullptr) {
        hits();
        return;
    }
    windUp();
}

void BattlePlaybackAction::windUp() {
    clsBattleObject* card = actor();
    if (staged_) {
        scene_.pauseMainView();
        // finish reads this flag to undo the pause, the shade, the panel order and the hidden
        // buttons; an action that is not staged leaves them alone.
        pausedField_ = true;
        // This has to follow pauseMainView, so that the acting card moves on while the field
        // stands still.
        card->resume();
        setShadeShown(scene_, true);
        if (ui::Widget* panel = panelAt(scene_, action_.pos)) {
            panel->setLocalZOrder(kActorStagedZ);
        }
        for (std::size_t i = 0; i < action_.skill.groups.size(); ++i) {
            for (const TargetResult& target : action_.skill.groups[i].targets) {
                if (ui::Widget* panel = panelAt(scene_, target.pos)) {
                    // Targets of the first group get 51 and those of the second 52, below the
                    // actor's 105. A target listed in both keeps the later value.
                    panel->setLocalZOrder(kTargetStagedZ + static_cast<int>(i) + 1);
                }
            }
        }
        scene_.flyLayer->setLocalZOrder(clsBattlescene::kZFlyLayerStaged);
        setSkillButtonsShown(scene_, false);
    }
    // Without a wind-up effect the name follows in the same call, with no wait.
    if (row_->effect_began == 0) {
        name();
        return;
    }
    // A card in its death gets no new skin or event, but the wait below still runs, so the timing
    // of the action stays the same.
    if (!inDeath(*card)) {
        if (const EffectRow* windUpRow = effectRow(row_->effect_began)) {
            card->changeSkin("effect_qishou", windUpRow->imageName);
        }
        card->doEvent("Skill", row_->action_began);
    }
    auto self = shared_from_this();
    after(clock(), leadSeconds(*row_), [self] { self->name(); });
}

// Leads to attack in one of three ways: at once without a name effect, after a fixed wait beside
// the card for an unstaged skill, or at the end of a full-window intro for a staged one.
void BattlePlaybackAction::name() {
    playSound(row_->sound_info);
    if (row_->effect_info == 0) {
        attack();
        return;
    }
    auto self = shared_from_this();
    const EffectRow* nameRow = effectRow(row_->effect_info);
    if (!staged_) {
        // A missing effect row drops just the picture; the wait further down still runs.
        if (nameRow != nullptr) {
            engine::ArmaturePtr armature = addArmature(nameRow->imageName);
            armature->setPosition(actor()->position);
            if (armature->bone("jinengming") != nullptr) {
                ui::BitmapLabelPtr label = createBMFFont(toUTF8(row_->name), clsBattlescene::kSkillNameFont);
                label->setAnchorPoint({0.5, 0.5});
                changeArmatureSkin(*armature, "jinengming", label);
            }
            scene_.addEffect(armature);
            // A weak handle: the armature may be gone when the callback fires, and lock then gives
            // null.
            engine::NodeHandle shown = armature->handle();
            playToEnd(armature, 0, [shown] {
                if (auto node = shown.lock()) {
                    removeLater(*node, kArmatureRemoveDelay);
                }
            });
        }
        // The simulation counts the same wait into the flights of the skill's projectiles.
        after(*scene_.gridNode, kNameSeconds, [self] { self->attack(); });
        return;
    }
    if (nameRow == nullptr) {
        attack();
        return;
    }
    engine::ArmaturePtr intro = addArmature(nameRow->imageName);
    intro->setPosition(windowCentre());
    // Scales the intro with the window height: 1136 gives 1 and 568 gives 0.5.
    intro->setScale(engine::director().winSize().height / kDesignHeight);
    intro->setTag(kTagSkillIntro);
    if (engine::ArmaturePtr skin = actor()->createSkin()) {
        changeArmatureSkin(*intro, "kapai1", skin);
    }
    const std::string image = row_->image_info.empty() ? kDefaultSkillImage : row_->image_info;
    for (const char* bone : {"jinengming1", "jinengming2"}) {
        if (intro->bone(bone) != nullptr) {
            changeArmatureSkin(*intro, bone, engine::Sprite::create(image));
        }
    }
    // The intro wears the actor's skin, so the body on the field is hidden meanwhile. attack shows
    // it again as its first step, whatever the style.
    if (engine::Armature* body = actor()->armature()) {
        body->setVisible(false);
    }
    scene_.addEffect(intro);
    engine::NodeHandle shown = intro->handle();
    // If the intro does not complete, the allowance in playToEnd still brings the action to
    // attack.
    playToEnd(intro, 0, [self, shown] {
        if (auto node = shown.lock()) {
            removeLater(*node, kArmatureRemoveDelay);
        }
        self->attack();
    });
}

// Picks the way the attack is shown. Every style ends up in hits, so the results reach the cards
// even when the attack effect has no row.
void BattlePlaybackAction::attack() {
    if (engine::Armature* body = actor()->armature()) {
        body->setVisible(true);
    }
    const EffectRow* attackRow = effectRow(row_->effect_atk);
    // A type outside the styles has nothing to carry its attack.
    switch (skillStyleOf(row_->type).value_or(SkillStyle{})) {
    case SkillStyle::OnTheSpot:
        attackOnTheSpot(attackRow);
        break;
    case SkillStyle::CardAttack:
        attackWithCard(attackRow);
        break;
    case SkillStyle::Dash:
        attackByDash(attackRow);
        break;
    case SkillStyle::EffectOnTargets:
        attackAtTargets(attackRow);
        break;
    case SkillStyle::FullScreenEffect:
        attackFullScreen(attackRow);
        break;
    default:
        hits();
        break;
    }
    // The space effect is added to any style. start has emptied spaceLayer beforehand, and a card
    // attack empties it again when its armature ends.
    if (row_->effect_space != 0) {
        scene_.showSpace(row_->effect_space, windowCentre());
    }
}

void BattlePlaybackAction::attackOnTheSpot(const EffectRow* attackRow) {
    playSound(row_->sound_atk);
    clsBattleObject* card = actor();
    if (attackRow != nullptr) {
        card->changeSkin("effect_gongji", attackRow->imageName);
    }
    // The movement needs an action name and a card that is not in its death; the hits are planned
    // either way.
    if (!row_->action_atk.empty() && !inDeath(*card)) {
        card->doEvent("Attack", row_->action_atk);
    }
    hits();
}

// An armature in the middle of the window, wearing the actor's skin, acts in place of the card.
// The card and its UI stay hidden until showActor.
void BattlePlaybackAction::attackWithCard(const EffectRow* attackRow) {
    playSound(row_->sound_atk);
    if (attackRow == nullptr) {
        hits();
        return;
    }
    clsBattleObject* card = actor();
    engine::ArmaturePtr armature = addArmature(attackRow->imageName);
    armature->setPosition(windowCentre());
    armature->setTag(kTagCardAttack);
    if (engine::ArmaturePtr skin = card->createSkin()) {
        changeArmatureSkin(*armature, "kapai1", skin);
    }
    if (engine::Armature* body = card->armature()) {
        body->setVisible(false);
    }
    card->hideUI();
    scene_.addEffect(armature);
    // Must be set before hits, which then schedules no finish of its own; the end of the armature
    // leads to finish through cardAttackEnded.
    finishFromArmature_ = true;
    // Has to run before the allowance is worked out, because it sets finishDelay_.
    hits();
    auto self = shared_from_this();
    engine::NodeHandle shown = armature->handle();
    const engine::Vec2 from = armature->position();
    // Its end finishes the action; the allowance covers the hits too.
    const double allowance = std::max(kLongestArmatureSeconds, finishDelay_);
    playToEnd(
        armature, sideMovement(*armature, actorIsEnemy()),
        [self, shown, from] {
            if (auto node = shown.lock()) {
                removeLater(*node, kArmatureRemoveDelay);
            }
            self->cardAttackEnded(from);
        },
        allowance);
}

// A picture of the card slides from the armature's place to the card's position in 0.2 s. The real
// card is shown and the action finished after the same 0.2 s, so the card comes back as the
// picture arrives.
void BattlePlaybackAction::cardAttackEnded(engine::Vec2 from) {
    clsBattleObject* card = actor();
    auto body = engine::Sprite::create(card->data != nullptr ? card->data->imageBody : std::string());
    body->setPosition(from);
    body->runAction(engine::sequence(engine::moveTo(kCardReturn, card->position), engine::removeSelf()));
    scene_.addEffect(body);
    scene_.spaceLayer->removeAllChildren();
    auto self = shared_from_this();
    after(scene_, kCardReturn, [self] {
        self->showActor();
        self->finish();
    });
}

void BattlePlaybackAction::showActor() {
    clsBattleObject* card = actor();
    // A card in its death is left as it is, so the end of an attack does not bring back the body
    // and UI that were hidden for it.
    if (inDeath(*card)) {
        return;
    }
    if (engine::Armature* body = card->armature()) {
        body->setVisible(true);
    }
    card->showUI();
}

// A sprite of the actor's body visits the targets one after another and returns, while the real
// card is hidden. Showing the effect and sound at each stop belongs to the sprite's actions; the
// results come from hits once the visits are over.
void BattlePlaybackAction::attackByDash(const EffectRow* attackRow) {
    if (attackRow == nullptr) {
        hits();
        return;
    }
    clsBattleObject* card = actor();
    auto dash = engine::Sprite::create(card->data != nullptr ? card->data->imageBody : std::string());
    dash->setPosition(card->position);
    dash->setScale(card->scale);
    std::vector<engine::ActionPtr> steps;
    for (const SkillGroup& group : action_.skill.groups) {
        for (const TargetResult& target : group.targets) {
            const clsBattleObject* aim = cardOf(target.pos);
            // A target without a card adds no steps, so it takes no time either.
            if (aim == nullptr) {
                continue;
            }
            steps.push_back(engine::delayTime(kDashWait));
            // The wait just pushed makes the size 1 on the first visit alone. The sprite fades out
            // on that move, stays faded through the later ones, and the fadeIn on the way back
            // restores it.
            if (steps.size() == 1) {
                steps.push_back(
                    engine::spawn(engine::moveTo(kDashMove, aim->position), engine::fadeOut(kDashMove)));
            } else {
                steps.push_back(engine::moveTo(kDashMove, aim->position));
            }
            const int effectId = row_->effect_atk;
            const std::string sound = row_->sound_atk;
            clsBattlescene* scene = &scene_;
            engine::Sprite* runner = dash.get();
            // The action runs on the sprite itself, so a plain pointer is enough; a shared one
            // would let the sprite's own action hold on to it.
            steps.push_back(engine::callFunc([scene, runner, effectId, sound] {
                scene->showEffect(effectId, runner->position());
                playSound(sound);
            }));
        }
    }
    // The hits and the way back follow the visits; they run on the scene's clock, which
    // runs the effect layer's time too, so a removed sprite cannot hold them.
    const double visits = static_cast<double>(steps.size() / 3) * (kDashWait + kDashMove);
    // Pushed after visits is computed, so that dividing by 3 counts just the wait, move and
    // callback of each visit. Two targets give 6 / 3 * 0.25 = 0.5 s until the hits and 0.8 s until
    // the card is shown again.
    steps.push_back(engine::spawn(engine::moveTo(kDashBack, card->position), engine::fadeIn(kDashBack)));
    steps.push_back(engine::removeSelf());
    dash->runAction(engine::sequence(std::move(steps)));
    if (engine::Armature* body = card->armature()) {
        body->setVisible(false);
    }
    card->hideUI();
    scene_.addEffect(dash);
    auto self = shared_from_this();
    after(scene_, visits, [self] { self->hits(); });
    after(scene_, visits + kDashBack, [self] { self->showActor(); });
}

void BattlePlaybackAction::attackAtTargets(const EffectRow* attackRow) {
    playSound(row_->sound_atk);
    if (attackRow == nullptr) {
        hits();
        return;
    }
    const int movement = actorIsEnemy() ? 1 : 0;
    for (const SkillGroup& group : action_.skill.groups) {
        const SkillEffect* effect = effectOf(group);
        // For effect types 6 and 7 one target per group shows the attack effect; the hits still go
        // to the whole group.
        const bool firstOnly = effect != nullptr && (effect->type == 6 || effect->type == 7);
        for (const TargetResult& target : group.targets) {
            const clsBattleObject* aim = cardOf(target.pos);
            // A target that gains a buff shows no attack effect and does not use up the single one
            // of a first-only group.
            if (aim == nullptr || target.addbuffid.value_or(0) != 0) {
                continue;
            }
            scene_.showEffect(row_->effect_atk, aim->position, 0, movement);
            if (firstOnly) {
                break;
            }
        }
    }
    hits();
}

void BattlePlaybackAction::attackFullScreen(const EffectRow* attackRow) {
    playSound(row_->sound_atk);
    if (attackRow != nullptr) {
        engine::ArmaturePtr armature = addArmature(attackRow->imageName);
        armature->setPosition(windowCentre());
        // An empty node on this bone, so the armature shows no card picture there.
        changeArmatureSkin(*armature, "kapai1", std::make_shared<engine::Node>());
        scene_.addEffect(armature);
        engine::NodeHandle shown = armature->handle();
        playToEnd(armature, sideMovement(*armature, actorIsEnemy()), [shown] {
            if (auto node = shown.lock()) {
                removeLater(*node, kArmatureRemoveDelay);
            }
        });
    }
    // The hits are timed from the start of the armature and do not wait for its end.
    hits();
}

// group.index counts from 1, so 1 reads the first slot. With three slots, 0 and 4 both give null,
// as does a slot without an effect.
const SkillEffect* BattlePlaybackAction::effectOf(const SkillGroup& group) const {
    if (row_ == nullptr || group.index < 1 || group.index > static_cast<int>(row_->effects.size())) {
        return nullptr;
    }
    const std::optional<SkillEffect>& effect = row_->effects[static_cast<std::size_t>(group.index - 1)];
    return effect ? &*effect : nullptr;
}

// Schedules the strikes of all groups at once, each group timed from this moment, and then the
// finish. Results are applied later, in strike and land.
void BattlePlaybackAction::hits() {
    const bool finalWave = scene_.curBattle == scene_.totalBattle;
    std::vector<HitSequence> sequences;
    auto self = shared_from_this();
    for (std::size_t i = 0; i < action_.skill.groups.size(); ++i) {
        const SkillGroup& group = action_.skill.groups[i];
        const SkillEffect* effect = effectOf(group);
        const HitTiming timing = hitTimingOf(effect);
        const std::optional<int> finalBlow = lastHitCell(group, finalWave, standingEnemyCards(scene_));
        HitSequence sequence = hitSequence(timing, delayed_, finalBlow.has_value());
        engine::Node& on = clock();
        // finalBlowAt is read under this check alone, because hitSequence was told by the same
        // has_value whether there is a final blow.
        if (finalBlow) {
            clsBattlescene* scene = &scene_;
            const int cell = *finalBlow;
            after(on, *sequence.finalBlowAt, [scene, cell] { scene->showLastHitted(cell); });
        }
        for (double moment : sequence.strikeAt) {
            const int hitCount = timing.hits;
            // The group is found again by index through self, which keeps the action alive until
            // the strike. hitCount goes along because land needs it to work out the amount of a
            // single strike.
            after(on, moment, [self, i, effect, hitCount] {
                self->strike(self->action_.skill.groups[i], effect, hitCount);
            });
        }
        sequences.push_back(std::move(sequence));
    }
    // Stored even when no finish is scheduled here, since attackWithCard reads it for its
    // allowance.
    finishDelay_ = finishDelay(sequences, scene_.bPause);
    // A delayed skill goes from start directly to hits and has no attack armature to end it, so it
    // schedules its finish here.
    if (!finishFromArmature_ || delayed_) {
        after(scene_, finishDelay_, [self] { self->finish(); });
    }
}

void BattlePlaybackAction::strike(const SkillGroup& group, const SkillEffect* effect, int hitCount) {
    const EffectRow* flyRow = effect != nullptr ? effectRow(effect->fly) : nullptr;
    for (const TargetResult& target : group.targets) {
        const clsBattleObject* aim = cardOf(target.pos);
        if (aim == nullptr) {
            continue;
        }
        // A delayed skill lands directly even if its effect names a flight.
        if (delayed_ || flyRow == nullptr) {
            land(target, effect, hitCount);
            continue;
        }
        auto self = shared_from_this();
        // The result is applied when showFly reports the arrival. target is captured by value and
        // self holds the action, so land does not depend on how long the flight takes.
        scene_.showFly(
            effect->fly, actor()->position, aim->position,
            [self, target, effect, hitCount] { self->land(target, effect, hitCount); },
            flightSeconds(target.delay), row_->pause);
    }
}

// Applies one strike to a target. It runs again for every strike of the group, so recorded totals
// pass through strikeAmount, while marks such as dead are simply set again.
void BattlePlaybackAction::land(const TargetResult& target, const SkillEffect* effect, int hitCount) {
    clsBattleObject* card = cardOf(target.pos);
    clsBattleObject* source = actor();
    // An unset hit means no outcome: neither a miss nor a hit is shown.
    if (card == nullptr || !target.hit) {
        return;
    }
    // A miss ends here, so it changes no hp, buffs or death marks.
    if (!*target.hit) {
        if (!inDeath(*card)) {
            card->doEvent("Miss");
            card->resume();
        }
        scene_.showEffect(kMissEffect, card->position);
        return;
    }
    if (row_ != nullptr) {
        playSound(row_->sound_hit);
    }
    if (effect != nullptr) {
        if (const EffectRow* hitRow = effectRow(effect->hit)) {
            card->changeSkin("effect_shouji", hitRow->imageName);
        }
        if (!effect->action_hit.empty() && !inDeath(*card)) {
            // windUp resumes just the actor after pausing the main view, so a target has to be
            // resumed to play its reaction.
            card->resume();
            card->doEvent("Hit", effect->action_hit);
        }
    }
    const double damage = target.damage.value_or(0);
    // A card in its death takes no more damage from a single strike, but a skill with several
    // strikes goes on taking hp and showing numbers.
    if (damage > 0 && (!inDeath(*card) || hitCount != 1)) {
        const double amount = strikeAmount(damage, hitCount);
        card->hp -= amount;
        scene_.showNumber(target.critical.value_or(false) ? NumberTypeCritical : NumberTypeHarm,
                          shownAmount(amount), jittered(card->position));
    }
    // The mark follows the record, even while hp is still above 0 between strikes. The Death event
    // waits for finish.
    if (target.dead.value_or(false)) {
        card->isDead = true;
    }
    if (source != nullptr) {
        const double reflected = target.refelect.value_or(0);
        if (reflected > 0) {
            const double amount = strikeAmount(reflected, hitCount);
            source->hp -= amount;
            scene_.showNumber(NumberTypeHarm, shownAmount(amount), jittered(source->position));
            // Reflected damage can also mark the actor dead without refelectDead, once its entity
            // is dead and the hp shown here has come down to 0 or less.
            if (source->entity != nullptr && source->entity->isDead() && source->hp <= 0) {
                source->isDead = true;
            }
        }
        if (target.refelectDead.value_or(false)) {
            source->isDead = true;
        }
    }
    const double heal = target.heal.value_or(0);
    if (heal > 0) {
        const double amount = strikeAmount(heal, hitCount);
        card->hp += amount;
        scene_.showNumber(NumberTypeHeal, shownAmount(amount), jittered(card->position));
    }
    const double suck = target.suck.value_or(0);
    // Without an actor card the gain is dropped; the target's own result is not affected.
    if (suck > 0 && source != nullptr) {
        const double amount = strikeAmount(suck, hitCount);
        source->hp += amount;
        scene_.showNumber(NumberTypeHeal, shownAmount(amount), jittered(source->position));
    }
    if (target.withstand.value_or(false)) {
        scene_.showEffect(kBlockEffect, card->position);
    }
    if (target.addbuffid.value_or(0) > 0) {
        card->addBuff(*target.addbuffid);
    }
    if (hitTimingOf(effect).shake) {
        scene_.shakeScene();
    }
    // The actor ticks too, because reflection and suck may have changed its hp. Both ticks come
    // last, after hp, marks and buffs have their new values.
    if (source != nullptr) {
        source->onTick(0);
    }
    card->onTick(0);
}

void BattlePlaybackAction::finish() {
    // Keeps actionCount from being lowered twice for one action.
    if (finished_) {
        return;
    }
    finished_ = true;
    if (pausedField_) {
        pausedField_ = false;
        scene_.resumeMainView();
        setShadeShown(scene_, false);
        restorePanelOrder(scene_);
        scene_.flyLayer->setLocalZOrder(clsBattlescene::kZFlyLayerAfterStaging);
        setSkillButtonsShown(scene_, true);
    }
    // Lowered before the Death events, so whatever they set off already sees this action as over.
    --scene_.actionCount;
    clsBattleObject* source = actor();
    for (const SkillGroup& group : action_.skill.groups) {
        for (const TargetResult& target : group.targets) {
            clsBattleObject* card = cardOf(target.pos);
            if (card == nullptr) {
                continue;
            }
            // Deaths are sent after the strikes have been played, so a card can show its hits
            // first. The inDeath check passes over a card whose death has already begun.
            if (target.dead.value_or(false) && !inDeath(*card)) {
                card->doEvent("Death");
            }
            // The actor's death by reflection is recorded on the targets, so it is looked for in
            // this loop as well.
            if (target.refelectDead.value_or(false) && source != nullptr && !inDeath(*source)) {
                source->doEvent("Death");
            }
        }
    }
}
