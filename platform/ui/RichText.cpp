/*
 * Turns a list of text and image elements into wrapped lines of child nodes. formatText() feeds
 * the elements in order to a LineBreaker, which cuts them into pieces with an x each; it then
 * gives the lines their y from the top down and groups the pieces of each element under one
 * RichElementView. The views are rebuilt from scratch on each call and nowhere else, so changed
 * elements show only after formatText().
 */
#include "platform/ui/RichText.h"

#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMetrics.h"
#include "platform/ui/Utf8.h"

#include <algorithm>

namespace ui {
namespace {

// One label or sprite on a line; element is the index of the RichElement it came from, by which
// formatText() regroups the pieces.
struct Piece {
    engine::NodePtr node;
    std::size_t element = 0;
    double x = 0;
    engine::Size size;
};

struct Line {
    std::vector<Piece> pieces;
    double width = 0;
    double height = 0;
};

// Lays the elements out into lines; the pieces' x are set, their y come later.
class LineBreaker {
public:
    // A width of 0 or less never wraps; a single line also reads "\n" as a space.
    LineBreaker(double width, bool singleLine) : width_(width), singleLine_(singleLine) {
        // One line is always open, so lines_.back() is valid from the start.
        lines_.emplace_back();
    }

    void addText(const RichElement& e, std::size_t index) {
        if (singleLine_) {
            std::string text = e.text;
            std::replace(text.begin(), text.end(), '\n', ' ');
            if (!text.empty()) {
                place(textPiece(e, text), index);
            }
            return;
        }
        std::string_view rest = e.text;
        while (!rest.empty()) {
            const std::size_t newline = rest.find('\n');
            // With no newline left, find() gives npos and substr() takes the whole rest. For
            // "ab\ncd" the first run is ab, then comes a break, then cd.
            std::string_view run = rest.substr(0, newline);
            while (!run.empty()) {
                const std::size_t fit = fitting(run, e);
                // Nothing fits beside what the line already holds. The new line is empty, where
                // fitting() returns at least one code point, so the loop moves on.
                if (fit == 0) {
                    breakLine();
                    continue;
                }
                place(textPiece(e, run.substr(0, fit)), index);
                run.remove_prefix(fit);
                if (!run.empty()) {
                    breakLine();
                }
            }
            if (newline == std::string_view::npos) {
                break;
            }
            breakLine();
            rest.remove_prefix(newline + 1);
        }
    }

    void addImage(const RichElement& e, std::size_t index) {
        auto sprite = engine::Sprite::create(e.imagePath);
        sprite->setColor(e.color);
        sprite->setOpacity(e.opacity);
        // An image wider than the whole width stays on an empty line, as another break would gain
        // it no room.
        if (!singleLine_ && width_ > 0 && !lines_.back().pieces.empty() &&
            lines_.back().width + sprite->contentSize().width > width_) {
            breakLine();
        }
        place(sprite, index);
    }

    std::vector<Line>& lines() { return lines_; }

private:
    // Bytes of the longest prefix of whole code points that fits the rest of the line; at
    // least one code point on an empty line, 0 when even that does not fit.
    std::size_t fitting(std::string_view run, const RichElement& e) const {
        const engine::TextMeasurer& m = engine::textMeasurer();
        const double room = width_ - lines_.back().width;
        const std::size_t count = utf8Length(run);
        if (width_ <= 0 || m.measure(run, e.font, e.fontSize, 0).width <= room) {
            return run.size();
        }
        std::size_t fits = 0;
        // Grows the prefix by one code point at a time, so a cut never splits a UTF-8 sequence.
        // With 50 of room and 20 per character, two fit (40) and the third (60) stops the loop.
        for (std::size_t n = 1; n <= count; ++n) {
            if (m.measure(utf8Prefix(run, n), e.font, e.fontSize, 0).width > room) {
                break;
            }
            fits = n;
        }
        // Accepts an overflow of one code point on an empty line; without it addText() would break
        // lines forever.
        if (fits == 0 && lines_.back().pieces.empty()) {
            fits = 1;
        }
        return utf8Prefix(run, fits).size();
    }

    static engine::NodePtr textPiece(const RichElement& e, std::string_view text) {
        auto label = engine::Label::create(text, e.font, e.fontSize);
        label->setColor(e.color);
        label->setOpacity(e.opacity);
        if (e.outlineColor) {
            label->enableOutline(*e.outlineColor, e.outlineWidth);
        }
        return label;
    }

    void place(engine::NodePtr node, std::size_t index) {
        Line& line = lines_.back();
        const engine::Size size = node->contentSize();
        node->setAnchorPoint({0, 0});
        // The line's width so far is the new piece's x, so it is read before the width grows.
        line.pieces.push_back({std::move(node), index, line.width, size});
        line.width += size.width;
        line.height = std::max(line.height, size.height);
    }

    void breakLine() { lines_.emplace_back(); }

