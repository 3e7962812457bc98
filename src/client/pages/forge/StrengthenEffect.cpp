/*
 * Adds a fresh effect to the given card at each call and plays the sound, which does not depend on
 * there being a card.
 */
#include "client/pages/forge/StrengthenEffect.h"

#include "client/object/effect/Effect.h"
#include "client/utils/Sound.h"

#include <memory>

void playStrengthenEffect(engine::Node* card) {
    if (card != nullptr) {
        auto effect = std::make_shared<clsEffect>();
        effect->initWithType(kStrengthenEffect);
        effect->setPosition(card->contentSize().width / 2, card->contentSize().height / 2);
        card->addChild(effect, kStrengthenEffectZOrder);
        effect->play();
    }
    playSoundEfc(kStrengthenSound);
}
