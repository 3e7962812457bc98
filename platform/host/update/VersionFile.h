#pragma once

// The resource fields of the remote version file (docs/architecture.md, "Remote version
// file"): the version of the resources and the files that make it up, each with its size and
// CRC-32, which a download must match.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The largest file the version file may name: each download is held in memory until it is
// checked, and no resource is larger than the packed-resource entry cap.
constexpr std::uint64_t kMaxResourceFileSize = 32u << 20;
// The updater keeps its record of the installed files beside them under this name; no file of
// the version file may take it.
constexpr std::string_view kInstalledRecordPrefix = ".installed";

struct ResourceFile {
    std::string path;
    std::uint64_t size = 0;
    std::uint32_t crc32 = 0;
};

struct RemoteResources {
    // Current_Version as text: a whole number in its digits, a text as it is.
    std::string version;
    // Where the files are fetched from, ending in "/".
    std::string baseUrl;
    std::vector<ResourceFile> files;
};

// The resource fields of the version file's text, fetched from `address` (relative file
// addresses are taken beside it). Nothing, with one log line naming the address and the field,
// when the text is not a JSON object or a field is missing or malformed, a file is larger than
// kMaxResourceFileSize or its path takes the updater's record name.
std::optional<RemoteResources> readVersionFile(std::string_view text, std::string_view address);

// A CRC-32 as the version file writes it: eight hexadecimal digits.
std::string crc32Text(std::uint32_t crc);

} // namespace host
