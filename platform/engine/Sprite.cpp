/*
 * Keeps a sprite's texture, shown rectangle, frame and content size in step, whichever way its
 * image is set. Paths and frame names are looked up in the shared caches first, then go to the
 * pointer overloads, which do the assigning and put the placeholder in for null.
 */
#include "platform/engine/Sprite.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/core/Log.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5, 0.5});
}

SpritePtr Sprite::create() {
    return std::make_shared<Sprite>();
}

SpritePtr Sprite::create(std::string_view imagePath) {
    auto s = create();
    s->setTexture(imagePath);
    return s;
}

SpritePtr Sprite::createWithSpriteFrameName(std::string_view frameName) {
    auto s = create();
    s->setSpriteFrame(frameName);
    return s;
}

SpritePtr Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
    auto s = create();
    s->setSpriteFrame(std::move(frame));
    return s;
}

void Sprite::setTexture(std::string_view imagePath) {
    setTexture(textureCache().addImage(imagePath));
}

void Sprite::setTexture(TexturePtr texture) {
    texture_ = texture ? std::move(texture) : TextureCache::placeholder();
    // A plain texture is shown whole, so a frame set earlier must not linger beside the new
    // rectangle.
    frame_ = nullptr;
    rect_ = {{0, 0}, texture_->size};
    setContentSize(texture_->size);
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
    if (!frame) {
        setTexture(TextureCache::placeholder());
        return;
    }
    texture_ = frame->texture ? frame->texture : TextureCache::placeholder();
    rect_ = frame->rect;
    // The untrimmed size counts for layout: a 40 x 30 rectangle cut from a 64 x 64 original gives
    // a content size of 64 x 64.
    setContentSize(frame->originalSize);
    frame_ = std::move(frame);
}

void Sprite::setSpriteFrame(std::string_view frameName) {
    SpriteFramePtr frame = spriteFrameCache().spriteFrameByName(frameName);
    if (!frame) {
        host::logOnce("sprite frame not found: " + std::string(frameName));
    }
    setSpriteFrame(std::move(frame));
}

void Sprite::draw(Renderer& renderer, const DrawState& state) const {
    renderer.drawSprite(*this, state);
}

} // namespace engine
