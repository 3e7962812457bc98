/*
 * Draws a panel's background and places widgets by alignment and margins. doLayout() sets each
 * aligned child's position through alignedPosition() and then descends to the nearest panels
 * below, so a parent's pass places its children before theirs begins. Layout sets positions, not
 * sizes; onSizeChanged() refits the background image.
 */
#include "platform/ui/Panel.h"

#include "platform/engine/Renderer.h"

#include <algorithm>

namespace ui {

std::shared_ptr<Panel> Panel::create() {
    return std::make_shared<Panel>();
}

Panel::Panel() : Panel(WidgetKind::Panel) {}

Panel::Panel(WidgetKind kind) : Widget(kind) {
    setAnchorPoint({0, 0});
}

void Panel::setBackgroundOpacity(double opacity) {
    // The negated test also catches NaN, for which the comparison is false.
    backgroundOpacity_ = !(opacity >= 0) ? 0 : std::min(opacity, 255.0);
}

void Panel::setBackgroundImage(const TextureRef& ref) {
    backgroundImage_ = ref;
    if (ref.empty()) {
        backgroundSprite_ = nullptr;
        return;
    }
    backgroundSprite_ = engine::Sprite::create();
    applyTexture(*backgroundSprite_, ref);
    // The image gives the panel its size only if none was set explicitly.
    if (!hasExplicitSize()) {
        adoptSize(backgroundSprite_->contentSize());
    }
    // Called directly because the size may be unchanged while the new sprite still needs fitting.
    onSizeChanged();
}

void Panel::onSizeChanged() {
    if (backgroundSprite_) {
        fitSprite(*backgroundSprite_, contentSize());
    }
}

void Panel::draw(engine::Renderer& renderer, const engine::DrawState& state) const {
    if (backgroundColor_ && backgroundOpacity_ > 0) {
        // The two opacities multiply: a background opacity of 51 leaves a fifth of the node's.
        const engine::DrawState fill{state.world, state.opacity * backgroundOpacity_ / 255,
                                     tinted(*backgroundColor_, state.color)};
        renderer.drawRect(*this, {{0, 0}, contentSize()}, fill);
    }
    if (backgroundSprite_) {
        drawPart(renderer, state, *backgroundSprite_);
    }
}

engine::Vec2 alignedPosition(const Widget& widget, const LayoutParameter& p, engine::Size parent) {
    const engine::Size own = widget.contentSize();
    const double w = own.width * widget.scaleX();
    const double h = own.height * widget.scaleY();
    const engine::Vec2 anchor = widget.anchorPoint();
    const Margin& m = p.margin;
    // The offsets of the anchor from the widget's left and bottom edges.
    const double ax = anchor.x * w;
    const double ay = anchor.y * h;
    // Each value places the anchor, not the edge. Parent width 200, widget width 50, anchor x 0.5,
    // margins 10 left and 20 right: left is 10 + 25 = 35, right is 200 - 20 - 50 + 25 = 155,
    // middleX is 75 + 25 + 10 - 20 = 90. Centred widgets shift by the difference of the margins.
    const double left = m.left + ax;
    const double right = parent.width - m.right - w + ax;
    const double middleX = (parent.width - w) / 2 + ax + m.left - m.right;
    const double bottom = m.bottom + ay;
    const double top = parent.height - m.top - h + ay;
    const double middleY = (parent.height - h) / 2 + ay + m.bottom - m.top;
    // Align::None keeps the widget where it is.
    engine::Vec2 at = widget.position();
    switch (p.align) {
    case Align::None:
        break;
    case Align::TopLeft:
        at = {left, top};
        break;
    case Align::TopCenter:
        at = {middleX, top};
        break;
    case Align::TopRight:
        at = {right, top};
        break;
    case Align::CenterLeft:
        at = {left, middleY};
        break;
    case Align::Center:
        at = {middleX, middleY};
        break;
    case Align::CenterRight:
        at = {right, middleY};
        break;
    case Align::BottomLeft:
        at = {left, bottom};
        break;
    case Align::BottomCenter:
        at = {middleX, bottom};
        break;
    case Align::BottomRight:
        at = {right, bottom};
        break;
    }
    return at;
}

namespace {

// Runs the pass of the nearest panels below the node (a panel inside a button counts too).
void layoutPanelsBelow(engine::Node& node) {
    for (const auto& child : node.children()) {
        // The search stops at the first panel on each branch, since its doLayout() goes on from
        // there.
        if (auto* panel = dynamic_cast<Panel*>(child.get())) {
            panel->doLayout();
        } else {
            layoutPanelsBelow(*child);
        }
    }
}

} // namespace

void Panel::doLayout() {
    const engine::Size own = contentSize();
    for (const auto& child : children()) {
        auto* widget = dynamic_cast<Widget*>(child.get());
        if (widget != nullptr && widget->layoutParameter().align != Align::None) {
            widget->setPosition(alignedPosition(*widget, widget->layoutParameter(), own));
        }
    }
    layoutPanelsBelow(*this);
}

} // namespace ui
