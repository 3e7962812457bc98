/*
 * Answers where a resource can be found by asking the file utilities or the packed resources, and
 * keeps the ignore list.
 */
#include "platform/host/resources/ResourceDict.h"

#include "platform/host/files/FileUtils.h"
#include "platform/host/resources/PackedResources.h"

namespace host {

ResourceDict& ResourceDict::instance() {
    static ResourceDict dict;
    return dict;
}

bool ResourceDict::isFileExist(std::string_view path) const {
    return fileUtils().isFileExist(path);
}

bool ResourceDict::isFileInResZip(std::string_view path) const {
    return packedResources().hasFile(path);
}

void ResourceDict::addIgnoreFile(std::string_view name) {
    // An empty name would match every path that ends in "/".
    if (!name.empty()) {
        ignored_.emplace(name);
    }
}

bool ResourceDict::isIgnored(std::string_view path) const {
    for (const std::string& name : ignored_) {
        // For "icon.jpg", "a/icon.jpg" matches because index 10 - 8 - 1 = 1 is the slash;
        // "myicon.jpg" has a "y" there.
        if (path == name || (path.size() > name.size() && path.ends_with(name) &&
                             path[path.size() - name.size() - 1] == '/')) {
            return true;
        }
    }
    return false;
}

void ResourceDict::reset() {
    ignored_.clear();
    asyn_ = false;
}

} // namespace host
