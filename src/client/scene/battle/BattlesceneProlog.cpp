/*
 * Plays a PvE battle in which a card with a full gauge can stop the field to speak. speaking_ ties
 * the parts together: a cell enters it with the pause its line takes and leaves it in endLine,
 * which gives that pause back. The end of the battle answers whatever lines are still open before
 * the scene is popped.
 */
#include "client/scene/battle/BattlesceneProlog.h"

#include "CH/ch_activity/Prolog.h"
#include "client/SendMsg.h"
#include "client/utils/Armatures.h"
#include "platform/engine/Director.h"
#include "platform/ui/Button.h"

#include <login.pb.h>

void clsBattlesceneProlog::initMap() {
    clsBattlescenePVE::initMap();
    for (ui::Button* button : {btn_zidong, btn_jiasu}) {
        if (button != nullptr) {
            button->setVisible(false);
        }
    }
}

void clsBattlesceneProlog::onObjectSkillSpFull(int cell) {
    const auto found = battleObjects.find(cell);
    // A cell already speaking is turned away, so it takes no second pause that a single endLine
    // could not undo.
    if (found == battleObjects.end() || found->second->data == nullptr || speaking_.contains(cell)) {
        return;
    }
    clsBattleObject& card = *found->second;
    const std::optional<std::string_view> line = ch_getPrologContent(card.data->id);
    if (!line || line->empty()) {
        return;
    }
    // From here the pause must be matched by one endLine for this cell, so the checks that can
    // refuse the line come before it.
    pauseMainView();
    speaking_.insert(cell);
    if (card.handTip() != nullptr) {
        card.handTip()->setVisible(true);
    }
    card.speak(std::string(*line));
    if (card.isEnemySide()) {
        // The card's own call comes only when its bar reached 99% first; this one always does.
        callLater(kEnemyLineSeconds, [this, cell] { endLine(cell); });
        return;
    }
    showHand(cell);
}

void clsBattlesceneProlog::showHand(int cell) {
    // The hand is built at the first partner line and reused afterwards; without its armature the
    // line still works, only unpointed.
    if (!hand_) {
        hand_ = addArmature(kHandArmature);
        if (!hand_) {
            return;
        }
        hand_->setAnchorPoint({0.5, 0.5});
        hand_->setScale(kHandScale);
        addChild(hand_, kZHand);
        hand_->playByIndex(0);
    }
    ui::Widget* panel = panels[cell];
    if (panel == nullptr) {
        return;
    }
    const engine::Size size = panel->contentSize();
    const engine::Vec2 world = panel->convertToWorldSpace({0, 0});
    // The hand sits over the middle of the cell's panel, lowered by 85: a panel 100 high with its
    // origin at y 20 puts it at y -15.
    hand_->setPosition(world.x + size.width / 2, world.y + size.height / 2 - kHandLift);
    hand_->setVisible(true);
}

void clsBattlesceneProlog::onObjectUseSkill(int cell) {
    endLine(cell);
}

// Undone by the pause the line took, not by the bubble still showing: a card that died or
// whose bubble went another way still gives the field back.
void clsBattlesceneProlog::endLine(int cell) {
    // A skill used without an open line, or a timer firing after the press, finds no entry and
    // must not resume the field.
    if (speaking_.erase(cell) == 0) {
        return;
    }
    resumeMainView();
    const auto found = battleObjects.find(cell);
    if (found != battleObjects.end() && found->second->dialogueBox() != nullptr) {
        found->second->dialogueBox()->setVisible(false);
    }
    if (hand_) {
        hand_->setVisible(false);
    }
}

void clsBattlesceneProlog::finishBattle() {
    // endLine takes the cell by value and erases it, so the set shrinks each round and the loop
    // ends.
    while (!speaking_.empty()) {
        endLine(*speaking_.begin());
    }
    if (bPrologCompleted_) {
        return;
    }
    bPrologCompleted_ = true;
    showTransition([] { engine::director().popScene(); });
    sendMsg("completeProlog", completeProlog{});
}
