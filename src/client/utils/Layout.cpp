#include "client/utils/Layout.h"

#include "platform/ui/LayoutFile.h"

namespace {

std::string& formType() {
    static std::string type;
    return type;
}

} // namespace

ui::WidgetPtr createwidget(std::string_view layoutPath) {
    return ui::loadLayout(layoutPath, {layoutFormType(), readPackedLayout}).root;
}

const std::string& layoutFormType() {
    return formType();
}

void setLayoutFormType(std::string type) {
    formType() = std::move(type);
}

std::optional<std::string> readPackedLayout(const std::string&) {
    return std::nullopt;
}
