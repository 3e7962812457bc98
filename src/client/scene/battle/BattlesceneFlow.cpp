// The state machine, the two ticks, the fighting frame, the wave banner and the result.

#include "client/scene/battle/Battlescene.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Resolution.h"
#include "client/utils/Sound.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/battle/Battle.h"
#include "common/logic/battle/PvEBattle.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Labels.h"

#include <cstdio>

namespace {

constexpr const char* kCheckResponse = "battleCheckResponse";

// True for a skill or delayed skill whose config row has a positive pause. doFighting then stops
// draining the queue for this frame. An id without a row holds nothing.
bool holdsQueue(const BattleAction& action) {
    if (action.kind != BattleActionKind::skill && action.kind != BattleActionKind::delaySkill) {
        return false;
    }
    const SkillRow* row = g_skillConfig.find(action.skill.id);
    return row && row->pause > 0;
}

// Keeps up to 14 significant digits and drops trailing zeros, so 3.0 reads "3" and 0.1 + 0.2 reads
// "0.3".
std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", value);
    return text;
}

} // namespace

// Appearance can start only from Ready and Fighting only from BattleInfo, which forces the order
// of a wave; the other events are accepted from any state. The handler is picked by event name,
// not by target state. A handler may raise the next event itself, as doDialogue does through
// nextStep when there are no lines, so an event can come while another's onChange is still
// running.
void clsBattlescene::initStateMachine() {
    fsm::Config config;
    config.name = "battle scene";
    config.initial = StateReady;
    config.events = {
        {"Appearance", {StateReady}, StateAppearing},
        {"BattleInfo", {std::string(fsm::kAnyState)}, StateBattleInfo},
        {"Fighting", {StateBattleInfo}, StateFighting},
        {"Dialogue", {std::string(fsm::kAnyState)}, StateShowDialogue},
        {"Result", {std::string(fsm::kAnyState)}, StateGameResult},
        {"Reset", {std::string(fsm::kAnyState)}, StateReady},
    };
    config.onChange = [this](const fsm::Transition& t) {
        if (t.event == "Appearance") {
            doAppearance();
        } else if (t.event == "BattleInfo") {
            doBattleInfo();
        } else if (t.event == "Fighting") {
            onFightingEntered();
        } else if (t.event == "Dialogue") {
            doDialogue();
        } else if (t.event == "Result") {
            doResult();
        } else if (t.event == "Reset") {
            doReset();
        }
    };
    setupStateMachine(std::move(config));
}

// The type is a variant; when it holds something other than a string, no name matches.
bool clsBattlescene::typeIs(std::string_view name) const {
    const auto* text = std::get_if<std::string>(&type);
    return text && *text == name;
}

// The button stays hidden until fighting starts because onSkipButton ignores presses in any other
// state.
void clsBattlescene::onFightingEntered() {
    const bool skippable =
        typeIs("rob") || typeIs("mineRob") || typeIs("rankBattle") || (battle && battle->isReplay());
    if (skippable && btn_tiaoguo) {
        btn_tiaoguo->setVisible(true);
    }
}

void clsBattlescene::onEnter() {
    engine::director().scheduler().setTimeScale(chosenTimeScale());
    hideTransition();
    GetGuideManager().start();
    if (typeIs("floorBattle")) {
        playBGM("BGM_Fight_Floor");
    } else if (typeIs("bossBattle")) {
        playBGM("BGM_Fight_WorldBoss");
    } else {
        playBGM(bBossBattle ? "BGM_Fight_Boss" : "BGM_Fight_Normal");
    }
}

void clsBattlescene::onCleanup() {
    unschedule(scheduleID);
    unschedule(battleScheduleID);
    cancelObjectCalls();
    // The scheduler belongs to the director and outlives this scene, so the player's chosen speed
    // must be taken off here or the next scene would run at it.
    engine::director().scheduler().setTimeScale(g_speed);
    engine::textureCache().removeUnusedTextures();
}

void clsBattlescene::onTick(double dt) {
    // Runs ahead of the pause check, so texture cleaning goes on while the battle stands still.
    cleanUnusedTexture(dt);
    if (!g_User.battle || bPause) {
        return;
    }
    if (isState(StateFighting)) {
        // Actions are played before the cards tick, so a card gets its tick in the same frame as
        // an action that was started on it.
        doFighting();
        for (auto& [cell, card] : battleObjects) {
            card->onTick(dt);
        }
        updateClock(dt);
    }
}

// One label counts up the seconds given to onTick while fighting; the other counts down what is
// left of the battle limit. With a limit of 90 and 30 elapsed it is given 60.
void clsBattlescene::updateClock(double dt) {
    localTimer += dt;
    if (localTime) {
        localTime->setString("本地时间：" + decimal(localTimer));
    }
    if (serviceTime && battle) {
        serviceTime->setString(clockText(VAR_BATTLE_TIME - battle->curTime()));
    }
}

// Moves the simulation by the fixed kBattleStep whatever time really passed. It has its own
// schedule, apart from onTick, which plays the actions the simulation queues.
void clsBattlescene::onBattleTick(double) {
    // A new wave waits for the frame to see it before the simulation moves on.
    if (bPause || !g_User.battle || !bEverythingReady || bNewCheckpoint || !isState(StateFighting)) {
        return;
    }
    clsBattle& running = *g_User.battle;
    running.onTick(kBattleStep);
    // The cast gives null for a battle without waves. Once raised, the flag blocks further steps
    // until doFighting or startFighting lowers it.
    const auto* waves = dynamic_cast<const clsPvEBattle*>(&running);
    if (waves && waves->isNewCheckpoint()) {
        bNewCheckpoint = true;
    }
}

