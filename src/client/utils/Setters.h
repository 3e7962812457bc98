#pragma once

// Setters of widgets found by path under a parent. A widget that is missing (or of another
// kind than the setter needs) gives one console line naming the parent, the path and the
// value, and nothing changes.

#include "client/utils/WidgetPath.h"
#include "platform/engine/Node.h"

#include <optional>
#include <string>
#include <string_view>

// What a label shows: a text, or a number in the one shown form (numberText).
class LabelValue {
public:
    LabelValue(double number);
    LabelValue(int number) : LabelValue(static_cast<double>(number)) {}
    LabelValue(std::string_view text) : text_(text) {}
    LabelValue(const char* text) : text_(text) {}
    LabelValue(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

struct LabelEffects {
    struct Stroke {
        engine::Color3 color;
        double size = 0;
    };
    std::optional<double> shadowSize;
    std::optional<Stroke> stroke;
};

void setWidgetVisible(engine::Node* parent, const WidgetPath& path, bool visible);
// The text is converted from GBK first unless convert is false; shadow and stroke apply to
// text labels.
void setLabelText(engine::Node* parent, const WidgetPath& path, std::string_view text, bool convert = true,
                  const LabelEffects& effects = {});
// Digit and text labels alike, the value unchanged.
void setNumberValue(engine::Node* parent, const WidgetPath& path, const LabelValue& value);
// At or above the divisor: the ten-thousands followed by the digit atlases' ten-thousand mark;
// below it the value unchanged.
void setNumberValueOther(engine::Node* parent, const WidgetPath& path, double value,
                         double divisor = 1000000);
// Re-targets a digit label to another atlas.
void setNumberProperty(engine::Node* parent, const WidgetPath& path, const LabelValue& value,
                       std::string_view atlasFile, double glyphWidth, double glyphHeight, char firstChar);
// Loads the image file into an image widget.
void setWidgetTexture(engine::Node* parent, const WidgetPath& path, std::string_view imagePath);
void setWidgetScale(engine::Node* parent, const WidgetPath& path, double scale);
void setWidgetColor(engine::Node* parent, const WidgetPath& path, engine::Color3 color);
void setWidgetAnchorPoint(engine::Node* parent, const WidgetPath& path, engine::Vec2 anchor);
// Clamped to 0..100.
void setLoadingBarPercent(engine::Node* parent, const WidgetPath& path, double percent);
