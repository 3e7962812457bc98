#pragma once

// The packed resources: zip archives registered at start-up ("res/init.zip") whose entries are
// read by their relative path, for files that were not unpacked to disk. An entry whose name
// would leave its folder (absolute, "..", a backslash or a drive letter) or that is a symbolic
// link is refused when the archive is registered and never served. Reads give empty bytes when the entry is
// missing, above the size cap or damaged; a missing or damaged archive is a log line and registers nothing.
// One instance per process, reached with packedResources().

#include "platform/host/resources/ZipArchive.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class PackedResources {
public:
    // The largest entry served. The biggest packed files (music, atlas images) are a few MiB.
    static constexpr std::size_t kDefaultEntryCap = 32u << 20;

    static PackedResources& instance();

    explicit PackedResources(std::size_t entryCap = kDefaultEntryCap);
    ~PackedResources();
    PackedResources(const PackedResources&) = delete;
    PackedResources& operator=(const PackedResources&) = delete;

    // Registers an archive; a relative path is looked up through the file utilities' search
    // paths. Entries are looked up in the archives in the order they were registered.
    // Registering the same file again changes nothing. False with a log line when the archive
    // is missing or cannot be read.
    bool addResZip(std::string_view path);
    // The bytes of the entry at that relative path; empty when there is none or it cannot be
    // served (with a log line for an entry above the cap or one that does not read back).
    std::string loadFileFromResZip(std::string_view relativePath) const;
    // Whether loadFileFromResZip has non-empty bytes to give for the path: a served entry
    // that is not empty and not above the cap (damage shows only when it is read).
    bool hasFile(std::string_view relativePath) const;

    std::size_t entryCap() const { return entryCap_; }
    // Closes every archive (for tests).
    void reset();

private:
    struct Archive;
    struct Entry {
        const Archive* archive;
        ZipArchive::Entry entry;
    };

    std::size_t entryCap_;
    std::vector<std::unique_ptr<Archive>> archives_;
    std::map<std::string, Entry, std::less<>> entries_;
};

inline PackedResources& packedResources() {
    return PackedResources::instance();
}

} // namespace host
