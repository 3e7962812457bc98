/*
 * Copies what a sprite shows and its anchor only; position, scale and opacity are left to the
 * caller.
 */
#include "client/utils/GhostCopy.h"

engine::SpritePtr ghostCopyOf(const engine::Sprite& picture) {
    // The frame goes first, as it may be just a region of a larger atlas texture.
    engine::SpritePtr ghost = picture.spriteFrame()
                                  ? engine::Sprite::createWithSpriteFrame(picture.spriteFrame())
                                  : engine::Sprite::create();
    if (!picture.spriteFrame() && picture.texture()) {
        ghost->setTexture(picture.texture());
    }
    ghost->setAnchorPoint(picture.anchorPoint());
    return ghost;
}
