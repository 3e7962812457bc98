/*
 * Rewrites a file between plain and marked form by loading it whole, checking its size and first
 * bytes, converting it in memory and writing the result atomically. Both directions share the same
 * reading and writing helpers, which log their own failures, so the callers only return false.
 */
#include "common/base/FileMarker.h"

#include "platform/host/core/FileIo.h"
#include "platform/host/core/Log.h"
#include "platform/host/core/MarkedFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

// Shorter files are not configuration tables worth coding.
constexpr std::size_t kSmallestCodedFile = 10;

std::optional<std::string> readCodedFile(const std::filesystem::path& path) {
    auto content = host::readFile(path);
    if (!content) {
        host::logLine(path.string() + ": cannot be read");
    }
    return content;
}

bool writeCodedFile(const std::filesystem::path& path, std::string_view content) {
    // An empty error text means the write succeeded.
    if (std::string error = host::writeFileAtomically(path, content); !error.empty()) {
        host::logLine(error);
        host::logLine(path.string() + ": cannot be rewritten, left as it was");
        return false;
    }
    return true;
}

bool hasMarker(std::string_view content) {
    return content.starts_with(host::kMarkedFileMarker);
}

} // namespace

bool encodeFile(const std::filesystem::path& path) {
    host::logLine("加密" + path.string());
    const auto content = readCodedFile(path);
    if (!content || content->size() <= kSmallestCodedFile) {
        return false;
    }
    // Refusing a marked file keeps it from being coded twice; a plain file that happens to begin
    // with the marker is refused too.
    if (hasMarker(*content)) {
        host::logLine(path.string() + "已加密或文件头冲突");
        return false;
    }
    // The marker itself stays uncoded, so decodeFile can recognise the file before it decodes
    // anything.
    return writeCodedFile(path, std::string(host::kMarkedFileMarker) + host::encodeStr(*content));
}

bool decodeFile(const std::filesystem::path& path) {
    host::logLine("解密" + path.string());
    const auto content = readCodedFile(path);
    if (!content || content->size() <= kSmallestCodedFile) {
        return false;
    }
    if (!hasMarker(*content)) {
        host::logLine(path.string() + "未已加密或文件头不符合");
        return false;
    }
    // The marker test above guarantees that content is long enough for this offset.
    const auto plain = host::decodeStr(std::string_view(*content).substr(host::kMarkedFileMarker.size()));
    if (!plain) {
        host::logLine(path.string() + ": the coded content is damaged, left as it was");
        return false;
    }
    return writeCodedFile(path, *plain);
}
