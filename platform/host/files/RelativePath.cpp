/*
 * Refuses a name by its text alone, without touching the file system.
 */
#include "platform/host/files/RelativePath.h"

#include <algorithm>

namespace host {
namespace {

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool staysInside(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) {
        return false;
    }
    if (name.size() >= 2 && name[1] == ':' && isDriveLetter(name[0])) {
        return false;
    }
    // Compares whole parts, so "a/../b" is refused and "a..b" passes. After the last part start
    // becomes size + 1, which ends the loop.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace host
