#pragma once

// A panel: the container widget of layouts. It may fill its rectangle with a background
// colour (with an opacity of its own, apart from the node's) and an image stretched over
// it, clip its children to its rectangle, and place its children by their layout
// parameters in the layout pass (doLayout). Panels anchor at their lower left corner.

#include "platform/engine/Sprite.h"
#include "platform/ui/TextureRef.h"
#include "platform/ui/Widget.h"

#include <optional>

namespace ui {

class Panel : public Widget {
public:
    static std::shared_ptr<Panel> create();

    Panel();

    std::optional<engine::Color3> backgroundColor() const { return backgroundColor_; }
    // nullopt: no colour fill.
    void setBackgroundColor(std::optional<engine::Color3> color) { backgroundColor_ = color; }
    double backgroundOpacity() const { return backgroundOpacity_; }
    // Clamped to 0..255 (NaN gives 0).
    void setBackgroundOpacity(double opacity);
    const TextureRef& backgroundImage() const { return backgroundImage_; }
    // An empty reference removes the image.
    void setBackgroundImage(const TextureRef& ref);

    // The layout pass: puts every child widget with an alignment where its parameter says,
    // inside this panel's rectangle, then runs the pass of the child panels.
    void doLayout();

    void draw(engine::Renderer& renderer, const engine::DrawState& state) const override;

protected:
    explicit Panel(WidgetKind kind);
    void onSizeChanged() override;

private:
    std::optional<engine::Color3> backgroundColor_;
    double backgroundOpacity_ = 255;
    TextureRef backgroundImage_;
    engine::SpritePtr backgroundSprite_;
};

using PanelPtr = std::shared_ptr<Panel>;

// Where the layout pass puts a widget of that parameter inside a parent of that size.
engine::Vec2 alignedPosition(const Widget& widget, const LayoutParameter& parameter, engine::Size parent);

} // namespace ui
