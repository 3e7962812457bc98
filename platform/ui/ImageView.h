#pragma once

// An image view: one image (a file or an atlas frame). It takes the image's size unless it
// was given one, which stretches the image over it.

#include "platform/engine/Sprite.h"
#include "platform/ui/TextureRef.h"
#include "platform/ui/Widget.h"

namespace ui {

class ImageView : public Widget {
public:
    static std::shared_ptr<ImageView> create(const TextureRef& ref = {});

    ImageView();

    void loadTexture(const TextureRef& ref);
    const TextureRef& texture() const { return texture_; }
    // The sprite that shows the image (its texture, frame and flips).
    engine::Sprite& sprite() const { return *sprite_; }

    void draw(engine::Renderer& renderer, const engine::DrawState& state) const override;

protected:
    void onSizeChanged() override;

private:
    TextureRef texture_;
    engine::SpritePtr sprite_;
};

using ImageViewPtr = std::shared_ptr<ImageView>;

} // namespace ui
