#pragma once

// Writes a zip archive with libzip, as the packer of the shipped resources would.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace test {

struct ZipEntry {
    std::string name;
    std::string bytes;
    // Stored without compression, so a test can find the bytes in the file and damage them.
    bool stored = false;
    // Marked as a symbolic link whose target is the bytes, as zip on a Unix system stores one.
    bool symlink = false;
};

// False when libzip refused the archive or one of its entries.
bool makeZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);

} // namespace test
