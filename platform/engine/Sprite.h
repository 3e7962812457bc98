#pragma once

// A sprite: a node that shows a texture or a sprite frame. Its content size is the image's
// size. A missing image or frame gives the placeholder texture and a log line.

#include "platform/engine/Node.h"
#include "platform/engine/SpriteFrame.h"

#include <string_view>

namespace engine {

class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create();
    static std::shared_ptr<Sprite> create(std::string_view imagePath);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(std::string_view frameName);
    static std::shared_ptr<Sprite> createWithSpriteFrame(SpriteFramePtr frame);

    void setTexture(std::string_view imagePath);
    void setTexture(TexturePtr texture);
    void setSpriteFrame(SpriteFramePtr frame);
    void setSpriteFrame(std::string_view frameName);
    const TexturePtr& texture() const { return texture_; }
    const SpriteFramePtr& spriteFrame() const { return frame_; }
    // The part of the texture shown, in pixels.
    Rect textureRect() const { return rect_; }
    bool isPlaceholder() const { return texture_ == nullptr || texture_->placeholder; }

    bool isFlippedX() const { return flippedX_; }
    void setFlippedX(bool on) { flippedX_ = on; }
    bool isFlippedY() const { return flippedY_; }
    void setFlippedY(bool on) { flippedY_ = on; }
    // The shadow switch of an armature skin; a stand-in that drawing reports.
    bool isShadowEnabled() const { return shadow_; }
    void setEnableShadow(bool on) { shadow_ = on; }

    void draw(Renderer& renderer, const DrawState& state) const override;

    Sprite();

private:
    TexturePtr texture_;
    SpriteFramePtr frame_;
    Rect rect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool shadow_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace engine
