/*
 * Finds a data file's bytes, decodes them where marked, and turns a configuration file into a
 * table; loadConfigFile builds on readDataFile, so both use the same lookup and decoding.
 */
#include "client/startup/DataFileReader.h"

#include "common/dataLoader/DataLoader.h"
#include "platform/host/core/Log.h"
#include "platform/host/core/MarkedFile.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/resources/PackedResources.h"

std::optional<std::string> readDataFile(const std::string& path) {
    std::string bytes = host::fileUtils().getFileData(path).value_or("");
    // An empty file on the search paths counts as absent, so the packed copy is tried for it too.
    if (bytes.empty()) {
        bytes = host::packedResources().loadFileFromResZip(path);
    }
    if (!bytes.starts_with(host::kMarkedFileMarker)) {
        return bytes;
    }
    // The marker is cut off first; only what follows it is decoded.
    std::optional<std::string> plain =
        host::decodeStr(std::string_view(bytes).substr(host::kMarkedFileMarker.size()));
    if (!plain) {
        host::logLine(path + ": marked file does not decode");
    }
    return plain;
}

std::optional<configTable> loadConfigFile(const std::string& path) {
    const std::optional<std::string> text = readDataFile(path);
    if (!text || text->empty()) {
        host::logLine(path + ": no such data file");
        return std::nullopt;
    }
    return loadData(*text, path);
}
