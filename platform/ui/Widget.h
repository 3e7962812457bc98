#pragma once

// The base of every widget of the toolkit: a node with a kind, an enabled and a bright flag,
// a touch listener and the placement that the layout pass of its parent panel applies.
// Widgets take touches through their own touch callback (which keeps their pressed state
// and then calls the listener); give a widget a listener with addTouchEventListener, not
// with setTouchCallback. Widgets pass their touch phases on to their ancestors, so a scroll
// view or page view around them can take a drag over. See docs/engine.md.

#include "platform/engine/Node.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {
struct Touch;
}

namespace ui {

enum class WidgetKind {
    Panel,
    Button,
    Image,
    Text,
    AtlasLabel,
    BitmapLabel,
    LoadingBar,
    CheckBox,
    Slider,
    ScrollView,
    PageView,
    TextField,
    RichText,
    // One laid-out element of a rich text.
    RichElement,
};

// The kind's name as layouts write it ("Panel", "Button", ...).
std::string_view kindName(WidgetKind kind);
std::optional<WidgetKind> kindFromName(std::string_view name);

// Percentages of bars, sliders and scroll positions: 0..100, NaN gives 0.
inline double clampPercent(double percent) {
    return percent >= 0 ? std::min(percent, 100.0) : 0.0;
}

class Widget;
using WidgetPtr = std::shared_ptr<Widget>;
using TouchListener = std::function<void(Widget& widget, engine::TouchPhase phase)>;

// Where the layout pass of the parent panel puts the widget: at an edge, a corner or the
// middle of the parent, kept off the named edges by the margins.
enum class Align {
    None,
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

struct Margin {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct LayoutParameter {
    Align align = Align::None;
    Margin margin;
};

class Widget : public engine::Node {
public:
    explicit Widget(WidgetKind kind);

    WidgetKind kind() const { return kind_; }

    // A disabled widget takes no touches: they reach whatever lies behind it. Disabled
    // buttons, check boxes and sliders also show their disabled images.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    // A widget that is not bright shows its disabled images but still takes touches.
    bool isBright() const { return bright_; }
    void setBright(bool on);
    // True while the touch that is down on the widget lies over it (the finger has not left).
    bool isHighlighted() const { return highlighted_; }

    // The one listener; a new one replaces the old, an empty one removes it.
    void addTouchEventListener(TouchListener listener) { listener_ = std::move(listener); }

    const LayoutParameter& layoutParameter() const { return layout_; }
    void setLayoutParameter(const LayoutParameter& p) { layout_ = p; }

    // Whether the widget was given its size, rather than taking its image's.
    bool hasExplicitSize() const { return explicitSize_; }
    void setContentSize(engine::Size size) override;

    bool hitTest(engine::Vec2 world) const override;

protected:
    // Kind-specific touch handling, before the listener hears the phase.
    virtual void onTouch(engine::TouchPhase, const engine::Touch&) {}
    // The enabled, bright or highlighted state changed.
    virtual void onStateChanged() {}
    // The size changed (given or adopted from the widget's image).
    virtual void onSizeChanged() {}
    // Takes a size from the widget's image, unless it was given one.
    void adoptSize(engine::Size size);
    // A colour as drawn under an inherited one (each channel times the other / 255).
    static engine::Color3 tinted(engine::Color3 own, engine::Color3 inherited);
    // Draws a node that the widget keeps for itself (not one of its children) as part of it.
    static void drawPart(engine::Renderer& renderer, const engine::DrawState& state,
                         const engine::Node& part);

private:
    void handleTouch(engine::TouchPhase phase, const engine::Touch& touch);

    WidgetKind kind_;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool explicitSize_ = false;
    TouchListener listener_;
    LayoutParameter layout_;
};

} // namespace ui
