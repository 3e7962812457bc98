#pragma once

// File access of the client: the packed resource folder, the writable folder, and the search
// paths that relative names are looked up in (downloaded files win over packed ones once
// initSearchPath has run). One instance per process, reached with fileUtils().

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class FileUtils {
public:
    static FileUtils& instance();

    FileUtils();

    // The folder that holds the packed resources (the one with "res/" in it). Default: the
    // environment's IC_RESOURCE_ROOT, else the current folder.
    const std::string& resourceRoot() const { return resourceRoot_; }
    void setResourceRoot(std::string folder);
    // The writable folder, always with a trailing separator. Default: IC_WRITABLE_PATH, else
    // $XDG_DATA_HOME/immortal-client/ (or ~/.local/share/immortal-client/).
    const std::string& writablePath() const { return writablePath_; }
    void setWritablePath(std::string folder);
    // The folder of the resources the updater installed, inside the writable folder
    // ("newResouce/", the folder the repair button deletes).
    std::string downloadedResourcePath() const { return writablePath_ + "newResouce/"; }

    // Folders that relative names are looked up in, in order; default: the resource root.
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    void setSearchPaths(std::vector<std::string> folders);
    // The updater's resources, the writable folder (where the packed resources are unpacked),
    // then the resource root: downloaded files win.
    void initSearchPath();

    // An absolute name is taken as it is; a relative one is looked up in the search paths.
    // Empty when no such file exists.
    std::string fullPathForFilename(std::string_view name) const;
    bool isFileExist(std::string_view name) const;
    bool isDirectoryExist(std::string_view path) const;
    // The file's bytes; nothing when it is missing or cannot be read.
    std::optional<std::string> getFileData(std::string_view name) const;

    // Writing: a relative path is taken inside the writable folder. Parent folders are made
    // as needed. writeFile replaces the file atomically (a temporary file, then a rename).
    // Each gives false and writes a log line on failure.
    bool writeFile(std::string_view path, std::string_view bytes) const;
    bool appendFile(std::string_view path, std::string_view bytes) const;
    bool removeFile(std::string_view path) const;
    bool createDirectory(std::string_view path) const;
    bool removeDirectory(std::string_view path) const;
    // The path a relative name is written to.
    std::string writablePathFor(std::string_view path) const;

    // Back to the defaults (for tests).
    void reset();

private:
    std::string resourceRoot_;
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
};

inline FileUtils& fileUtils() {
    return FileUtils::instance();
}

} // namespace host
