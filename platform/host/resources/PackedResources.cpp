#include "platform/host/resources/PackedResources.h"

#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

#include <zip.h>

namespace host {
namespace {

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A name that stays inside the folder it is unpacked into, on every system.
bool staysInside(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) {
        return false;
    }
    if (name.size() >= 2 && name[1] == ':' && isDriveLetter(name[0])) {
        return false;
    }
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string openError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

struct PackedResources::Archive {
    std::string path;
    zip_t* zip = nullptr;

    Archive(std::string p, zip_t* z) : path(std::move(p)), zip(z) {}
    ~Archive() { zip_discard(zip); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
};

PackedResources& PackedResources::instance() {
    static PackedResources resources;
    return resources;
}

PackedResources::PackedResources(std::size_t entryCap) : entryCap_(entryCap) {}

PackedResources::~PackedResources() = default;

void PackedResources::reset() {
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
        if (archive->path == full) {
            return true;
        }
    }
    int code = 0;
    zip_t* zip = zip_open(full.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (zip == nullptr) {
        logLine("packed resources not readable: " + full + ": " + openError(code));
        return false;
    }
    auto archive = std::make_unique<Archive>(full, zip);
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            (stat.valid & (ZIP_STAT_NAME | ZIP_STAT_SIZE)) != (ZIP_STAT_NAME | ZIP_STAT_SIZE)) {
            logLine("packed entry " + std::to_string(i) + " not readable: " + full);
            continue;
        }
        const std::string_view name = stat.name;
        if (!staysInside(name)) {
            logLine("packed entry refused: " + full + ": " + std::string(name));
            continue;
        }
        if (name.back() == '/') {
            continue; // a folder
        }
        // The first archive registered wins, so an entry is never served from two places.
        entries_.emplace(std::string(name), Entry{archive.get(), static_cast<std::uint64_t>(i), stat.size});
    }
    archives_.push_back(std::move(archive));
    return true;
}

std::string PackedResources::loadFileFromResZip(std::string_view relativePath) const {
    const auto it = entries_.find(relativePath);
    if (it == entries_.end()) {
        return {};
    }
    const Entry& entry = it->second;
    const std::string where = entry.archive->path + ": " + it->first;
    if (entry.size > entryCap_) {
        logLine("packed entry too large: " + where + " (" + std::to_string(entry.size) + " bytes, at most " +
                std::to_string(entryCap_) + ")");
        return {};
    }
    zip_file_t* file = zip_fopen_index(entry.archive->zip, entry.index, 0);
    if (file == nullptr) {
        logLine("packed entry not readable: " + where + ": " + zip_strerror(entry.archive->zip));
        return {};
    }
    std::string bytes(static_cast<std::size_t>(entry.size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const zip_int64_t got = zip_fread(file, bytes.data() + done, bytes.size() - done);
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    // Reading on to the end makes the library check the entry's checksum, and catches an
    // entry that holds more than its header says.
    char beyond = 0;
    const bool whole = done == bytes.size() && zip_fread(file, &beyond, 1) == 0;
    std::string error = whole ? "" : zip_error_strerror(zip_file_get_error(file));
    zip_fclose(file);
    if (!whole) {
        logLine("packed entry not readable: " + where + ": " + error);
        return {};
    }
    return bytes;
}

bool PackedResources::hasFile(std::string_view relativePath) const {
    const auto it = entries_.find(relativePath);
    return it != entries_.end() && it->second.size > 0 && it->second.size <= entryCap_;
}

} // namespace host
