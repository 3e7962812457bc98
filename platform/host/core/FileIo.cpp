/*
 * Reads whole files and replaces them through a temporary file. A write goes through create,
 * write, sync, close and rename in that order, and the first step to fail decides the returned
 * message. Only a successful rename touches the target; after a failure the temporary file is
 * removed.
 */
#include "platform/host/core/FileIo.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace host {
namespace {

// Reads errno, so call it directly after the failing step, before another system call can change
// it.
std::string failure(const char* step, const std::filesystem::path& file) {
    return std::string(step) + " " + file.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal arrived before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the new content
// is in place either way, so a failure here is not a failed write.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return std::nullopt;
    }
    std::string content;
    char chunk[8192];
    // The last, short read fails but still delivers bytes, hence the gcount test: 10000 bytes
    // arrive as 8192 and then 1808.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        content.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return content;
}

std::string writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failure("cannot create", temporary);
    }
    std::string error;
    if (!writeAll(fd, bytes)) {
        error = failure("cannot write", temporary);
    } else if (::fsync(fd) != 0) {
        error = failure("cannot sync", temporary);
    }
    // The descriptor is closed even after an error, but an earlier message is kept.
    if (::close(fd) != 0 && error.empty()) {
        error = failure("cannot close", temporary);
    }
    if (error.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = failure("cannot rename over", path);
    }
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    syncFolder(path.parent_path());
    return {};
}

} // namespace host
