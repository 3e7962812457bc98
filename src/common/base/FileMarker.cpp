#include "common/base/FileMarker.h"

#include "platform/host/core/Log.h"
#include "platform/host/core/MarkedFile.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Shorter files are not configuration tables worth coding.
constexpr std::size_t kSmallestCodedFile = 10;

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad() || content.bad()) {
        return std::nullopt;
    }
    return std::move(content).str();
}

// Through a temporary file and a rename, so a failure at any point leaves the old file whole.
bool replaceFile(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::optional<std::string> readCodedFile(const std::filesystem::path& path) {
    auto content = readWholeFile(path);
    if (!content) {
        host::logLine(path.string() + ": cannot be read");
    }
    return content;
}

bool writeCodedFile(const std::filesystem::path& path, std::string_view content) {
    if (!replaceFile(path, content)) {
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
    if (hasMarker(*content)) {
        host::logLine(path.string() + "已加密或文件头冲突");
        return false;
    }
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
    const auto plain = host::decodeStr(std::string_view(*content).substr(host::kMarkedFileMarker.size()));
    if (!plain) {
        host::logLine(path.string() + ": the coded content is damaged, left as it was");
        return false;
    }
    return writeCodedFile(path, *plain);
}
