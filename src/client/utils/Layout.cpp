/*
 * Passes the stored form type and the packed-file reader to the layout loader. The form type is
 * read at each load, so a change affects only layouts loaded afterwards.
 */
#include "client/utils/Layout.h"

#include "platform/host/resources/PackedResources.h"
#include "platform/host/resources/ResourceDict.h"
#include "platform/ui/LayoutFile.h"

namespace {

// A static inside a function is built on first use, so it is ready even for a caller that runs
// during static initialisation.
std::string& formType() {
    static std::string type;
    return type;
}

} // namespace

ui::WidgetPtr createwidget(std::string_view layoutPath) {
    return createLayout(layoutPath).root;
}

ui::LoadedLayout createLayout(std::string_view layoutPath) {
    // Layouts load with the asynchronous-loading switch on; a caller's setting comes back after.
    host::ResourceDict& dict = host::resourceDict();
    const bool wasAsyn = dict.isEnableAsyn();
    dict.enableAsyn(true);
    ui::LoadedLayout loaded = ui::loadLayout(layoutPath, {layoutFormType(), readPackedLayout});
    // Put back to the saved value rather than to false, so a caller that had the switch on keeps
    // it on.
    dict.enableAsyn(wasAsyn);
    return loaded;
}

const std::string& layoutFormType() {
    return formType();
}

void setLayoutFormType(std::string type) {
    formType() = std::move(type);
}

std::optional<std::string> readPackedLayout(const std::string& path) {
    std::string bytes = host::packedResources().loadFileFromResZip(path);
    // An empty result counts as not found, so a packed file of zero bytes does too.
    if (bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}