    double width_;
    bool singleLine_;
    std::vector<Line> lines_;
};

} // namespace

RichElement RichElement::makeText(int tag, engine::Color3 color, double opacity, std::string_view text,
                                  std::string_view font, double fontSize) {
    RichElement e;
    e.kind = Kind::Text;
    e.tag = tag;
    e.color = color;
    e.opacity = opacity;
    e.text = text;
    e.font = font;
    e.fontSize = fontSize;
    return e;
}

RichElement RichElement::makeText(int tag, engine::Color3 color, double opacity, std::string_view text,
                                  std::string_view font, double fontSize, engine::Color3 outline,
                                  double outlineWidth) {
    RichElement e = makeText(tag, color, opacity, text, font, fontSize);
    e.outlineColor = outline;
    e.outlineWidth = outlineWidth;
    return e;
}

RichElement RichElement::makeImage(int tag, engine::Color3 color, double opacity, std::string_view path) {
    RichElement e;
    e.kind = Kind::Image;
    e.tag = tag;
    e.color = color;
    e.opacity = opacity;
    e.imagePath = path;
    return e;
}

RichElementView::RichElementView(int tag, std::size_t index)
    : Widget(WidgetKind::RichElement), elementTag_(tag), index_(index) {
    setAnchorPoint({0, 0});
}

// Tests the pieces, not the view's own box: the box of an element spread over two lines can also
// cover space that belongs to its neighbours.
bool RichElementView::hitTest(engine::Vec2 world) const {
    if (!isEnabled()) {
        return false;
    }
    return std::any_of(children().begin(), children().end(),
                       [&](const engine::NodePtr& piece) { return piece->hitTest(world); });
}

std::shared_ptr<RichText> RichText::create(engine::Size size) {
    auto r = std::make_shared<RichText>();
    r->setContentSize(size);
    return r;
}

RichText::RichText() : Widget(WidgetKind::RichText) {}

void RichText::pushBackElement(RichElement element) {
    elements_.push_back(std::move(element));
}

void RichText::removeAllElements() {
    elements_.clear();
    for (const auto& view : views_) {
        view->removeFromParent();
    }
    views_.clear();
    measuredHeight_ = 0;
}

void RichText::formatText() {
    // Old views left in place would stay as children beside the new ones.
    for (const auto& view : views_) {
        view->removeFromParent();
    }
    views_.clear();

    LineBreaker breaker(contentSize().width, singleLine_);
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i].kind == RichElement::Kind::Text) {
            breaker.addText(elements_[i], i);
        } else {
            breaker.addImage(elements_[i], i);
        }
    }
    std::vector<Line>& lines = breaker.lines();
    double total = 0;
    for (const Line& line : lines) {
        total += line.height;
    }
    measuredHeight_ = total;
    // Must come before top is read below, since the lines hang from the height set here.
    if (adaptHeight_) {
        setContentSize({contentSize().width, total});
    }

    // Pieces sit on the bottom of their line; lines hang from the top of the widget.
    struct Placed {
        engine::NodePtr node;
        engine::Vec2 at;
    };
    std::vector<std::vector<Placed>> byElement(elements_.size());
    double top = contentSize().height;
    for (Line& line : lines) {
        // With a height of 100 and lines of 20 and 30, the bottoms are at 80 and 50.
        const double bottom = top - line.height;
        for (Piece& p : line.pieces) {
            byElement[p.element].push_back({p.node, {p.x, bottom}});
        }
        top = bottom;
    }
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        // An element without pieces, such as empty text, gets no view for elementByTag() to find.
        if (byElement[i].empty()) {
            continue;
        }
        // The view's box encloses all pieces of the element. One 40 wide at (60, 80) and one 30
        // wide at (0, 60), both 20 high, give x from 0 to 100 and y from 60 to 100.
        double x0 = byElement[i].front().at.x;
        double y0 = byElement[i].front().at.y;
        double x1 = x0;
        double y1 = y0;
        for (const Placed& p : byElement[i]) {
            const engine::Size s = p.node->contentSize();
            x0 = std::min(x0, p.at.x);
            y0 = std::min(y0, p.at.y);
            x1 = std::max(x1, p.at.x + s.width);
            y1 = std::max(y1, p.at.y + s.height);
        }
        auto view = std::make_shared<RichElementView>(elements_[i].tag, i);
        view->setPosition(x0, y0);
        view->setContentSize({x1 - x0, y1 - y0});
        view->setCascadeOpacityEnabled(true);
        view->setCascadeColorEnabled(true);
        for (Placed& p : byElement[i]) {
            // Positions become relative to the view's corner: a piece at (60, 80) in a view at (0,
            // 60) lands at (60, 20).
            p.node->setPosition(p.at.x - x0, p.at.y - y0);
            view->addChild(p.node);
        }
        addChild(view);
        views_.push_back(std::move(view));
    }
}

RichElementView* RichText::elementByTag(int tag) const {
    // Views are in element order, so of equal tags the first wins. views_ keeps the returned view
    // only until the next formatText() or removeAllElements().
    for (const auto& view : views_) {
        if (view->elementTag() == tag) {
            return view.get();
        }
    }
    return nullptr;
}

} // namespace ui
