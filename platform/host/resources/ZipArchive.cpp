/*
 * Opens a zip archive for reading, keeps a list of the entries it accepts and hands out their
 * bytes in bounded pieces. Opening builds the list at once, and later reads take an Entry from it,
 * whose index leads back to the entry in the archive. A Reader works through the archive's own
 * handle, so use it only while its ZipArchive lives. Both types own a library handle that a move
 * passes on, leaving null behind so that it is closed once. Failures go to the log and come back
 * as nothing or false.
 */
#include "platform/host/resources/ZipArchive.h"

#include "platform/host/core/Log.h"
#include "platform/host/files/RelativePath.h"

#include <sys/stat.h>
#include <zip.h>

namespace host {
namespace {

// zip_open reports failure as a bare code, as there is no archive to ask for a text. The text is
// copied before zip_error_fini, which may free the memory behind it.
std::string openError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

bool isSymbolicLink(zip_t* zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) {
        return false;
    }
    // Unix zips keep the file mode in the upper 16 bits of the attributes. For 0xA1FF0000 the
    // shift gives 0xA1FF and the S_IFMT mask leaves 0xA000, which is S_IFLNK.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

} // namespace

ZipArchive::Reader::~Reader() {
    if (file_ != nullptr) {
        zip_fclose(file_);
    }
}

ZipArchive::Reader::Reader(Reader&& other) noexcept
    : file_(other.file_), where_(std::move(other.where_)), size_(other.size_), done_(other.done_),
      finished_(other.finished_) {
    other.file_ = nullptr;
}

// The failure is reported once: finished_ makes later reads return true without appending, so the
// caller has to act on the first false.
bool ZipArchive::Reader::fail(const std::string& why) {
    logLine(where_ + ": " + why);
    finished_ = true;
    return false;
}

// With a size of 10 and `most` of 4, three calls append 4, 4 and 2 bytes, and the third also runs
// the end check. An empty entry goes straight to that check on its first call.
bool ZipArchive::Reader::read(std::string& out, std::size_t most) {
    if (finished_) {
        return true;
    }
    const std::uint64_t left = size_ - done_;
    // The minimum is taken in 64 bits before the cast, so the result fits std::size_t even where
    // that is narrower than the entry's size.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, most));
    const std::size_t at = out.size();
    out.resize(at + want);
    std::size_t got = 0;
    // zip_fread may return fewer bytes than asked for, so only an error or an early end stops the
    // loop.
    while (got < want) {
        const zip_int64_t n = zip_fread(file_, out.data() + at + got, want - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    // Drops the unfilled tail, so `out` holds just the bytes that arrived, on failure too.
    out.resize(at + got);
    done_ += got;
    if (got < want) {
        return fail(zip_error_strerror(zip_file_get_error(file_)));
    }
    if (done_ < size_) {
        return true;
    }
    // Reading on past the end makes the library check the entry's checksum, and catches an
    // entry that holds more than its header says.
    char beyond = 0;
    // Only 0 is a good end here: 1 means there is data past the stated size, and -1 an error such
    // as a wrong checksum.
    if (zip_fread(file_, &beyond, 1) != 0) {
        return fail(zip_error_strerror(zip_file_get_error(file_)));
    }
    finished_ = true;
    return true;
}

std::optional<ZipArchive> ZipArchive::open(const std::string& path, LogNames names) {
    int code = 0;
    // ZIP_CHECKCONS makes the library compare the archive's headers with each other and refuse to
    // open it when they disagree.
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (zip == nullptr) {
        logLine(names.archive + " not readable: " + path + ": " + openError(code));
        return std::nullopt;
    }
    // From here the object owns the handle, so it is released on every way out.
    ZipArchive archive(path, std::move(names), zip);
    archive.list();
    return archive;
}

ZipArchive::ZipArchive(std::string path, LogNames names, zip_t* archive)
    : path_(std::move(path)), names_(std::move(names)), zip_(archive) {}

ZipArchive::~ZipArchive() {
    if (zip_ != nullptr) {
        // Nothing is ever written, so the archive is discarded rather than closed with zip_close,
        // which would commit changes and can fail.
        zip_discard(zip_);
    }
}

ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : path_(std::move(other.path_)), names_(std::move(other.names_)), zip_(other.zip_),
      entries_(std::move(other.entries_)) {
    other.zip_ = nullptr;
}

void ZipArchive::list() {
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        // A successful call may still leave fields unset, so the valid mask must show both the
        // name and the size before either is used.
        if (zip_stat_index(zip_, index, 0, &stat) != 0 ||
            (stat.valid & (ZIP_STAT_NAME | ZIP_STAT_SIZE)) != (ZIP_STAT_NAME | ZIP_STAT_SIZE)) {
            logLine(names_.entry + " " + std::to_string(i) + " not readable: " + path_);
            continue;
        }
        const std::string_view name = stat.name;
        if (!staysInside(name)) {
            logLine(names_.entry + " refused: " + path_ + ": " + std::string(name));
            continue;
        }
        if (isSymbolicLink(zip_, index)) {
            logLine(names_.entry + " refused: " + path_ + ": " + std::string(name) + " (a symbolic link)");
            continue;
        }
        // The index is the position in the archive, not in entries_: when entry 1 is refused,
        // entry 2 lands in entries_[1] but keeps index 2.
        entries_.push_back({std::string(name), index, stat.size, name.back() == '/'});
    }
}

std::optional<ZipArchive::Reader> ZipArchive::reader(const Entry& entry, std::uint64_t cap) const {
    const std::string where = names_.entry + " not readable: " + path_ + ": " + entry.name;
    // This tests the size stated in the archive, and a size equal to the cap passes. The Reader
    // then never appends more than that size, so the cap also holds for the bytes read.
    if (entry.size > cap) {
        logLine(names_.entry + " too large: " + path_ + ": " + entry.name + " (" +
                std::to_string(entry.size) + " bytes, at most " + std::to_string(cap) + ")");
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(zip_, entry.index, 0);
    if (file == nullptr) {
        logLine(where + ": " + zip_strerror(zip_));
        return std::nullopt;
    }
    return Reader(file, where, entry.size);
}

std::optional<std::string> ZipArchive::readAll(const Entry& entry, std::uint64_t cap) const {
    auto in = reader(entry, cap);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes;
    // Memory is reserved only after reader has accepted the size, so a huge stated size allocates
    // nothing.
    bytes.reserve(static_cast<std::size_t>(entry.size));
    // One read of the full size reaches the end, so the checksum is checked before the bytes are
    // returned.
    if (!in->read(bytes, static_cast<std::size_t>(entry.size))) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace host
