/*
 * Finds, reads and changes files below a few folders, each stored with a trailing slash so that a
 * full path is plain concatenation. Reads go through the ordered search paths, while writes and
 * removals go through writablePathFor and ignore that list. A file just written is therefore found
 * by its relative name only when the writable folder is among the search paths, which
 * initSearchPath arranges. Failures come back as false, an empty string or nothing, since the file
 * system calls take an error code instead of throwing.
 */
#include "platform/host/files/FileUtils.h"

#include "platform/host/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace host {
namespace fs = std::filesystem;
namespace {

// Folders are kept absolute: a full path handed out is then a full path when it is used
// again (a relative root would be put in front of it a second time).
std::string withSeparator(std::string folder) {
    if (!folder.empty() && folder.front() != '/') {
        std::error_code ec;
        const fs::path absolute = fs::absolute(folder, ec);
        if (!ec) {
            folder = absolute.lexically_normal().string();
        }
    }
    if (!folder.empty() && folder.back() != '/') {
        folder.push_back('/');
    }
    return folder;
}

std::string defaultResourceRoot() {
    const char* root = std::getenv("IC_RESOURCE_ROOT");
    // An empty variable counts as unset. Started in /opt/game without one, "./" becomes
    // "/opt/game/".
    return withSeparator(root != nullptr && *root != '\0' ? root : "./");
}

std::string defaultWritablePath() {
    if (const char* path = std::getenv("IC_WRITABLE_PATH"); path != nullptr && *path != '\0') {
        return withSeparator(path);
    }
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
        return withSeparator(std::string(data) + "/immortal-client");
    }
    const char* home = std::getenv("HOME");
    return withSeparator(std::string(home != nullptr ? home : ".") + "/.local/share/immortal-client");
}

bool isAbsolute(std::string_view name) {
    return !name.empty() && name.front() == '/';
}

bool makeParent(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
    }
    // Judged by the error code, because create_directories also returns false when the folder is
    // already there.
    return !ec;
}

} // namespace

FileUtils& FileUtils::instance() {
    static FileUtils f;
    return f;
}

FileUtils::FileUtils() {
    reset();
}

void FileUtils::reset() {
    resourceRoot_ = defaultResourceRoot();
    writablePath_ = defaultWritablePath();
    // Last, because it copies the root set above.
    searchPaths_ = {resourceRoot_};
}

void FileUtils::setResourceRoot(std::string folder) {
    const std::string old = resourceRoot_;
    resourceRoot_ = withSeparator(std::move(folder));
    // List entries equal to the old root follow the change in their place; other folders stay.
    // Plain comparison works because both sides went through withSeparator.
    for (auto& p : searchPaths_) {
        if (p == old) {
            p = resourceRoot_;
        }
    }
}

void FileUtils::setWritablePath(std::string folder) {
    writablePath_ = withSeparator(std::move(folder));
}

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
    searchPaths_.clear();
    for (auto& f : folders) {
        searchPaths_.push_back(withSeparator(std::move(f)));
    }
}

void FileUtils::initSearchPath() {
    // Copies the folders as they are now, so a later setWritablePath does not reach the list until
    // this runs again.
    searchPaths_ = {downloadedResourcePath(), writablePath_, resourceRoot_};
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
    std::error_code ec;
    if (name.empty()) {
        return {};
    }
    if (isAbsolute(name)) {
        return fs::is_regular_file(fs::path(name), ec) ? std::string(name) : std::string();
    }
    // The first folder that has the file wins. A folder that cannot be examined counts as not
    // having it, and the search goes on.
    for (const auto& folder : searchPaths_) {
        std::string candidate = folder + std::string(name);
        if (fs::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(std::string_view name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::isDirectoryExist(std::string_view path) const {
    std::error_code ec;
    if (isAbsolute(path)) {
        return fs::is_directory(fs::path(path), ec);
    }
    for (const auto& folder : searchPaths_) {
        if (fs::is_directory(folder + std::string(path), ec)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> FileUtils::getFileData(std::string_view name) const {
    const std::string full = fullPathForFilename(name);
    if (full.empty()) {
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        logLine("cannot read " + full);
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file sets the fail bit of `bytes`, not of `in`, so it gives an empty string rather
    // than nothing.
    bytes << in.rdbuf();
    if (in.bad()) {
        logLine("cannot read " + full);
        return std::nullopt;
    }
    return std::move(bytes).str();
}

std::string FileUtils::writablePathFor(std::string_view path) const {
    return isAbsolute(path) ? std::string(path) : writablePath_ + std::string(path);
}

bool FileUtils::writeFile(std::string_view path, std::string_view bytes) const {
    const fs::path target = writablePathFor(path);
    if (!makeParent(target)) {
        logLine("cannot make the folder of " + target.string());
        return false;
    }
    // Written beside the target and renamed over it, so a crash never leaves half a file.
    fs::path temporary = target;
    // The same folder keeps the rename on one file system, where it can replace the target in one
    // step.
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename. Opening, writing and flushing all
        // leave their failure in the stream, so the one test below covers them.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            logLine("cannot write " + temporary.string());
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        logLine("cannot replace " + target.string() + ": " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool FileUtils::appendFile(std::string_view path, std::string_view bytes) const {
    const fs::path target = writablePathFor(path);
    if (!makeParent(target)) {
        logLine("cannot make the folder of " + target.string());
        return false;
    }
    std::ofstream out(target, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
        logLine("cannot append to " + target.string());
        return false;
    }
    return true;
}

bool FileUtils::removeFile(std::string_view path) const {
    std::error_code ec;
    const fs::path target = writablePathFor(path);
    // Removing a file that is not there gives false without an error code, so it counts as a
    // failure here.
    if (!fs::remove(target, ec) || ec) {
        logLine("cannot remove " + target.string());
        return false;
    }
    return true;
}

bool FileUtils::createDirectory(std::string_view path) const {
    std::error_code ec;
    const fs::path target = writablePathFor(path);
    fs::create_directories(target, ec);
    // A folder that already exists is a success, so the folder itself is tested and not the return
    // value of create_directories.
    if (ec || !fs::is_directory(target, ec)) {
        logLine("cannot make the folder " + target.string());
        return false;
    }
    return true;
}

bool FileUtils::removeDirectory(std::string_view path) const {
    std::error_code ec;
    const fs::path target = writablePathFor(path);
    // Unlike removeFile, a folder that is not there is a success: remove_all then removes nothing
    // and sets no error.
    fs::remove_all(target, ec);
    if (ec) {
        logLine("cannot remove the folder " + target.string());
        return false;
    }
    return true;
}

} // namespace host
