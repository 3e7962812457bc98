#pragma once

// Text nodes. A Label is measured by the installed TextMeasurer, a bitmap-font label by its
// font's glyphs (BitmapText.h); its content size is the measured size, or its fixed
// dimensions where they are set. A LabelAtlas draws each byte of its text as one cell of a
// character-map image (digit labels).

#include "platform/engine/BitmapText.h"
#include "platform/engine/Node.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlignment { Left, Center, Right };

class Label : public Node {
public:
    static std::shared_ptr<Label> create(std::string_view text, std::string_view font = "",
                                         double fontSize = 24);
    // A bitmap-font label, laid out from the font's glyphs. A font that is missing or refused
    // (with a log line) leaves the label measured by the text measurer at the font size 24.
    static std::shared_ptr<Label> createWithBMFont(std::string_view text, std::string_view fontFile);

    Label();

    const std::string& string() const { return text_; }
    void setString(std::string_view text);
    const std::string& font() const { return font_; }
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);
    bool isBitmapFont() const { return bitmapFont_; }
    // The font of a bitmap-font label, when it loaded; nullptr otherwise.
    const BitmapFont* bitmapFont() const { return glyphFont_.get(); }
    // The glyphs that draw something, in the label's space (empty without a bitmap font).
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    // A width above 0 wraps the text; a height above 0 fixes the content height.
    Size dimensions() const { return dimensions_; }
    void setDimensions(Size dimensions);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a);

    // Outline and shadow, as the label setters give them; kept for the drawing backend.
    void enableOutline(Color3 color, double width);
    void enableShadow(double size);
    bool hasOutline() const { return outlineWidth_ > 0; }
    Color3 outlineColor() const { return outlineColor_; }
    double outlineWidth() const { return outlineWidth_; }
    double shadowSize() const { return shadowSize_; }

    void draw(Renderer& renderer, const DrawState& state) const override;

private:
    void relayout();

    std::string text_;
    std::string font_;
    double fontSize_ = 24;
    bool bitmapFont_ = false;
    std::shared_ptr<const BitmapFont> glyphFont_;
    std::vector<PlacedGlyph> glyphs_;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Left;
    Color3 outlineColor_{0, 0, 0};
    double outlineWidth_ = 0;
    double shadowSize_ = 0;
};

class LabelAtlas : public Node {
public:
    // Cells are itemWidth x itemHeight pixels; the first cell is `startChar`.
    static std::shared_ptr<LabelAtlas> create(std::string_view text, std::string_view charMapFile,
                                              double itemWidth, double itemHeight, char startChar);

    LabelAtlas();

    const std::string& string() const { return text_; }
    void setString(std::string_view text);
    const std::string& charMapFile() const { return charMap_; }
    // Re-targets the label to another atlas.
    void setProperty(std::string_view charMapFile, double itemWidth, double itemHeight, char startChar);
    double itemWidth() const { return itemWidth_; }
    double itemHeight() const { return itemHeight_; }
    char startChar() const { return startChar_; }

    void draw(Renderer& renderer, const DrawState& state) const override;

private:
    void relayout();

    std::string text_;
    std::string charMap_;
    double itemWidth_ = 0;
    double itemHeight_ = 0;
    char startChar_ = '0';
};

} // namespace engine
