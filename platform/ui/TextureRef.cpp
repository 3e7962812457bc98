/*
 * Turns an image reference into what a sprite shows, either directly with applyTexture or as a
 * frame from wholeFrame that showPartOf can cut. Files and atlas frames take separate routes but
 * end in the same frame type, so bars need only one way of cutting. fitSprite then works from the
 * sprite's current content size, so the image has to be set before it.
 */
#include "platform/ui/TextureRef.h"

#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/core/Log.h"

#include <algorithm>

namespace ui {

void applyTexture(engine::Sprite& sprite, const TextureRef& ref) {
    if (ref.source == TextureSource::Frame) {
        sprite.setSpriteFrame(ref.name);
    } else {
        sprite.setTexture(ref.name);
    }
}

void fitSprite(engine::Sprite& sprite, engine::Size size) {
    const engine::Size art = sprite.contentSize();
    sprite.setAnchorPoint({0, 0});
    sprite.setPosition(0, 0);
    // Art 50 wide on a size of 200 gives a scale of 4. A side of zero keeps the scale 1, which
    // avoids dividing by zero.
    sprite.setScaleX(art.width > 0 ? size.width / art.width : 1);
    sprite.setScaleY(art.height > 0 ? size.height / art.height : 1);
}

engine::SpriteFramePtr wholeFrame(const TextureRef& ref) {
    if (ref.source == TextureSource::Frame) {
        engine::SpriteFramePtr frame = engine::spriteFrameCache().spriteFrameByName(ref.name);
        if (!frame) {
            host::logOnce("sprite frame not found: " + ref.name);
        }
        return frame;
    }
    engine::TexturePtr texture = engine::textureCache().addImage(ref.name);
    return std::make_shared<const engine::SpriteFrame>(
        engine::SpriteFrame{ref.name, texture, {{0, 0}, texture->size}, false, {}, texture->size});
}

void showPartOf(engine::Sprite& sprite, const engine::SpriteFramePtr& whole, double fraction,
                FillDirection direction) {
    if (!whole) {
        sprite.setSpriteFrame(engine::SpriteFramePtr{});
        return;
    }
    // NaN and out-of-range fractions fall into 0..1.
    const double f = fraction >= 0 ? std::min(fraction, 1.0) : 0.0;
    // Works on a copy: the frame passed in is shared and const.
    engine::SpriteFrame part = *whole;
    // A frame turned in its atlas is shown whole: its columns are the atlas's rows.
    if (!whole->rotated) {
        const double shown = whole->rect.size.width * f;
        if (direction == FillDirection::RightToLeft) {
            // With a rect at x 10, width 200 and f 0.25, shown is 50: filling from the right moves
            // x to 160, filling from the left leaves it at 10.
            part.rect.origin.x += whole->rect.size.width - shown;
        }
        part.rect.size.width = shown;
        // The offset belonged to the uncut image, and the original size has to follow the cut for
        // the sprite to measure as the part shown.
        part.offset = {};
        part.originalSize = part.rect.size;
    }
    sprite.setSpriteFrame(std::make_shared<const engine::SpriteFrame>(std::move(part)));
}

} // namespace ui
