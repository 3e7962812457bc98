#pragma once

// Rich text: a list of text and image elements laid out left to right inside the widget's
// width, wrapping onto new lines ("\n" in a text breaks the line), from the top of the
// widget down, or all on one line. Each element has a tag, a colour and an opacity; texts have a font, a size
// and an optional outline. formatText lays the elements out; after it, each element is one
// RichElementView child (its text pieces or its image), found by tag and able to take
// touches like any widget. The widget keeps its size unless it adapts its height, in which
// case the laid-out height becomes its height.

#include "platform/ui/Widget.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct RichElement {
    enum class Kind { Text, Image };

    Kind kind = Kind::Text;
    int tag = 0;
    engine::Color3 color;
    double opacity = 255;
    std::string text;
    std::string font;
    double fontSize = 16;
    std::optional<engine::Color3> outlineColor;
    double outlineWidth = 0;
    std::string imagePath;

    static RichElement makeText(int tag, engine::Color3 color, double opacity, std::string_view text,
                                std::string_view font, double fontSize);
    // The same with an outline.
    static RichElement makeText(int tag, engine::Color3 color, double opacity, std::string_view text,
                                std::string_view font, double fontSize, engine::Color3 outline,
                                double outlineWidth);
    static RichElement makeImage(int tag, engine::Color3 color, double opacity, std::string_view path);
};

// One laid-out element: its pieces (labels, or the image sprite) are its children. A touch
// hits it only on a piece.
class RichElementView : public Widget {
public:
    RichElementView(int tag, std::size_t index);

    int elementTag() const { return elementTag_; }
    // Its place in the element list.
    std::size_t elementIndex() const { return index_; }
    bool hitTest(engine::Vec2 world) const override;

private:
    int elementTag_;
    std::size_t index_;
};

class RichText : public Widget {
public:
    static std::shared_ptr<RichText> create(engine::Size size);

    RichText();

    void pushBackElement(RichElement element);
    void removeAllElements();
    const std::vector<RichElement>& elements() const { return elements_; }

    // The layout pass.
    void formatText();
    // The height the laid-out content takes.
    double measuredHeight() const { return measuredHeight_; }
    bool adaptsHeight() const { return adaptHeight_; }
    void setAdaptsHeight(bool on) { adaptHeight_ = on; }
    // One line, however wide (a ticker that scrolls it): no wrapping, and a "\n" in a text
    // reads as a space.
    bool isSingleLine() const { return singleLine_; }
    void setSingleLine(bool on) { singleLine_ = on; }

    // After formatText: the view of the first element with that tag, or nullptr.
    RichElementView* elementByTag(int tag) const;
    const std::vector<std::shared_ptr<RichElementView>>& elementViews() const { return views_; }

private:
    std::vector<RichElement> elements_;
    std::vector<std::shared_ptr<RichElementView>> views_;
    double measuredHeight_ = 0;
    bool adaptHeight_ = false;
    bool singleLine_ = false;
};

using RichTextPtr = std::shared_ptr<RichText>;

} // namespace ui
