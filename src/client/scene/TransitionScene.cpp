/*
 * Runs a scene change around one armature: movement "1" closes it, "2" holds it and "3" opens it.
 * showTransition and hideTransition start a movement and store a callback, and onMovement carries
 * on from the armature's completion events. The hint lives in one process-wide object, which is
 * how the scene entered next opens with the same card.
 */
#include "client/scene/TransitionScene.h"

#include "CH/ch_noticeTips/LoadingTips.h"
#include "client/utils/Armatures.h"
#include "client/utils/Resolution.h"
#include "common/logic/config/GameData.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Sprite.h"

#include <utility>

namespace {

constexpr const char* kCover = "1";
constexpr const char* kHold = "2";
constexpr const char* kUncover = "3";
constexpr const char* kPortraitBone = "kapai1";
constexpr const char* kHintBone = "text";

TransitionHint& hint() {
    static TransitionHint pending;
    return pending;
}

} // namespace

clsTransitionScene::clsTransitionScene()
    : transition_(addArmature(kArmatureName)), noTouchLayer_(ui::Panel::create()) {
    transition_->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    transition_->setVisible(false);
    addChild(transition_, kCoverZOrder);
    noTouchLayer_->setContentSize(g_windowsSize);
    noTouchLayer_->setTouchEnabled(true);
    noTouchLayer_->setVisible(false);
    addChild(noTouchLayer_, kBlockerZOrder);
    // The armature is the scene's child, so the callback never outlives the scene.
    transition_->setMovementEventCallback(
        [this](engine::Armature&, engine::MovementEvent event, const std::string& movement) {
            onMovement(event, movement);
        });
}

void clsTransitionScene::showTransition(std::function<void()> onCovered) {
    // A hint still pending is kept, so a second cover before the uncover shows the same card
    // again.
    if (hint().heroId == -1) {
        const LoadingTip tip = getTransitionRandomTips();
        hint() = {tip.heroId, tip.text};
    }
    showCover();
    transition_->play(kCover);
    callBackFunc_ = std::move(onCovered);
    phase_ = Phase::covering;
}

void clsTransitionScene::hideTransition(std::function<void()> onUncovered) {
    // This lookup also catches a scene entered without a cover before it, where heroId is still
    // -1.
    if (g_heroConfig.find(hint().heroId) == nullptr) {
        return;
    }
    showCover();
    transition_->play(kUncover);
    hideCallBack_ = std::move(onUncovered);
    phase_ = Phase::uncovering;
}

// Both directions dress the armature anew, because the scene that opens has its own armature and
// shares just the hint with the one that closed.
void clsTransitionScene::showCover() {
    transition_->setVisible(true);
    noTouchLayer_->setVisible(true);
    // Without the partner table (before the tables load) the card shows no portrait.
    if (const HeroRow* hero = g_heroConfig.find(hint().heroId)) {
        changeArmatureSkin(*transition_, kPortraitBone, engine::Sprite::create(hero->imageBody));
    }
    changeArmatureSkin(*transition_, kHintBone, createBMFFont(hint().text, kHintFont));
}

void clsTransitionScene::onMovement(engine::MovementEvent event, const std::string& movement) {
    // The end of the hold movement matches neither branch below, so it changes nothing.
    if (event != engine::MovementEvent::Complete) {
        return;
    }
    if (movement == kCover) {
        transition_->play(kHold);
        runAction(engine::sequence(engine::delayTime(kCoveredDelay), engine::callFunc([this] {
                                       // The phase is reset before the callback runs, so a cover
                                       // started from inside the callback keeps its own phase.
                                       if (phase_ == Phase::covering) {
                                           phase_ = Phase::none;
                                       }
                                       // A copy: the callback may start another cover.
                                       if (std::function<void()> covered = callBackFunc_) {
                                           covered();
                                       }
                                   })));
    } else if (movement == kUncover) {
        transition_->setVisible(false);
        noTouchLayer_->setVisible(false);
        // If a later showTransition has already set the phase to covering, it stays that way.
        if (phase_ == Phase::uncovering) {
            phase_ = Phase::none;
        }
        // The hint goes before the callback, so a cover started from there picks a new one.
        clearPendingHint();
        // The field is emptied before the call, so a callback stored by a nested hideTransition is
        // not wiped afterwards.
        if (std::function<void()> done = std::exchange(hideCallBack_, nullptr)) {
            done();
        }
    }
}

const TransitionHint& clsTransitionScene::pendingHint() {
    return hint();
}

void clsTransitionScene::clearPendingHint() {
    hint() = {};
}
