/*
 * Puts a stored or packaged picture on an image widget. A stored file passes checks of rising
 * cost, from existence and size to reading and inspecting its bytes, and the first one it fails
 * leads to the default picture. The widget ends at the same scale whichever picture it gets.
 */
#include "client/packetHandler/otherHandler/StoredIcon.h"

#include "client/packetHandler/otherHandler/AvatarIcon.h"
#include "client/utils/Console.h"
#include "client/utils/Setters.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/files/FileUtils.h"

#include <filesystem>

namespace {

// A file past the cap is refused before its bytes are read.
bool withinCap(const std::string& path) {
    std::error_code failed;
    // This overload reports a failure through the error code instead of throwing; a file whose
    // size can't be read is refused, and one of exactly the cap passes.
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    return !failed && size <= kAvatarMaxBytes;
}

void loadOrFallback(const std::string& file, ui::Widget& image, const char* fallback) {
    // The picture is set at scale 1 and shrunk to 0.9 afterwards, so a scale left by an earlier
    // load is not in force meanwhile.
    image.setScale(1);
    if (const std::optional<std::string> stored = storedPicture(file)) {
        // A newer copy of the file replaces the one cached under its name.
        engine::textureCache().removeTextureForKey(*stored);
        setWidgetTexture(&image, {}, *stored);
    } else {
        setWidgetTexture(&image, {}, fallback);
    }
    image.setScale(kStoredIconScale);
}

} // namespace

const char* defaultAvatar(std::optional<int> role) {
    return role.value_or(1) == 1 ? kMaleAvatar : kFemaleAvatar;
}

std::optional<std::string> storedPicture(const std::string& file) {
    host::FileUtils& files = host::fileUtils();
    const std::string path = files.writablePathFor(file);
    // An empty name counts as nothing stored, without asking whether the path exists.
    if (file.empty() || !files.isFileExist(path)) {
        return std::nullopt;
    }
    if (!withinCap(path)) {
        echoError("loadStoredIcon: " + file + " is larger than " + std::to_string(kAvatarMaxBytes) +
                  " bytes; the default picture shows");
        return std::nullopt;
    }
    const std::optional<std::string> bytes = files.getFileData(file);
    if (!bytes) {
        return std::nullopt;
    }
    // An empty reason means the bytes were accepted.
    if (const std::string why = avatarRefusal(*bytes); !why.empty()) {
        echoError("loadStoredIcon: " + file + " is refused (" + why + "); the default picture shows");
        return std::nullopt;
    }
    // The name is returned, not the full path, because the caller uses it both to drop the cached
    // texture and to load the new one.
    return file;
}

void loadStoredIcon(const std::string& file, ui::Widget& image, std::optional<int> role) {
    loadOrFallback(file, image, defaultAvatar(role));
}

void loadStoredClanIcon(const std::string& file, ui::Widget& image) {
    loadOrFallback(file, image, kDefaultClanPicture);
}

void loadPackagedIcon(const std::string& path, ui::Widget& image) {
    image.setScale(1);
    setWidgetTexture(&image, {}, path);
    image.setScale(kStoredIconScale);
}
