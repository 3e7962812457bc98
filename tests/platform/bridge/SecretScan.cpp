/*
 * Searches captured log lines and the regular files below a folder for an exact run of bytes. The
 * line search stops at the first match, while the file search goes on and returns the path of each
 * match.
 */
#include "SecretScan.h"

#include "platform/host/core/FileIo.h"

namespace test {

bool anyLineHolds(const std::vector<std::string>& lines, const std::string& secret) {
    for (const auto& line : lines) {
        if (line.find(secret) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::vector<std::filesystem::path> filesHolding(const std::filesystem::path& folder,
                                                const std::string& secret) {
    std::vector<std::filesystem::path> holding;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // The file is searched as raw bytes, so binary files count too.
        const auto bytes = host::readFile(entry.path());
        if (bytes && bytes->find(secret) != std::string::npos) {
            holding.push_back(entry.path());
        }
    }
    return holding;
}

} // namespace test
