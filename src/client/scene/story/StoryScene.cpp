#include "client/scene/story/StoryScene.h"

#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/packetHandler/battleHandler/PlayerBattleSide.h"
#include "client/scene/battle/BattlesceneProlog.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Layout.h"
#include "client/utils/Resolution.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/battle/PrologBattle.h"
#include "platform/engine/Director.h"
#include "platform/ui/Panel.h"

clsStoryScene::clsStoryScene() {
    ui::WidgetPtr root = createwidget(kLayout);
    if (!root) {
        root = std::make_shared<ui::Panel>();
    }
    root->setContentSize(g_windowsSize);
    root->setTouchEnabled(true);
    addTouchEndEvent(
        *root, [this](ui::Widget&) { tap(); }, "");
    addChild(root);

    story_ = addArmature(kArmature);
    if (story_) {
        story_->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
        story_->setScale(g_windowsSize.height / 1136);
        story_->setMovementEventCallback(
            [this](engine::Armature&, engine::MovementEvent event, const std::string&) {
                if (event == engine::MovementEvent::Complete) {
                    onMovementEnded();
                }
            });
        addChild(story_, 1);
        story_->play("1");
    }
}

void clsStoryScene::onEnter() {
    hideTransition();
    playBGM("BGM_juqing1");
}

void clsStoryScene::onCleanup() {
    // A fast-forward must not outlive the story.
    engine::director().scheduler().setTimeScale(g_speed);
}

void clsStoryScene::onMovementEnded() {
    ready_ = true;
    engine::director().scheduler().setTimeScale(g_speed);
    scheduleOnce(
        [this] {
            if (ready_) {
                advance();
            }
        },
        kAutoAdvanceSeconds);
}

void clsStoryScene::tap() {
    if (movement_ > kMovements) {
        return;
    }
    if (!ready_) {
        engine::director().scheduler().setTimeScale(g_speed * kFastForward);
        return;
    }
    advance();
}

void clsStoryScene::advance() {
    ++movement_;
    ready_ = false;
    if (movement_ <= kMovements) {
        if (story_) {
            story_->play(std::to_string(movement_));
        }
        return;
    }
    startPrologue();
}

void clsStoryScene::startPrologue() {
    // The prologue battle is pushed over the new hub, which the player enters when it pops.
    showTransition([] {
        engine::director().replaceScene(clsMainScene::create());
        const auto init = [](clsBattle& battle) {
            static_cast<clsPrologBattle&>(battle).C_init(kPrologCheckpoint, kPrologSeed,
                                                         battlePlayerOf(g_User));
        };
        if (beginBattle(std::make_shared<clsPrologBattle>(), init)) {
            engine::director().pushScene(clsBattlescene::create<clsBattlesceneProlog>());
        }
    });
}
