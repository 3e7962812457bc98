/*
 * Keeps the content size of text nodes in step with their text and font settings. Setters that
 * affect layout store the value and call relayout, which sets the content size and, for a loaded
 * bitmap font, places the glyphs. Drawing passes the node itself to the renderer, which reads what
 * it needs from it. Outline and shadow are stored without a relayout, so they do not change the
 * content size.
 */
#include "platform/engine/Label.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/TextMetrics.h"

namespace engine {
namespace {

constexpr double kDefaultFontSize = 24;

double alignFactor(TextAlignment a) {
    switch (a) {
    case TextAlignment::Center:
        return 0.5;
    case TextAlignment::Right:
        return 1;
    case TextAlignment::Left:
        break;
    }
    return 0;
}

} // namespace

// With the anchor in the middle, the node's position is where the centre of its text lands, and it
// stays there when the text changes length.
Label::Label() {
    setAnchorPoint({0.5, 0.5});
}

std::shared_ptr<Label> Label::create(std::string_view text, std::string_view font, double fontSize) {
    auto l = std::make_shared<Label>();
    l->font_ = font;
    // Zero, negative and NaN sizes all fail the test and fall back to 24.
    l->fontSize_ = fontSize > 0 ? fontSize : kDefaultFontSize;
    // Comes last because its relayout measures with the font and size set above.
    l->setString(text);
    return l;
}

std::shared_ptr<Label> Label::createWithBMFont(std::string_view text, std::string_view fontFile) {
    auto l = std::make_shared<Label>();
    l->font_ = fontFile;
    l->bitmapFont_ = true;
    l->glyphFont_ = bitmapFonts().font(fontFile);
    l->fontSize_ = l->glyphFont_ ? l->glyphFont_->size : kDefaultFontSize;
    l->setString(text);
    return l;
}

void Label::setString(std::string_view text) {
    text_ = text;
    relayout();
}

// Sizes that are not above 0 are ignored. On a label whose bitmap font loaded, the new size is
// stored but the layout does not change, as relayout measures by the glyphs.
void Label::setFontSize(double size) {
    if (size > 0) {
        fontSize_ = size;
        relayout();
    }
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    relayout();
}

void Label::setAlignment(TextAlignment a) {
    alignment_ = a;
    relayout();
}

void Label::enableOutline(Color3 color, double width) {
    outlineColor_ = color;
    outlineWidth_ = width;
}

void Label::enableShadow(double size) {
    shadowSize_ = size;
}

void Label::relayout() {
    // A bitmap label whose font failed is measured like any text, in the default font.
    const Size measured =
        glyphFont_ ? measureBitmapText(*glyphFont_, text_, dimensions_.width)
                   : textMeasurer().measure(text_, bitmapFont_ ? "" : font_, fontSize_, dimensions_.width);
    // Each side is chosen separately: dimensions of 200 x 0 around text measured at 180 x 60 give
    // a box of 200 x 60.
    const Size box{dimensions_.width > 0 ? dimensions_.width : measured.width,
                   dimensions_.height > 0 ? dimensions_.height : measured.height};
    setContentSize(box);
    // Placement needs the finished box, so it follows the measuring. Without a loaded font glyphs_
    // stays empty.
    if (glyphFont_) {
        placeBitmapText(*glyphFont_, text_, dimensions_.width, alignFactor(alignment_), box, glyphs_);
    }
}

void Label::draw(Renderer& renderer, const DrawState& state) const {
    renderer.drawLabel(*this, state);
}

LabelAtlas::LabelAtlas() {
    setAnchorPoint({0.5, 0.5});
}

std::shared_ptr<LabelAtlas> LabelAtlas::create(std::string_view text, std::string_view charMapFile,
                                               double itemWidth, double itemHeight, char startChar) {
    auto l = std::make_shared<LabelAtlas>();
    l->setProperty(charMapFile, itemWidth, itemHeight, startChar);
    l->setString(text);
    return l;
}

void LabelAtlas::setString(std::string_view text) {
    text_ = text;
    relayout();
}

void LabelAtlas::setProperty(std::string_view charMapFile, double itemWidth, double itemHeight,
                             char startChar) {
    charMap_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    relayout();
}

// Counts bytes, not characters: "12:30" in cells of 10 x 16 gives 50 x 16, and a character of two
// bytes takes two cells.
void LabelAtlas::relayout() {
    setContentSize({static_cast<double>(text_.size()) * itemWidth_, itemHeight_});
}

void LabelAtlas::draw(Renderer& renderer, const DrawState& state) const {
    renderer.drawAtlasLabel(*this, state);
}

} // namespace engine
