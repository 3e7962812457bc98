/*
 * Implements what the widget kinds share: the kind names, the state flags, the size rules and the
 * touch path. A touch enters through the callback set in the constructor and reaches handleTouch,
 * which updates the pressed state, then calls onStateChanged if it changed, then onTouch, then the
 * listener. Subclasses hook into these steps through the virtual methods and use drawPart for
 * nodes that are not their children.
 */
#include "platform/ui/Widget.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/Touch.h"

#include <array>
#include <utility>

namespace ui {
namespace {

// The array size has to match the entries. A spare one would be value-initialised to Panel with an
// empty name, and kindFromName would then match an empty text.
constexpr std::array<std::pair<WidgetKind, std::string_view>, 14> kKindNames{{
    {WidgetKind::Panel, "Panel"},
    {WidgetKind::Button, "Button"},
    {WidgetKind::Image, "Image"},
    {WidgetKind::Text, "Text"},
    {WidgetKind::AtlasLabel, "AtlasLabel"},
    {WidgetKind::BitmapLabel, "BitmapLabel"},
    {WidgetKind::LoadingBar, "LoadingBar"},
    {WidgetKind::CheckBox, "CheckBox"},
    {WidgetKind::Slider, "Slider"},
    {WidgetKind::ScrollView, "ScrollView"},
    {WidgetKind::PageView, "PageView"},
    {WidgetKind::TextField, "TextField"},
    {WidgetKind::RichText, "RichText"},
    {WidgetKind::RichElement, "RichElement"},
}};

} // namespace

std::string_view kindName(WidgetKind kind) {
    for (const auto& [k, name] : kKindNames) {
        if (k == kind) {
            return name;
        }
    }
    return "?";
}

std::optional<WidgetKind> kindFromName(std::string_view name) {
    for (const auto& [k, n] : kKindNames) {
        if (n == name) {
            return k;
        }
    }
    return std::nullopt;
}

Widget::Widget(WidgetKind kind) : kind_(kind) {
    setAnchorPoint({0.5, 0.5});
    setPropagateTouches(true);
    // Captures nothing and takes the widget from the node argument, so the callback holds no
    // pointer of its own. The cast relies on the callback staying on a Widget.
    setTouchCallback([](engine::Node& node, engine::TouchPhase phase, const engine::Touch& touch) {
        static_cast<Widget&>(node).handleTouch(phase, touch);
    });
}

void Widget::setEnabled(bool on) {
    if (enabled_ != on) {
        enabled_ = on;
        // Disabling also ends the pressed state, before the notification, so onStateChanged sees
        // both changes at once.
        highlighted_ = highlighted_ && on;
        onStateChanged();
    }
}

void Widget::setBright(bool on) {
    if (bright_ != on) {
        bright_ = on;
        onStateChanged();
    }
}

void Widget::setContentSize(engine::Size size) {
    // From here on adoptSize does nothing, so a later image no longer changes the size.
    explicitSize_ = true;
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::adoptSize(engine::Size size) {
    if (!explicitSize_) {
        // Calls the Node version, because the widget's own would set explicitSize_ and block the
        // next image's size.
        Node::setContentSize(size);
        onSizeChanged();
    }
}

bool Widget::hitTest(engine::Vec2 world) const {
    return enabled_ && Node::hitTest(world);
}

void Widget::handleTouch(engine::TouchPhase phase, const engine::Touch& touch) {
    // Kept alive: the listener may remove the widget.
    engine::NodePtr keep = shared_from_this();
    const bool wasHighlighted = highlighted_;
    switch (phase) {
    case engine::TouchPhase::Began:
        highlighted_ = true;
        break;
    case engine::TouchPhase::Moved:
        // Sliding off the widget releases the highlight and sliding back restores it, while the
        // touch goes on.
        highlighted_ = engine::TouchDispatcher::reaches(*this, touch.location);
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        highlighted_ = false;
        break;
    }
    // Moves that stay on the same side of the edge cause no state change, though onTouch and the
    // listener still hear them.
    if (highlighted_ != wasHighlighted) {
        onStateChanged();
    }
    onTouch(phase, touch);
    // Runs a copy, since the listener may call addTouchEventListener and so replace the function
    // while it is executing.
    if (TouchListener listener = listener_) {
        listener(*this, phase);
    }
}

engine::Color3 Widget::tinted(engine::Color3 own, engine::Color3 inherited) {
    // Widened to unsigned for the product: 200 under 128 is 25600 / 255 = 100. An inherited 255
    // leaves the channel as it was.
    return {static_cast<unsigned char>(unsigned{own.r} * inherited.r / 255),
            static_cast<unsigned char>(unsigned{own.g} * inherited.g / 255),
            static_cast<unsigned char>(unsigned{own.b} * inherited.b / 255)};
}

void Widget::drawPart(engine::Renderer& renderer, const engine::DrawState& state, const engine::Node& part) {
    if (!part.isVisible()) {
        return;
    }
    // The part is outside the child list, so its visibility, transform, opacity and colour are
    // combined with the widget's state here.
    const engine::DrawState partState{state.world * part.nodeToParentTransform(),
                                      state.opacity * part.opacity() / 255,
                                      tinted(part.color(), state.color)};
    part.draw(renderer, partState);
}

} // namespace ui
