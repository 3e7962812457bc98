/*
 * Finds the kind of label by trying the three label classes in turn. Reading and writing keep the
 * same list, so a new kind of label has to be added to both functions.
 */
#include "client/utils/LabelText.h"

#include "platform/ui/Labels.h"

// An empty string means a label without text; only a node of another kind gives nothullopt.
std::optional<std::string> labelString(const engine::Node& node) {
    if (const auto* text = dynamic_cast<const ui::TextLabel*>(&node)) {
        return text->string();
    }
    if (const auto* atlas = dynamic_cast<const ui::AtlasLabel*>(&node)) {
        return atlas->string();
    }
    if (const auto* bitmap = dynamic_cast<const ui::BitmapLabel*>(&node)) {
        return bitmap->string();
    }
    return std::nullopt;
}

bool setLabelString(engine::Node& node, std::string_view value) {
    if (auto* text = dynamic_cast<ui::TextLabel*>(&node)) {
        text->setString(value);
    } else if (auto* atlas = dynamic_cast<ui::AtlasLabel*>(&node)) {
        atlas->setString(value);
    } else if (auto* bitmap = dynamic_cast<ui::BitmapLabel*>(&node)) {
        bitmap->setString(value);
    } else {
        // The node is left unchanged, and the caller decides whether to report it.
        return false;
    }
    return true;
}
