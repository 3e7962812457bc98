// The buttons, the counted pause, the layers, the tutorial target and the diagnostics.

#include "client/scene/battle/BattleSettings.h"
#include "client/scene/battle/Battlescene.h"
#include "client/user/FunctionGate.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/guide/GuideManager.h"
#include "common/logic/battle/Battle.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/host/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetLookup.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kAutoOn = "res/UI/zhandouchangjing/btn_zidong02.png";
constexpr const char* kAutoOff = "res/UI/zhandouchangjing/btn_zidong01.png";
constexpr const char* kSpeedQuick = "res/UI/zhandouchangjing/btn_jiasu02.png";
constexpr const char* kSpeedNormal = "res/UI/zhandouchangjing/btn_jiasu01.png";

// Groups ids by hundreds, so 50012 gives 500. Flooring the quotient keeps a negative id out of
// family 0: -50 gives -1, where integer division would give 0.
int family(int rowId) {
    return static_cast<int>(std::floor(rowId / 100.0));
}

} // namespace

// Each lookup can come back null when the layout lacks the button, so every use is guarded. Skip
// and exit start hidden; onFightingEntered and showExit bring them up.
void clsBattlescene::initButtons() {
    btn_zidong = ui::findAs<ui::Button>(ui.get(), "btn_zidong");
    btn_jiasu = ui::findAs<ui::Button>(ui.get(), "btn_jiasu");
    btn_tiaoguo = ui::findAs<ui::Button>(ui.get(), "btn_tiaoguo");
    btnExit = ui::findAs<ui::Button>(ui.get(), "btn_exit");
    if (btn_zidong) {
        btn_zidong->setLocalZOrder(kZAutoButton);
        btn_zidong->setVisible(true);
        addButtonEvent(*btn_zidong, [this](ui::Widget&) { onAutoButton(); });
    }
    storeAutoUseSkill(storedAutoUseSkill());
    applyAutoUseSkill();
    if (btn_jiasu) {
        btn_jiasu->setVisible(true);
        addButtonEvent(*btn_jiasu, [this](ui::Widget&) { onSpeedButton(); });
    }
    refreshSpeedTexture();
    if (btn_tiaoguo) {
        btn_tiaoguo->setVisible(false);
        addButtonEvent(*btn_tiaoguo, [this](ui::Widget&) { onSkipButton(); });
    }
    if (btnExit) {
        btnExit->setVisible(false);
        addButtonEvent(*btnExit, [this](ui::Widget&) { leaveBattle(); });
    }
}

// Takes the stored setting as the one source and pushes it to both the button picture and the
// simulation. Either may be absent, and the other is still updated.
void clsBattlescene::applyAutoUseSkill() {
    const bool on = storedAutoUseSkill();
    if (btn_zidong) {
        btn_zidong->loadTextureNormal(ui::TextureRef::file(on ? kAutoOn : kAutoOff));
    }
    if (battle) {
        battle->setAutoUseSkill(on);
    }
}

void clsBattlescene::onAutoButton() {
    // A closed gate returns before anything is stored, so the setting and the picture stay in
    // step.
    if (!checkFunctionOpenned(Enum_Function::AutoSkill)) {
        return;
    }
    storeAutoUseSkill(!storedAutoUseSkill());
    applyAutoUseSkill();
}

void clsBattlescene::refreshSpeedTexture() {
    if (btn_jiasu) {
        btn_jiasu->loadTextureNormal(
            ui::TextureRef::file(storedGameSpeed() > VAR_GAMESPEED_NORMAL ? kSpeedQuick : kSpeedNormal));
    }
}

void clsBattlescene::onSpeedButton() {
    if (!checkFunctionOpenned(Enum_Function::upSpeed)) {
        return;
    }
    // Any stored speed above normal counts as quick, so a press from such a value goes back to
    // normal. The store comes first because chosenTimeScale and refreshSpeedTexture both read it
    // back.
    storeGameSpeed(storedGameSpeed() > VAR_GAMESPEED_NORMAL ? VAR_GAMESPEED_NORMAL : VAR_GAMESPEED_QUICK);
    engine::director().scheduler().setTimeScale(chosenTimeScale());
    refreshSpeedTexture();
}

// The player's choice multiplies the global speed: a stored 2 with g_speed 1.5 gives 3. onCleanup
// puts back g_speed alone.
double clsBattlescene::chosenTimeScale() const {
    return storedGameSpeed() * g_speed;
}

