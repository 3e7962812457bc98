/*
 * Serves files out of zip archives through one map from entry name to archive and entry. addResZip
 * fills the map once per archive, so a read is a single lookup however many archives there are.
 * The map's values point into the archives, which therefore have to outlive them.
 */
#include "platform/host/resources/PackedResources.h"

#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/resources/ZipArchive.h"

namespace host {

// Held by unique_ptr, so its address stays the same when the vector of archives grows.
struct PackedResources::Archive {
    ZipArchive zip;
};

PackedResources& PackedResources::instance() {
    static PackedResources resources;
    return resources;
}

PackedResources::PackedResources(std::size_t entryCap) : entryCap_(entryCap) {}

PackedResources::~PackedResources() = default;

void PackedResources::reset() {
    // Entries go first, as they point at the archives.
    entries_.clear();
    archives_.clear();
}

bool PackedResources::addResZip(std::string_view path) {
    const std::string full = fileUtils().fullPathForFilename(path);
    if (full.empty()) {
        logLine("packed resources not found: " + std::string(path));
        return false;
    }
    for (const auto& archive : archives_) {
        // Compared by resolved path, so two spellings of the same file count as one when they
        // resolve alike.
        if (archive->zip.path() == full) {
            return true;
        }
    }
    auto zip = ZipArchive::open(full, {"packed resources", "packed entry"});
    if (!zip) {
        return false;
    }
    auto archive = std::make_unique<Archive>(Archive{std::move(*zip)});
    for (const ZipArchive::Entry& entry : archive->zip.entries()) {
        // The first archive registered wins, so an entry is never served from two places.
        if (!entry.folder) {
            // emplace leaves an existing key alone, which is what makes the first archive win.
            entries_.emplace(entry.name, Entry{archive.get(), entry});
        }
    }
    archives_.push_back(std::move(archive));
    return true;
}

std::string PackedResources::loadFileFromResZip(std::string_view relativePath) const {
    const auto it = entries_.find(relativePath);
    if (it == entries_.end()) {
        return {};
    }
    return it->second.archive->zip.readAll(it->second.entry, entryCap_).value_or("");
}

bool PackedResources::hasFile(std::string_view relativePath) const {
    const auto it = entries_.find(relativePath);
    // The cap is inclusive: with the default, an entry of 33554432 bytes is served and one of
    // 33554433 is not.
    return it != entries_.end() && it->second.entry.size > 0 && it->second.entry.size <= entryCap_;
}

} // namespace host
