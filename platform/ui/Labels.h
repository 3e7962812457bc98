#pragma once

// The text widgets: text labels (a font, a size, a colour, shadow and outline, an optional
// text area that wraps), digit-atlas labels (each character one cell of a character-map
// image, see docs/engine.md) and bitmap-font labels. Each takes the size of its text (or
// of its text area). The colour of a text widget is its node colour.

#include "platform/engine/Label.h"
#include "platform/ui/Widget.h"

#include <string_view>

namespace ui {

class TextLabel : public Widget {
public:
    static std::shared_ptr<TextLabel> create(std::string_view text = "", std::string_view font = "",
                                             double fontSize = 24);

    TextLabel();

    const std::string& string() const { return label_->string(); }
    void setString(std::string_view text);
    const std::string& fontName() const { return label_->font(); }
    void setFontName(std::string_view font);
    double fontSize() const { return label_->fontSize(); }
    void setFontSize(double size);
    // A width above 0 wraps the text; a height above 0 fixes the height. (0, 0): no area.
    void setTextAreaSize(engine::Size area);
    void setTextHorizontalAlignment(engine::TextAlignment a) { label_->setAlignment(a); }
    void enableShadow(double size) { label_->enableShadow(size); }
    void enableOutline(engine::Color3 color, double width) { label_->enableOutline(color, width); }
    // The size the text itself takes, without the text area.
    engine::Size textSize() const;
    const engine::Label& label() const { return *label_; }

    void draw(engine::Renderer& renderer, const engine::DrawState& state) const override;

private:
    void replaceLabel(std::string_view font, double size);
    void relayout();

    std::shared_ptr<engine::Label> label_;
};

class AtlasLabel : public Widget {
public:
    static std::shared_ptr<AtlasLabel> create(std::string_view text, std::string_view charMapFile,
                                              double cellWidth, double cellHeight, char startChar);

    AtlasLabel();

    const std::string& string() const { return label_->string(); }
    void setString(std::string_view text);
    void setProperty(std::string_view text, std::string_view charMapFile, double cellWidth, double cellHeight,
                     char startChar);
    const engine::LabelAtlas& label() const { return *label_; }

    void draw(engine::Renderer& renderer, const engine::DrawState& state) const override;

private:
    std::shared_ptr<engine::LabelAtlas> label_;
};

class BitmapLabel : public Widget {
public:
    static std::shared_ptr<BitmapLabel> create(std::string_view text, std::string_view fontFile);

    BitmapLabel();

    const std::string& string() const { return label_->string(); }
    void setString(std::string_view text);
    void setFontFile(std::string_view fontFile);
    const engine::Label& label() const { return *label_; }

    void draw(engine::Renderer& renderer, const engine::DrawState& state) const override;

private:
    std::shared_ptr<engine::Label> label_;
};

using TextLabelPtr = std::shared_ptr<TextLabel>;
using AtlasLabelPtr = std::shared_ptr<AtlasLabel>;
using BitmapLabelPtr = std::shared_ptr<BitmapLabel>;

} // namespace ui
