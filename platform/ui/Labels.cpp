/*
 * Wraps one engine label per widget and keeps the widget's size in step with it: changes to text,
 * font or text area end by passing the label's content size to adoptSize. A new font name or
 * bitmap font file builds a replacement label, so a reference taken from label() must be fetched
 * again after such a change. Drawing hands the current label to drawPart.
 */
#include "platform/ui/Labels.h"

#include "platform/engine/TextMetrics.h"

namespace ui {
namespace {

// Anchor and position at zero make the label start at the widget's own origin. A replacement label
// needs this again, as it does not inherit the placement of the old one.
template <class L>
void placeAtOrigin(L& label) {
    label.setAnchorPoint({0, 0});
    label.setPosition(0, 0);
}

} // namespace

std::shared_ptr<TextLabel> TextLabel::create(std::string_view text, std::string_view font, double fontSize) {
    auto t = std::make_shared<TextLabel>();
    t->replaceLabel(font, fontSize);
    t->setString(text);
    return t;
}

TextLabel::TextLabel() : Widget(WidgetKind::Text) {
    // The other methods use label_ unconditionally, so it must exist from construction on.
    replaceLabel("", 24);
}

// Builds a new label around the old one's text, then carries its settings over. A label setting
// added later must be copied here too, or changing the font would drop it. On the first call, from
// the constructor, there is no old label to copy from.
void TextLabel::replaceLabel(std::string_view font, double size) {
    auto next = engine::Label::create(label_ ? label_->string() : "", font, size);
    if (label_) {
        next->setDimensions(label_->dimensions());
        next->setAlignment(label_->alignment());
        if (label_->hasOutline()) {
            next->enableOutline(label_->outlineColor(), label_->outlineWidth());
        }
        next->enableShadow(label_->shadowSize());
    }
    placeAtOrigin(*next);
    label_ = next;
    relayout();
}

void TextLabel::setString(std::string_view text) {
    label_->setString(text);
    relayout();
}

void TextLabel::setFontName(std::string_view font) {
    replaceLabel(font, label_->fontSize());
}

void TextLabel::setFontSize(double size) {
    label_->setFontSize(size);
    relayout();
}

void TextLabel::setTextAreaSize(engine::Size area) {
    label_->setDimensions(area);
    relayout();
}

// Measures the string afresh, since contentSize() follows the text area when one is set.
engine::Size TextLabel::textSize() const {
    return engine::textMeasurer().measure(label_->string(), label_->font(), label_->fontSize(), 0);
}

void TextLabel::relayout() {
    adoptSize(label_->contentSize());
}

void TextLabel::draw(engine::Renderer& renderer, const engine::DrawState& state) const {
    drawPart(renderer, state, *label_);
}

std::shared_ptr<AtlasLabel> AtlasLabel::create(std::string_view text, std::string_view charMapFile,
                                               double cellWidth, double cellHeight, char startChar) {
    auto a = std::make_shared<AtlasLabel>();
    a->setProperty(text, charMapFile, cellWidth, cellHeight, startChar);
    return a;
}

AtlasLabel::AtlasLabel() : Widget(WidgetKind::AtlasLabel), label_(std::make_shared<engine::LabelAtlas>()) {
    placeAtOrigin(*label_);
}

void AtlasLabel::setString(std::string_view text) {
    label_->setString(text);
    adoptSize(label_->contentSize());
}

void AtlasLabel::setProperty(std::string_view text, std::string_view charMapFile, double cellWidth,
                             double cellHeight, char startChar) {
    // The character map goes in before the text, so that setString takes the size with the new
    // cells.
    label_->setProperty(charMapFile, cellWidth, cellHeight, startChar);
    setString(text);
}

void AtlasLabel::draw(engine::Renderer& renderer, const engine::DrawState& state) const {
    drawPart(renderer, state, *label_);
}

std::shared_ptr<BitmapLabel> BitmapLabel::create(std::string_view text, std::string_view fontFile) {
    auto b = std::make_shared<BitmapLabel>();
    b->setFontFile(fontFile);
    b->setString(text);
    return b;
}

BitmapLabel::BitmapLabel() : Widget(WidgetKind::BitmapLabel), label_(engine::Label::create("", "", 24)) {
    placeAtOrigin(*label_);
}

void BitmapLabel::setString(std::string_view text) {
    label_->setString(text);
    adoptSize(label_->contentSize());
}

void BitmapLabel::setFontFile(std::string_view fontFile) {
    label_ = engine::Label::createWithBMFont(label_->string(), fontFile);
    placeAtOrigin(*label_);
    adoptSize(label_->contentSize());
}

void BitmapLabel::draw(engine::Renderer& renderer, const engine::DrawState& state) const {
    drawPart(renderer, state, *label_);
}

} // namespace ui
