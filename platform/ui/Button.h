#pragma once

// A button: three images (normal, pressed, disabled), a title, and its own image renderer
// (a sprite child that the client animates on press and release). It shows the pressed
// image while the touch that went down on it lies over it, and the disabled image while it
// is disabled or not bright (a missing pressed or disabled image falls back to the normal
// one). Its size is the normal image's unless it was given one, which stretches the images.
// The styled flag records that the client has bound its press feedback to the button.

#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/TextureRef.h"
#include "platform/ui/Widget.h"

#include <string_view>

namespace ui {

enum class ButtonState { Normal, Pressed, Disabled };

class Button : public Widget {
public:
    static std::shared_ptr<Button> create(const TextureRef& normal = {}, const TextureRef& pressed = {},
                                          const TextureRef& disabled = {});

    Button();

    void loadTextures(const TextureRef& normal, const TextureRef& pressed, const TextureRef& disabled);
    void loadTextureNormal(const TextureRef& ref);
    void loadTexturePressed(const TextureRef& ref);
    void loadTextureDisabled(const TextureRef& ref);
    const TextureRef& textureNormal() const { return normal_; }
    const TextureRef& texturePressed() const { return pressed_; }
    const TextureRef& textureDisabled() const { return disabled_; }

    ButtonState state() const;
    // The image that the current state shows.
    const TextureRef& shownTexture() const;
    // The button's own image; centred in the button, so that scaling it keeps it in place.
    engine::Sprite& renderer() const { return *renderer_; }
    // The image back at its rest: centred and stretched to the button's size, the scale that
    // a size change gives it (its "scale 1" in the button).
    void fitRenderer();

    const std::string& titleText() const { return title_->string(); }
    void setTitleText(std::string_view text);
    void setTitleFont(std::string_view font, double size);
    void setTitleColor(engine::Color3 color) { title_->setColor(color); }
    engine::Label& titleLabel() const { return *title_; }

    bool isUsedOwnStyle() const { return usedOwnStyle_; }
    void setUsedOwnStyle(bool on) { usedOwnStyle_ = on; }

protected:
    void onStateChanged() override;
    void onSizeChanged() override;

private:
    void refresh();

    TextureRef normal_;
    TextureRef pressed_;
    TextureRef disabled_;
    TextureRef shown_;
    engine::SpritePtr renderer_;
    std::shared_ptr<engine::Label> title_;
    bool usedOwnStyle_ = false;
};

using ButtonPtr = std::shared_ptr<Button>;

} // namespace ui