void clsBattlescene::restoreChosenSpeed() {
    engine::director().scheduler().setTimeScale(chosenTimeScale());
}

void clsBattlescene::onSkipButton() {
    if (!isState(StateFighting) || bSkipped) {
        return;
    }
    // Set before either way out, so a second press does nothing while the result or the transition
    // is still pending.
    bSkipped = true;
    if (battle && battle->isReplay()) {
        leaveBattle();
        return;
    }
    skipAllActions();
}

// Pauses nest. After two calls one resumeMainView only lowers the count to 1 and everything stays
// still; the second one releases it.
void clsBattlescene::pauseMainView() {
    ++pauseCount;
    gridNode->pause();
    pauseFly();
    bPause = true;
    for (auto& [cell, card] : battleObjects) {
        card->pause();
    }
}

void clsBattlescene::resumeMainView() {
    // A resume without a matching pause is ignored, which keeps the count from going negative and
    // spoiling the next pair.
    if (pauseCount <= 0) {
        pauseCount = 0;
        return;
    }
    --pauseCount;
    if (pauseCount > 0) {
        return;
    }
    gridNode->resume();
    resumeFly();
    bPause = false;
    for (auto& [cell, card] : battleObjects) {
        card->resume();
    }
}

// Touches the children of flyLayer alone. Whatever sits in flyLayerMax keeps moving during a
// pause, and addFly relies on that.
void clsBattlescene::pauseFly() {
    for (const engine::NodePtr& fly : flyLayer->children()) {
        fly->pause();
    }
}

void clsBattlescene::resumeFly() {
    for (const engine::NodePtr& fly : flyLayer->children()) {
        fly->resume();
    }
}

// A positive pause argument matters only while the scene is paused: the node then goes to
// flyLayerMax. In every other case it joins flyLayer and stops with the next pause.
void clsBattlescene::addFly(engine::NodePtr node, int pause) {
    if (!node) {
        return;
    }
    (bPause && pause > 0 ? flyLayerMax : flyLayer)->addChild(std::move(node));
}

void clsBattlescene::addEffect(engine::NodePtr node) {
    if (node) {
        effectLayer->addChild(std::move(node));
    }
}

void clsBattlescene::showExit() {
    if (btnExit) {
        btnExit->setEnabled(true);
        btnExit->setVisible(true);
    }
}

void clsBattlescene::gameover() {
    showExit();
    unschedule(scheduleID);
}

// Returns the skill button of the first card whose id family fits. A heroId of 0 accepts families
// 500 and 501; 50103 accepts any card from 50100 to 50199.
ui::Button* clsBattlescene::getGuideTarget(int heroId) {
    for (auto& [cell, card] : battleObjects) {
        if (!card->data) {
            continue;
        }
        const int rowFamily = family(card->data->id);
        const bool match = heroId == 0 ? (rowFamily == 500 || rowFamily == 501) : rowFamily == family(heroId);
        if (match) {
            return card->btn_skill();
        }
    }
    // With no fitting card there is nothing to point at, so the guide's current event is skipped
    // and the caller gets null.
    GetGuideManager().skipCurrentEvent();
    return nullptr;
}

clsBattlescene* GetBattleScene() {
    engine::Scene* running = engine::director().runningScene();
    return running && running->tag() == kTagBattleScene ? dynamic_cast<clsBattlescene*>(running) : nullptr;
}

// Null means no battle scene is running or the cell has no card. The scene's map keeps ownership,
// so the pointer should not be held across resetNpcs, which erases entries.
clsBattleObject* GetBattleObject(int cell) {
    clsBattlescene* scene = GetBattleScene();
    if (!scene) {
        return nullptr;
    }
    const auto found = scene->battleObjects.find(cell);
    return found == scene->battleObjects.end() ? nullptr : found->second.get();
}

void ShowBattleObjectState() {
    clsBattlescene* scene = GetBattleScene();
    if (!scene) {
        return;
    }
    for (const auto& [cell, card] : scene->battleObjects) {
        char line[160];
        // The size limit cuts a long state name off instead of overrunning the line. A card
        // without an entity is reported as alive.
        std::snprintf(line, sizeof line, "cell %d hp %g state %s unit %s", cell, card->hp,
                      card->getState().c_str(), card->entity && card->entity->isDead() ? "dead" : "alive");
        host::logLine(line);
    }
}