void clsBattlescene::doFighting() {
    // g_User owns the battle, so the plain pointer is fetched again each frame before use.
    battle = g_User.battle.get();
    if (!battle) {
        return;
    }
    int popped = 0;
    while (const BattleAction* action = battle->popAction()) {
        playAction(action);
        ++popped;
        // Checked after playing, so the pausing skill itself has already started and only the
        // actions behind it wait. The action is read again here, so the pointer must stay valid
        // through playAction.
        if (holdsQueue(*action)) {
            break;
        }
    }
    if (bNewCheckpoint) {
        if (bStartFighting) {
            // Stops the simulation until startFighting sets it again for the next wave.
            bEverythingReady = false;
        } else {
            // Nothing of this wave was fought: the new wave simply goes on.
            bNewCheckpoint = false;
        }
    }
    // A live battle must have both ended and received its result record; a replay needs only its
    // own result.
    const bool ended = (resultInfo && battle->isEnded()) || (battle->isReplay() && battle->result());
    // Nothing popped and no action still running means the last animations have played out, so the
    // dialogue does not cut them short.
    if (popped == 0 && actionCount == 0 && bStartFighting && (bNewCheckpoint || ended)) {
        doEvent("Dialogue");
        for (auto& [cell, card] : battleObjects) {
            card->setSkillEnable(false);
        }
    }
    // A result of End goes straight on, without waiting for the queue or running actions.
    if (battle->result() == Enum_Result::End) {
        doEvent("Dialogue");
    }
    watchCheckAwait();
}

// Matters only when the battle has ended but no result record has come. The flag remembers that
// the check was seen pending, so the exit button appears once, on the frame the wait stops:
// pending, pending, gone shows it on the third frame and does nothing on the fourth.
void clsBattlescene::watchCheckAwait() {
    if (resultInfo || !battle->isEnded()) {
        return;
    }
    if (g_eventResponse.isPending(kCheckResponse)) {
        bCheckAwaited = true;
    } else if (bCheckAwaited) {
        // The check's await ran out: the player may leave; a late answer still goes on.
        bCheckAwaited = false;
        showExit();
    }
}

// Builds one sequence ending in startFighting. Wave 1 of 1 gets the start effect alone, wave 1 of
// 3 the effect and then the banner, wave 2 of 3 just the banner.
void clsBattlescene::doBattleInfo() {
    std::vector<engine::ActionPtr> steps;
    if (curBattle == 1) {
        steps.push_back(engine::callFunc([this] { showEffect(kStartEffect, windowCentre()); }));
        steps.push_back(engine::delayTime(kBannerDelay));
    }
    if (curBattle > 1 || totalBattle > 1) {
        steps.push_back(engine::callFunc([this] { showBanner(); }));
        steps.push_back(engine::delayTime(kBannerDelay));
    }
    steps.push_back(engine::callFunc([this] { startFighting(); }));
    runAction(engine::sequence(std::move(steps)));
}

engine::Vec2 clsBattlescene::windowCentre() {
    return {g_windowsSize.width / 2, g_windowsSize.height / 2};
}

void clsBattlescene::showBanner() {
    engine::ArmaturePtr banner = addArmature(kBannerArmature);
    // Without the armature only the banner is lost; the sequence in doBattleInfo still reaches
    // startFighting.
    if (!banner) {
        return;
    }
    // Each number is a single picture, so 3 becomes the prefix followed by "3.png".
    const auto digit = [](int n) {
        return engine::Sprite::create(std::string(kBannerDigitPrefix) + std::to_string(n) + ".png");
    };
    changeArmatureSkin(*banner, "diji", digit(curBattle));
    changeArmatureSkin(*banner, "huihe", digit(totalBattle));
    banner->setPosition(windowCentre());
    banner->setMovementEventCallback(
        [](engine::Armature& armature, engine::MovementEvent event, const std::string&) {
            if (event == engine::MovementEvent::Complete) {
                // Works on the armature it is handed and captures nothing, so the banner does not
                // keep itself alive.
                armature.runAction(engine::sequence(engine::delayTime(0.1), engine::removeSelf()));
            }
        });
    effectLayer->addChild(banner);
    banner->playByIndex(0, 0);
}

void clsBattlescene::startFighting() {
    doEvent("Fighting");
    bEverythingReady = true;
    bNewCheckpoint = false;
    // Later waves come through here too; a schedule left from before would step the simulation
    // twice as often.
    unschedule(battleScheduleID);
    battleScheduleID = schedule([this](double dt) { onBattleTick(dt); }, kBattleTickSeconds);
}

// The delay is chosen by whether the scene is paused at this moment, not when it runs out. A
// replay has no result to show and leaves instead.
void clsBattlescene::doResult() {
    const double delay = bPause ? kResultDelayPaused : kResultDelay;
    runAction(engine::sequence(engine::delayTime(delay), engine::callFunc([this] {
                                   if (battle && battle->isReplay()) {
                                       leaveBattle();
                                       return;
                                   }
                                   showResult();
                               })));
}

// Both schedules stop first, so no frame plays actions while the battle is run to its end. The
// cards then take over the final values directly, and doResult is called without raising the
// Result event.
void clsBattlescene::skipAllActions() {
    unschedule(scheduleID);
    unschedule(battleScheduleID);
    if (battle) {
        battle->runToEnd();
    }
    for (auto& [cell, card] : battleObjects) {
        card->syncInfo();
    }
    doResult();
}

void clsBattlescene::leaveBattle() {
    showTransition([] { engine::director().popScene(); });
}
