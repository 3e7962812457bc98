#pragma once

// The unpack of a zip archive into a folder, in steps: unZip starts it and the caller's
// per-frame tick calls poll, which unpacks a bounded number of bytes, so the engine's thread
// never waits for the whole archive. getUnZipPro gives (current, total) in entries; the
// unpack is finished when current exceeds total. Entries are read through ZipArchive, so a
// name that would leave the folder or a symbolic link is refused (logged and skipped), and an
// entry above the size cap, or one that does not read back whole, ends the unpack as failed.
// Each file is written under a temporary name and renamed when it is whole, so a failed unpack
// never leaves half a file under its final name. One instance per process, reached with
// unzipper().

#include "platform/host/resources/PackedResources.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace host {

struct UnZipProgress {
    std::uint64_t current = 1;
    std::uint64_t total = 0;

    bool finished() const { return current > total; }
};

class Unzipper {
public:
    // Bytes unpacked by one poll: a few milliseconds of work.
    static constexpr std::size_t kDefaultStepBytes = 1u << 20;

    static Unzipper& instance();

    explicit Unzipper(std::uint64_t entryCap = PackedResources::kDefaultEntryCap,
                      std::size_t stepBytes = kDefaultStepBytes);
    ~Unzipper();
    Unzipper(const Unzipper&) = delete;
    Unzipper& operator=(const Unzipper&) = delete;

    // Starts unpacking the archive at zipPath into destinationFolder (made when missing); an
    // unpack still running is given up. False with a log line when the archive does not open:
    // the progress then says finished and failed() is true.
    bool unZip(std::string_view destinationFolder, std::string_view zipPath);
    // Unpacks the next bounded piece; nothing when no unpack runs.
    void poll();
    UnZipProgress getUnZipPro() const { return progress_; }
    // The last unpack ended early (the archive or an entry could not be read or written).
    bool failed() const { return failed_; }

private:
    struct Job;
    bool stepEntry(std::size_t& budget);
    void fail(const std::string& why);
    // Ends the job, removing its unfinished file.
    void release();
    void finish();

    std::uint64_t entryCap_;
    std::size_t stepBytes_;
    std::unique_ptr<Job> job_;
    UnZipProgress progress_;
    bool failed_ = false;
};

inline Unzipper& unzipper() {
    return Unzipper::instance();
}

} // namespace host
