#pragma once

// Whole-file reads and crash-safe whole-file writes, shared by every module that keeps a file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The file's bytes, or nothing when it is not a regular file or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Replaces `path` with `bytes` so that a crash at any moment leaves either the old file or
// the new one, never a part: the bytes go to `path` + ".tmp" in the same folder, are synced
// to disk, and the temporary file is then renamed over `path`. A stale temporary file from
// an earlier crash is simply overwritten. Returns an empty text on success, otherwise what
// failed; the old file is then untouched.
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace host
