#pragma once

// A slider: a track image, a progress image shown up to the percent (0..100), and a ball at
// the percent (pressed and disabled ball images too). A touch on it and every move of that
// touch set the percent from the finger's position across the track and tell the listener
// when the percent changed; setPercent changes it without telling.

#include "platform/engine/Sprite.h"
#include "platform/ui/TextureRef.h"
#include "platform/ui/Widget.h"

#include <functional>

namespace ui {

struct SliderTextures {
    TextureRef bar;
    TextureRef progress;
    TextureRef ball;
    TextureRef ballPressed;
    TextureRef ballDisabled;
};

class Slider : public Widget {
public:
    using PercentListener = std::function<void(Slider& slider, double percent)>;

    static std::shared_ptr<Slider> create(const SliderTextures& textures, double percent = 0);

    Slider();

    void loadTextures(const SliderTextures& textures);
    double percent() const { return percent_; }
    void setPercent(double percent);
    void addPercentListener(PercentListener listener) { percentListener_ = std::move(listener); }
    const TextureRef& shownBall() const;
    const engine::Sprite& ball() const { return *ball_; }

    void draw(engine::Renderer& renderer, const engine::DrawState& state) const override;

protected:
    void onTouch(engine::TouchPhase phase, const engine::Touch& touch) override;
    void onStateChanged() override { refresh(); }
    void onSizeChanged() override { refresh(); }

private:
    void refresh();

    SliderTextures textures_;
    engine::SpriteFramePtr progressFrame_;
    engine::SpritePtr bar_;
    engine::SpritePtr progress_;
    engine::SpritePtr ball_;
    double percent_ = 0;
    PercentListener percentListener_;
};

using SliderPtr = std::shared_ptr<Slider>;

} // namespace ui
