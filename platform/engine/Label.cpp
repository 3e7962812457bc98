#include "platform/engine/Label.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/TextMetrics.h"
#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

#include <charconv>

namespace engine {
namespace {

constexpr double kDefaultBitmapFontSize = 24;

// The "size=" of a bitmap font's "info" line.
double bitmapFontSize(std::string_view fontFile) {
    const std::optional<std::string> text = host::fileUtils().getFileData(fontFile);
    if (!text) {
        host::logLine("bitmap font not found: " + std::string(fontFile));
        return kDefaultBitmapFontSize;
    }
    const std::string_view firstLine = std::string_view(*text).substr(0, text->find('\n'));
    const auto at = firstLine.find(" size=");
    if (at == std::string_view::npos) {
        return kDefaultBitmapFontSize;
    }
    const std::string_view digits = firstLine.substr(at + 6);
    int size = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    // Fonts list their size negative when it is given in pixels rather than points.
    if (error != std::errc() || end == digits.data() || size == 0) {
        return kDefaultBitmapFontSize;
    }
    return size < 0 ? -size : size;
}

} // namespace

Label::Label() {
    setAnchorPoint({0.5, 0.5});
}

std::shared_ptr<Label> Label::create(std::string_view text, std::string_view font, double fontSize) {
    auto l = std::make_shared<Label>();
    l->font_ = font;
    l->fontSize_ = fontSize > 0 ? fontSize : kDefaultBitmapFontSize;
    l->setString(text);
    return l;
}

std::shared_ptr<Label> Label::createWithBMFont(std::string_view text, std::string_view fontFile) {
    auto l = std::make_shared<Label>();
    l->font_ = fontFile;
    l->bitmapFont_ = true;
    l->fontSize_ = bitmapFontSize(fontFile);
    l->setString(text);
    return l;
}

void Label::setString(std::string_view text) {
    text_ = text;
    relayout();
}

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

void Label::enableOutline(Color3 color, double width) {
    outlineColor_ = color;
    outlineWidth_ = width;
}

void Label::enableShadow(double size) {
    shadowSize_ = size;
}

void Label::relayout() {
    const Size measured = textMeasurer().measure(text_, font_, fontSize_, dimensions_.width);
    setContentSize({dimensions_.width > 0 ? dimensions_.width : measured.width,
                    dimensions_.height > 0 ? dimensions_.height : measured.height});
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

void LabelAtlas::relayout() {
    setContentSize({static_cast<double>(text_.size()) * itemWidth_, itemHeight_});
}

void LabelAtlas::draw(Renderer& renderer, const DrawState& state) const {
    renderer.drawAtlasLabel(*this, state);
}

} // namespace engine
