/*
 * Finds a widget by path and changes one property of it, so pages need no null checks of their
 * own. The lookup goes through getwidget; a widget that is missing or of the wrong kind gives a
 * console line with the setter, the path and the value, and nothing is changed. Label setters
 * accept the kinds setLabelString knows, the others go through target with the class they need.
 */
#include "client/utils/Setters.h"

#include "CH/ch_common/NumberText.h"
#include "client/utils/Console.h"
#include "client/utils/LabelText.h"
#include "client/utils/LargeNumber.h"
#include "client/utils/Lookup.h"
#include "client/utils/Text.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Labels.h"
#include "platform/ui/LoadingBar.h"

namespace {

// The parent may be null here, as getwidget accepts an absent root.
void reportMiss(std::string_view setter, engine::Node* parent, const WidgetPath& path,
                std::string_view value) {
    echoError(std::string(setter) + ": no fitting widget " + path.text() + " under " +
              (parent != nullptr ? parent->name() : std::string("nothing")) + " (value " +
              std::string(value) + ")");
}

// The widget of the kind the setter needs, or nullptr after the console line.
template <class T>
T* target(std::string_view setter, engine::Node* parent, const WidgetPath& path, std::string_view value) {
    // A missing child has already been reported by getwidget, so it gives two lines; a widget of
    // the wrong kind gives only the one from here.
    T* found = dynamic_cast<T*>(getwidget(parent, path));
    if (found == nullptr) {
        reportMiss(setter, parent, path, value);
    }
    return found;
}

// The text is set inside the condition: the second test both writes it and tells whether the node
// is a label.
void setLabel(std::string_view setter, engine::Node* parent, const WidgetPath& path, std::string_view text) {
    engine::Node* node = getwidget(parent, path);
    if (node == nullptr || !setLabelString(*node, text)) {
        reportMiss(setter, parent, path, text);
    }
}

std::string colorText(engine::Color3 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

} // namespace

// Numbers become text at once, so setters that take a LabelValue handle only text.
LabelValue::LabelValue(double number) : text_(numberText(number)) {}

void setWidgetVisible(engine::Node* parent, const WidgetPath& path, bool visible) {
    // Any node fits, so only a missing one is reported; the value text is there for the console
    // line alone.
    if (auto* node = target<engine::Node>("setWidgetVisible", parent, path, visible ? "true" : "false")) {
        node->setVisible(visible);
    }
}

void setLabelText(engine::Node* parent, const WidgetPath& path, std::string_view text, bool convert,
                  const LabelEffects& effects) {
    // Converted before the lookup, so the console line shows the same text the label would have.
    const std::string shown = convert ? toUTF8(text) : std::string(text);
    engine::Node* node = getwidget(parent, path);
    if (node == nullptr || !setLabelString(*node, shown)) {
        reportMiss("setLabelText", parent, path, shown);
        return;
    }
    // Shadow and outline are applied to text labels only; atlas and bitmap labels take the text
    // and skip the effects without a console line. An effect that is not given leaves the label's
    // present one alone.
    if (auto* label = dynamic_cast<ui::TextLabel*>(node)) {
        if (effects.shadowSize) {
            label->enableShadow(*effects.shadowSize);
        }
        if (effects.stroke) {
            label->enableOutline(effects.stroke->color, effects.stroke->size);
        }
    }
}

void setNumberValue(engine::Node* parent, const WidgetPath& path, const LabelValue& value) {
    setLabel("setNumberValue", parent, path, value.text());
}

// The divisor serves as the threshold from which the value is shortened; the division itself is by
// 10000. With a divisor of 50000, 49999 shows in full and 50000 as 5 and the mark.
void setNumberValueOther(engine::Node* parent, const WidgetPath& path, double value, double divisor) {
    setLabel("setNumberValueOther", parent, path, largeNumberText(value, {divisor, true}));
}

// Needs an atlas label, unlike setNumberValue, because it replaces the atlas file, glyph size and
// first character together with the text.
void setNumberProperty(engine::Node* parent, const WidgetPath& path, const LabelValue& value,
                       std::string_view atlasFile, double glyphWidth, double glyphHeight, char firstChar) {
    if (auto* label = target<ui::AtlasLabel>("setNumberProperty", parent, path, value.text())) {
        label->setProperty(value.text(), atlasFile, glyphWidth, glyphHeight, firstChar);
    }
}

void setWidgetTexture(engine::Node* parent, const WidgetPath& path, std::string_view imagePath) {
    // Only an image view fits; a button at that path is reported and keeps its picture.
    if (auto* image = target<ui::ImageView>("setWidgetTexture", parent, path, imagePath)) {
        image->loadTexture(ui::TextureRef::file(std::string(imagePath)));
    }
}

void setWidgetScale(engine::Node* parent, const WidgetPath& path, double scale) {
    if (auto* node = target<engine::Node>("setWidgetScale", parent, path, numberText(scale))) {
        node->setScale(scale);
    }
}

void setWidgetColor(engine::Node* parent, const WidgetPath& path, engine::Color3 color) {
    if (auto* node = target<engine::Node>("setWidgetColor", parent, path, colorText(color))) {
        node->setColor(color);
    }
}

void setWidgetAnchorPoint(engine::Node* parent, const WidgetPath& path, engine::Vec2 anchor) {
    // The anchor is joined as "x,y" just for the console line. The position is not corrected, so
    // the node may shift on screen, unlike with adjustAnchorPointToCenter.
    if (auto* node = target<engine::Node>("setWidgetAnchorPoint", parent, path,
                                          numberText(anchor.x) + "," + numberText(anchor.y))) {
        node->setAnchorPoint(anchor);
    }
}

void setLoadingBarPercent(engine::Node* parent, const WidgetPath& path, double percent) {
    if (auto* bar = target<ui::LoadingBar>("setLoadingBarPercent", parent, path, numberText(percent))) {
        // The bar gets the clamped percentage, while the console line for a missing bar shows the
        // value as it was passed.
        bar->setPercent(ui::clampPercent(percent));
    }
}
