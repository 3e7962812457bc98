#pragma once

// Loading a layout of "res/UI/" with the device variant of the form type and its sprite
// atlases (docs/layouts.md, "Variants and atlases").

#include "platform/ui/LayoutFile.h"
#include "platform/ui/Widget.h"

#include <optional>
#include <string>
#include <string_view>

// The layout's root widget, or nullptr when the file is missing or unusable (the loader logs
// why).
ui::WidgetPtr createwidget(std::string_view layoutPath);
// The same load, with the file chosen and the atlases it put into the sprite-frame cache (for
// the page that releases them).
ui::LoadedLayout createLayout(std::string_view layoutPath);

// The form type that chooses variants: "ipad", "iphone4" or any other. Set at start-up.
const std::string& layoutFormType();
void setLayoutFormType(std::string formType);

// The bytes of a file inside the packed resources ("res/init.zip" once registered), for the
// variant probe; nothing when they do not hold it.
std::optional<std::string> readPackedLayout(const std::string& path);
