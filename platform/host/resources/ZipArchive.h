#pragma once

// The one reader of zip archives: it opens an archive, lists its entries with their names
// checked (a name that would leave the folder it is unpacked into, or a symbolic link, is
// refused with a log line) and reads an entry in pieces, up to a size cap, with the
// archive's checksum checked at its end. The packed resources and the unpack both read
// through it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_file;

namespace host {

class ZipArchive {
public:
    struct Entry {
        std::string name;
        std::uint64_t index = 0;
        std::uint64_t size = 0;
        bool folder = false;
    };

    // Reads one entry in pieces. Not copyable; closes the entry when it goes.
    class Reader {
    public:
        ~Reader();
        Reader(Reader&& other) noexcept;
        Reader& operator=(Reader&&) = delete;
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        // Appends at most `most` bytes to `out` (reaching the end checks the checksum). False
        // with a log line when the entry does not read back: damaged, or more or fewer bytes
        // than its header says.
        bool read(std::string& out, std::size_t most);
        bool atEnd() const { return finished_; }

    private:
        friend class ZipArchive;
        Reader(zip_file* file, std::string where, std::uint64_t size)
            : file_(file), where_(std::move(where)), size_(size) {}
        bool fail(const std::string& why);

        zip_file* file_;
        std::string where_;
        std::uint64_t size_;
        std::uint64_t done_ = 0;
        bool finished_ = false;
    };

    // What the log lines call the archive and its entries: "packed resources" and "packed
    // entry" for the packed resources, "unzip archive" and "unzip entry" for the unpack.
    struct LogNames {
        std::string archive;
        std::string entry;
    };

    // The archive at that full path; nothing, with a log line naming it, when it does not open.
    static std::optional<ZipArchive> open(const std::string& path, LogNames names);

    ~ZipArchive();
    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive& operator=(ZipArchive&&) = delete;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::string& path() const { return path_; }
    // The entries whose names passed the check, in the archive's order.
    const std::vector<Entry>& entries() const { return entries_; }

    // A reader of the entry; nothing with a log line when it is above `cap` or does not open.
    std::optional<Reader> reader(const Entry& entry, std::uint64_t cap) const;
    // The whole entry, read through a reader.
    std::optional<std::string> readAll(const Entry& entry, std::uint64_t cap) const;

private:
    ZipArchive(std::string path, LogNames names, zip* archive);
    void list();

    std::string path_;
    LogNames names_;
    zip* zip_;
    std::vector<Entry> entries_;
};

} // namespace host
