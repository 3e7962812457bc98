/*
 * Turns the JSON text of a version file into a checked list of downloads, or into nothing plus one
 * logged reason. readVersionFile walks the fields in order and stops at the first bad one, so a
 * caller gets a whole result or none. The small parsers return an empty optional instead of
 * throwing, and readVersionFile words the refusal. Each typed read comes after a type test,
 * because nlohmann's get_ref throws on a wrong type.
 */
#include "platform/host/update/VersionFile.h"

#include "platform/host/core/Log.h"
#include "platform/host/files/RelativePath.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace host {
namespace {

using Json = nlohmann::json;

// The length is tested first: eight digits of four bits fill the 32 bits exactly, so the shift
// below never pushes a digit out. A "0x" prefix or a sign fails as a non-digit.
std::optional<std::uint32_t> parseCrc(const Json& value) {
    if (!value.is_string() || value.get_ref<const std::string&>().size() != 8) {
        return std::nullopt;
    }
    std::uint32_t crc = 0;
    for (const char c : value.get_ref<const std::string&>()) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        // For "0000001f" crc is 1 after the seventh digit, then 1 << 4 | 15 gives 31.
        crc = crc << 4 | static_cast<std::uint32_t>(digit);
    }
    return crc;
}

// The number 12 becomes "12" and a non-empty text passes unchanged; 1.5, null and an empty text
// give nothing.
std::optional<std::string> versionText(const Json& value) {
    if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        return value.dump();
    }
    return std::nullopt;
}

// The first real part of the path ("." and empty parts are no folder) names the updater's record.
bool takesTheRecordName(std::string_view path) {
    for (std::size_t start = 0; start <= path.size();) {
        // For the last part find returns npos; min brings it back to the path's end, so end + 1
        // cannot wrap to 0 and the loop stops. In "./.installed/a" the "." is skipped and the
        // second part decides.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") {
            return part.starts_with(kInstalledRecordPrefix);
        }
        start = end + 1;
    }
    return false;
}

// Keeps the slash, so "res/version.json" gives "res/"; an address without a slash gives an empty
// base.
std::string folderOf(std::string_view address) {
    const std::size_t slash = address.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(address.substr(0, slash + 1));
}

} // namespace

std::string crc32Text(std::uint32_t crc) {
    // Eight digits and the terminating zero fill the nine bytes.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", crc);
    return text;
}

std::optional<RemoteResources> readVersionFile(std::string_view text, std::string_view address) {
    const auto refuse = [&](const std::string& why) {
        logLine("version file " + std::string(address) + ": " + why);
        return std::nullopt;
    };
    // With exceptions off, malformed text yields a discarded value, which is no object and so is
    // refused below.
    const Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        return refuse("not a JSON object");
    }
    RemoteResources remote;
    // contains comes first because operator[] on a const object is undefined for a missing key.
    const auto version =
        root.contains("Current_Version") ? versionText(root["Current_Version"]) : std::nullopt;
    if (!version) {
        return refuse("Current_Version is not a whole number or a text");
    }
    remote.version = *version;
    remote.baseUrl = folderOf(address);
    const auto it = root.find("Resources");
    // A version without Resources is a valid answer with no files.
    if (it == root.end()) {
        return remote;
    }
    if (!it->is_object()) {
        return refuse("Resources is not an object");
    }
    if (const auto base = it->find("baseUrl"); base != it->end()) {
        if (!base->is_string() || base->get_ref<const std::string&>().empty()) {
            return refuse("Resources.baseUrl is not a text");
        }
        remote.baseUrl = base->get<std::string>();
        if (remote.baseUrl.back() != '/') {
            remote.baseUrl.push_back('/');
        }
    }
    const auto files = it->find("files");
    if (files == it->end() || !files->is_array()) {
        return refuse("Resources.files is not a list");
    }
    for (std::size_t i = 0; i < files->size(); ++i) {
        const Json& file = (*files)[i];
        const std::string place = "Resources.files[" + std::to_string(i) + "]";
        if (!file.is_object()) {
            return refuse(place + " is not an object");
        }
        // A missing key yields a null value, which fails the type test; size and crc32 rely on the
        // same.
        const Json path = file.value("path", Json());
        if (!path.is_string() || !staysInside(path.get_ref<const std::string&>()) ||
            path.get_ref<const std::string&>().back() == '/') {
            return refuse(place + ".path is not a file name inside the resources");
        }
        if (takesTheRecordName(path.get_ref<const std::string&>())) {
            return refuse(place + ".path takes the name of the updater's record (" +
                          std::string(kInstalledRecordPrefix) + "...)");
        }
        const Json size = file.value("size", Json());
        // The parser stores -1 as signed and 1.0 as floating point, so both are refused here.
        if (!size.is_number_unsigned()) {
            return refuse(place + ".size is not a byte count");
        }
        if (size.get<std::uint64_t>() > kMaxResourceFileSize) {
            return refuse(place + ".size " + size.dump() + " is above the " +
                          std::to_string(kMaxResourceFileSize) + " bytes a file may have");
        }
        const auto crc = parseCrc(file.value("crc32", Json()));
        if (!crc) {
            return refuse(place + ".crc32 is not eight hexadecimal digits");
        }
        remote.files.push_back({path.get<std::string>(), size.get<std::uint64_t>(), *crc});
    }
    return remote;
}

} // namespace host
