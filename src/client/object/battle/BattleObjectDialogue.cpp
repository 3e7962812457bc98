/*
 * Prepares a card's speech bubble once and pops it up with new text on each request.
 * initDialogueBox builds it hidden and centred and, for some cells, moves, scales and mirrors it;
 * speak then fills in the label and animates the box. While there is no box, because the layout
 * failed to load or was not built yet, speak does nothing.
 */
#include "client/object/battle/BattleObject.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr const char* kDialogueLayout = "res/UI/ui_duibaipaopao.json";

struct BubblePlace {
    int cell;
    engine::Vec2 position;
    bool mirrored;
    double scale;
};

// Cells the layout's own placement does not suit.
constexpr BubblePlace kBubblePlaces[] = {
    {2, {-200, 0}, true, 1.4},  {4, {190, 80}, false, 1.8}, {6, {-210, 80}, true, 1.8},
    {7, {210, 70}, false, 1.8}, {9, {-240, 65}, true, 1.8}, {11, {-240, 100}, true, 1.8},
};

} // namespace

void clsBattleObject::initDialogueBox() {
    dialogueBox_ = createwidget(kDialogueLayout);
    if (!dialogueBox_)
        return;
    addChild(dialogueBox_);
    ::setCascadeOpacityEnabled(*dialogueBox_, true);
    adjustAnchorPointToCenter(*dialogueBox_);
    dialogueBox_->setVisible(false);
    for (const BubblePlace& place : kBubblePlaces) {
        if (place.cell != index)
            continue;
        dialogueBox_->setPosition(place.position);
        dialogueBox_->setScale(place.scale);
        // Only the background's sprite is flipped, not the box, which also holds the text label.
        if (auto* background = getwidget<ui::ImageView>(dialogueBox_.get(), "img_bg"))
            background->sprite().setFlippedX(place.mirrored);
    }
}

void clsBattleObject::speak(const std::string& text) {
    if (!dialogueBox_)
        return;
    // The resting scale is read once, before the first shrink; reading it during a later tween
    // could pick up a reduced value. In cell 4 it is 1.8, so the bubble starts at 0.9.
    if (!dialogueScale_)
        dialogueScale_ = dialogueBox_->scale();
    dialogueBox_->setVisible(true);
    dialogueBox_->setOpacity(0);
    dialogueBox_->setScale(*dialogueScale_ / 2);
    setLabelText(dialogueBox_.get(), "lbt_duibai", text, false);
    dialogueBox_->runAction(engine::spawn(engine::fadeTo(0.1, 255), engine::scaleTo(0.1, *dialogueScale_),
                                          engine::moveBy(0.1, {0, 50})));
}
