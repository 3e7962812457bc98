#pragma once

// A loading bar: its image shown from one side up to its percent (0..100, clamped; NaN gives
// 0). The progress tween drives it like any progress node.

#include "platform/engine/Progressable.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/TextureRef.h"
#include "platform/ui/Widget.h"

namespace ui {

class LoadingBar : public Widget, public engine::Progressable {
public:
    static std::shared_ptr<LoadingBar> create(const TextureRef& ref, double percent = 100);

    LoadingBar();

    void loadTexture(const TextureRef& ref);
    const TextureRef& texture() const { return texture_; }
    double percent() const { return percent_; }
    void setPercent(double percent);
    FillDirection direction() const { return direction_; }
    void setDirection(FillDirection d);
    // The sprite that shows the filled part.
    const engine::Sprite& sprite() const { return *sprite_; }

    double percentage() const override { return percent_; }
    void setPercentage(double percent) override { setPercent(percent); }

    void draw(engine::Renderer& renderer, const engine::DrawState& state) const override;

protected:
    void onSizeChanged() override;

private:
    void refresh();

    TextureRef texture_;
    engine::SpriteFramePtr whole_;
    engine::SpritePtr sprite_;
    engine::Size fullSize_;
    double percent_ = 100;
    FillDirection direction_ = FillDirection::LeftToRight;
};

using LoadingBarPtr = std::shared_ptr<LoadingBar>;

} // namespace ui
