/*
 * Unpacks a zip archive to disk in small steps, so that a caller can spread the work over many
 * polls. unZip opens the archive and creates the job, poll spends a byte budget on it through
 * stepEntry, and finish destroys the job on success and failure alike. Each file is written under
 * a ".part" name and renamed once complete, so a target name never holds a half-written file from
 * this code.
 */
#include "platform/host/resources/Unzipper.h"

#include "platform/host/core/Log.h"
#include "platform/host/resources/ZipArchive.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace host {
namespace fs = std::filesystem;

struct Unzipper::Job {
    Job(ZipArchive archive, fs::path folder) : zip(std::move(archive)), destination(std::move(folder)) {}

    ZipArchive zip;
    fs::path destination;
    // Index of the entry in work, which is also the number of entries done.
    std::size_t next = 0;
    // The entry being written: its reader, its temporary file and the names.
    std::optional<ZipArchive::Reader> reader;
    std::ofstream out;
    // Not empty only while a temporary file may be on disk; release() removes what it names.
    fs::path part;
    fs::path target;
};

Unzipper& Unzipper::instance() {
    static Unzipper unzipper;
    return unzipper;
}

// A step of 0 bytes would leave poll without a budget and the job would never move, so it becomes
// 1.
Unzipper::Unzipper(std::uint64_t entryCap, std::size_t stepBytes)
    : entryCap_(entryCap), stepBytes_(stepBytes == 0 ? 1 : stepBytes) {}

// Quiet: the process-wide instance goes at static destruction, when the log may be gone.
Unzipper::~Unzipper() {
    if (job_) {
        release();
    }
}

bool Unzipper::unZip(std::string_view destinationFolder, std::string_view zipPath) {
    if (job_) {
        // This sets failed_ for the old job, so the flag is cleared only afterwards.
        fail("given up for a new unpack");
    }
    failed_ = false;
    auto zip = ZipArchive::open(std::string(zipPath), {"unzip archive", "unzip entry"});
    std::error_code ec;
    fs::create_directories(fs::path(destinationFolder), ec);
    if (!zip || ec) {
        if (zip) {
            logLine("unzip failed: cannot make the folder " + std::string(destinationFolder));
        }
        progress_ = {};
        failed_ = true;
        return false;
    }
    progress_ = {0, zip->entries().size()};
    job_ = std::make_unique<Job>(std::move(*zip), fs::path(destinationFolder));
    // With no entries there is nothing for stepEntry to index, so the job ends here.
    if (progress_.total == 0) {
        finish();
    }
    return true;
}

void Unzipper::poll() {
    std::size_t budget = stepBytes_;
    while (job_ && budget > 0) {
        if (!stepEntry(budget)) {
            return;
        }
    }
}

// Moves the current entry on by at most `budget` bytes; false when the unpack ended.
bool Unzipper::stepEntry(std::size_t& budget) {
    // finish() and fail() destroy the job, so this reference and the entry are dead after either;
    // each such path returns at once.
    Job& job = *job_;
    const ZipArchive::Entry& entry = job.zip.entries()[job.next];
    std::error_code ec;
    if (!job.reader) {
        job.target = job.destination / entry.name;
        if (entry.folder) {
            fs::create_directories(job.target, ec);
            if (ec) {
                fail("cannot make the folder " + job.target.string());
                return false;
            }
            --budget;
        } else {
            auto reader = job.zip.reader(entry, entryCap_);
            if (!reader) {
                fail(entry.name);
                return false;
            }
            job.reader.emplace(std::move(*reader));
            fs::create_directories(job.target.parent_path(), ec);
            job.part = job.target;
            job.part += ".part";
            job.out.open(job.part, std::ios::binary | std::ios::trunc);
            if (ec || !job.out) {
                fail("cannot write " + job.part.string());
                return false;
            }
        }
    }
    if (job.reader) {
        std::string piece;
        if (!job.reader->read(piece, budget)) {
            fail(entry.name);
            return false;
        }
        // An empty piece still costs 1, so a long run of empty files cannot all fall into one
        // poll. The inner min keeps the unsigned budget from wrapping below 0.
        budget -= std::min(budget, std::max<std::size_t>(piece.size(), 1));
        job.out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        if (!job.out) {
            fail("cannot write " + job.part.string());
            return false;
        }
        if (!job.reader->atEnd()) {
            return true;
        }
        // Closing flushes the last buffered bytes, so a full disk may show only now; the stream is
        // checked before the rename.
        job.out.close();
        job.reader.reset();
        if (job.out.fail()) {
            fail("cannot write " + job.part.string());
            return false;
        }
        fs::rename(job.part, job.target, ec);
        if (ec) {
            fail("cannot write " + job.target.string());
            return false;
        }
        job.part.clear();
    }
    ++job.next;
    progress_.current = job.next;
    if (job.next == job.zip.entries().size()) {
        finish();
        return false;
    }
    return true;
}

void Unzipper::fail(const std::string& why) {
    // The reason may be an entry name that lives inside the job, so it is logged before release()
    // frees it.
    logLine("unzip failed: " + job_->zip.path() + ": " + why);
    release();
    failed_ = true;
}

void Unzipper::release() {
    job_->reader.reset();
    // Closed before the removal, so nothing is still writing to the partial file.
    job_->out.close();
    if (!job_->part.empty()) {
        std::error_code ignored;
        fs::remove(job_->part, ignored);
    }
    finish();
}

void Unzipper::finish() {
    job_.reset();
    // One past the total marks the end: with 3 entries the count runs from 0 to 3 and then becomes
    // 4. A failure ends on the same value, and failed_ tells the two apart.
    progress_.current = progress_.total + 1;
}

} // namespace host
