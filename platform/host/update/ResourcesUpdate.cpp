/*
 * Brings the installed resources to the version a remote file names. Each poll moves the transfer
 * on, and when it ends the current stage decides what follows: the version file is read and
 * compared, then the changed files are fetched one by one into staging, and the last one leads to
 * the install. Unchanged files are copied from the installed folder, which stays untouched until
 * the swap. Every error goes through fail, which removes staging and ends the pass. The download
 * list points into remote_, so remote_ must not change while files are being fetched.
 */
#include "platform/host/update/ResourcesUpdate.h"

#include "platform/host/core/Crc.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

namespace host {
namespace fs = std::filesystem;
namespace {

using Json = nlohmann::json;

// Inside the installed folder: the version and the files of the installed resources.
constexpr const char* kInstalledFile = ".installed.json";

// The three folders are siblings under the writable path, so an install can swap them by renaming
// instead of copying.
fs::path installedFolder() {
    return fs::path(fileUtils().writablePath()) / "newResouce";
}
fs::path stagingFolder() {
    return fs::path(fileUtils().writablePath()) / "newResouce.staging";
}
fs::path retiredFolder() {
    return fs::path(fileUtils().writablePath()) / "newResouce.old";
}

Json readInstalled() {
    const auto text = readFile(installedFolder() / kInstalledFile);
    // Parsing without exceptions gives a discarded value for damaged text, which is no object. A
    // missing, damaged or oddly shaped record thus reads as nothing installed, and the files are
    // downloaded again.
    Json installed = text ? Json::parse(*text, nullptr, false) : Json();
    return installed.is_object() ? installed : Json::object();
}

// Decides whether an installed file can be kept. The record must give the same size and CRC-32,
// and the file on disk must have that size; its CRC-32 is not computed again.
bool sameFile(const Json& installed, const ResourceFile& file) {
    const auto files = installed.find("files");
    if (files == installed.end() || !files->is_object() || !files->contains(file.path)) {
        return false;
    }
    const Json& entry = (*files)[file.path];
    std::error_code ec;
    // A missing field becomes null, which equals neither a number nor a text, so an incomplete
    // record leads to a download.
    return entry.is_object() && entry.value("size", Json()) == Json(file.size) &&
           entry.value("crc32", Json()) == Json(crc32Text(file.crc32)) &&
           fs::file_size(installedFolder() / file.path, ec) == file.size && !ec;
}

// A pass killed between the two renames of an install leaves the retired folder as the only
// copy of the installed resources: it goes back in place before anything reads or replaces it.
void restoreInterruptedInstall() {
    std::error_code ec;
    // When both folders exist, the install got past its second rename and only the clean-up is
    // left, so the retired folder is not moved back; the next install removes it.
    if (!fs::exists(installedFolder(), ec) && fs::exists(retiredFolder(), ec)) {
        fs::rename(retiredFolder(), installedFolder(), ec);
        logLine(ec ? "resources update: cannot restore " + installedFolder().string() + ": " + ec.message()
                   : "resources update: " + installedFolder().string() +
                         " restored after an interrupted install");
    }
}

void removeStaging() {
    std::error_code ignored;
    fs::remove_all(stagingFolder(), ignored);
}

} // namespace

ResourcesUpdate& ResourcesUpdate::getInstance() {
    static ResourcesUpdate update;
    return update;
}

void ResourcesUpdate::reset() {
    transfer_.cancel();
    // Staging is in use only during the Files stage, so this test has to come before stage_ is set
    // to Idle.
    if (stage_ == Stage::Files) {
        removeStaging();
    }
    stage_ = Stage::Idle;
    handler_ = nullptr;
    latest_ = false;
    error_ = kNoError;
    toFetch_.clear();
    next_ = 0;
    done_ = total_ = 0;
}

void ResourcesUpdate::updateAssets(std::string_view versionFileAddress) {
    // reset drops the handler, so it is kept aside and put back: one registration serves every
    // pass.
    const RemoteConfigHandler handler = handler_;
    reset();
    restoreInterruptedInstall();
    handler_ = handler;
    address_ = std::string(versionFileAddress);
    stage_ = Stage::VersionFile;
    transfer_.start(address_, kVersionFileCap);
}

DownloadProgress ResourcesUpdate::getDownloadProgress() const {
    std::uint64_t arriving = 0;
    if (stage_ == Stage::Files && next_ < toFetch_.size()) {
        // The arriving body counts only while files are fetched, not for the version file. With
        // files of 100 and 50 bytes, the first verified and 20 bytes of the second here, the
        // result is 120 of 150.
        arriving = std::min<std::uint64_t>(transfer_.body().size(), toFetch_[next_]->size);
    }
    return {done_ + arriving, total_};
}

std::string ResourcesUpdate::installedVersion() const {
    // A version asked for before any pass has run must also see the folder an interrupted install
    // left aside.
    restoreInterruptedInstall();
    const Json installed = readInstalled();
    const auto version = installed.find("version");
    return version != installed.end() && version->is_string() ? version->get<std::string>() : std::string();
}

void ResourcesUpdate::poll() {
    if (stage_ == Stage::Idle) {
        return;
    }
    // Once the transfer stops running, its stage is handled in this same call, which also starts
    // the next transfer.
    const HttpTransfer::State state = transfer_.poll();
    if (state == HttpTransfer::State::Running) {
        return;
    }
    if (stage_ == Stage::VersionFile) {
        onVersionFile();
    } else {
        onFile();
    }
}

// Ends the pass but keeps the handler and the progress counts. The installed folder is not touched
// here.
void ResourcesUpdate::fail(Error code, const std::string& why) {
    logLine("resource update failed: " + why);
    transfer_.cancel();
    // The stage tells whether there is a staging folder to remove, so it is read before it is
    // cleared.
    if (stage_ == Stage::Files) {
        removeStaging();
    }
    stage_ = Stage::Idle;
    error_ = code;
    latest_ = false;
}

void ResourcesUpdate::onVersionFile() {
    // The order of these checks picks the error code. Status 0 means no answer came; any other
    // status but 200 is reported first, even if the body was cut off. The cap comes before the
    // general failure because a body above it also ends as Failed.
    if (transfer_.status() != 0 && transfer_.status() != 200) {
        return fail(kVersionFileStatus, address_ + ": HTTP " + std::to_string(transfer_.status()));
    }
    if (transfer_.overCap()) {
        return fail(kVersionFileInvalid,
                    address_ + ": more than " + std::to_string(kVersionFileCap) + " bytes");
    }
    if (transfer_.state() == HttpTransfer::State::Failed) {
        return fail(kVersionFileUnreachable, address_ + ": " + transfer_.error());
    }
    auto remote = readVersionFile(transfer_.body(), address_);
    if (!remote) {
        return fail(kVersionFileInvalid, address_ + ": the version file does not read");
    }
    remote_ = std::move(*remote);
    // The handler runs for every version file that reads, before the versions are compared, so the
    // configuration arrives even when no resource has changed. Its view points into the transfer's
    // body, which the next start clears, so the handler must copy what it keeps.
    if (handler_) {
        handler_(transfer_.body());
    }
    if (remote_.version == installedVersion()) {
        stage_ = Stage::Idle;
        latest_ = true;
        return;
    }
    // Set before the folder is made, so that a failure in prepareStaging also removes what was
    // already created.
    stage_ = Stage::Files;
    if (!prepareStaging()) {
        return fail(kInstallFailed, "cannot make " + stagingFolder().string());
    }
    startNextFile();
}

// A fresh staging folder holding the installed files the new version keeps; the others are
// left to download.
bool ResourcesUpdate::prepareStaging() {
    removeStaging();
    std::error_code ec;
    fs::create_directories(stagingFolder(), ec);
    if (ec) {
        return false;
    }
    const Json installed = readInstalled();
    toFetch_.clear();
    next_ = 0;
    done_ = total_ = 0;
    // Staging is built only from the new list, so an installed file the new version no longer
    // names disappears with the swap. If A (100 bytes) is unchanged while B (50) and C (30) are
    // new, A is copied and total_ becomes 80.
    for (const ResourceFile& file : remote_.files) {
        const fs::path target = stagingFolder() / file.path;
        if (sameFile(installed, file)) {
            fs::create_directories(target.parent_path(), ec);
            // A copy, not a move, because the installed folder has to stay complete in case the
            // pass fails. If the copy fails, the file is downloaded like a changed one.
            if (!ec && fs::copy_file(installedFolder() / file.path, target,
                                     fs::copy_options::overwrite_existing, ec)) {
                continue;
            }
        }
        toFetch_.push_back(&file);
        total_ += file.size;
    }
    return true;
}

void ResourcesUpdate::startNextFile() {
    // Also true at once when every file was kept, in which case the install follows without any
    // download.
    if (next_ == toFetch_.size()) {
        return install();
    }
    // The expected size is the cap, so a longer body is cut off as soon as it passes that size.
    transfer_.start(remote_.baseUrl + HttpTransfer::escapePath(toFetch_[next_]->path), toFetch_[next_]->size);
}

void ResourcesUpdate::onFile() {
    const ResourceFile& file = *toFetch_[next_];
    const std::string url = remote_.baseUrl + HttpTransfer::escapePath(file.path);
    if (transfer_.status() != 0 && transfer_.status() != 200) {
        return fail(kDownloadFailed, url + ": HTTP " + std::to_string(transfer_.status()));
    }
    // Too many bytes count as a wrong file rather than a failed download, so this is tested before
    // the Failed state that comes with it.
    if (transfer_.overCap()) {
        return fail(kVerifyFailed, url + ": more than its " + std::to_string(file.size) + " bytes");
    }
    if (transfer_.state() == HttpTransfer::State::Failed) {
        return fail(kDownloadFailed, url + ": " + transfer_.error());
    }
    const std::string& bytes = transfer_.body();
    // The cap only stops longer bodies; a complete answer that is too short is caught here.
    if (bytes.size() != file.size) {
        return fail(kVerifyFailed, url + ": " + std::to_string(bytes.size()) + " bytes, expected " +
                                       std::to_string(file.size));
    }
    if (const std::uint32_t crc = calculateCRC(bytes, bytes.size(), 0); crc != file.crc32) {
        return fail(kVerifyFailed,
                    url + ": CRC-32 " + crc32Text(crc) + ", expected " + crc32Text(file.crc32));
    }
    const fs::path target = stagingFolder() / file.path;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // An empty text means success, both from the folder step and from the write.
    if (const std::string why = ec ? ec.message() : writeFileAtomically(target, bytes); !why.empty()) {
        return fail(kInstallFailed, target.string() + ": " + why);
    }
    // Counted only after the file is verified and written. The next start clears the body, so the
    // same bytes are not counted twice.
    done_ += file.size;
    ++next_;
    startNextFile();
}

// The staging folder takes the installed one's place by renames, so the installed resources
// are whole at every moment: the old ones or the new ones.
void ResourcesUpdate::install() {
    Json files = Json::object();
    for (const ResourceFile& file : remote_.files) {
        files[file.path] = {{"size", file.size}, {"crc32", crc32Text(file.crc32)}};
    }
    const Json installed = {{"version", remote_.version}, {"files", files}};
    // The record is written into staging before the swap, so the files and the version describing
    // them come into place with the same rename.
    if (const std::string why = writeFileAtomically(stagingFolder() / kInstalledFile, installed.dump());
        !why.empty()) {
        return fail(kInstallFailed, why);
    }
    std::error_code ec;
    // A folder left by an earlier install would make the rename below fail, since a directory
    // cannot replace one that is not empty.
    fs::remove_all(retiredFolder(), ec);
    const bool hadInstalled = fs::exists(installedFolder(), ec);
    // A first install has nothing to set aside and goes straight to the second rename.
    if (hadInstalled) {
        fs::rename(installedFolder(), retiredFolder(), ec);
        if (ec) {
            return fail(kInstallFailed, "cannot move " + installedFolder().string() + ": " + ec.message());
        }
    }
    fs::rename(stagingFolder(), installedFolder(), ec);
    if (ec) {
        // The text is saved first because the rename that puts the old folder back reuses ec.
        const std::string why = ec.message();
        if (hadInstalled) {
            // Puts the old resources back. Should this fail as well, the retired folder remains
            // and restoreInterruptedInstall tries again later.
            fs::rename(retiredFolder(), installedFolder(), ec);
        }
        return fail(kInstallFailed, "cannot move " + stagingFolder().string() + " in: " + why);
    }
    // The new resources are already in place, so a failure to delete the old ones does not fail
    // the pass.
    fs::remove_all(retiredFolder(), ec);
    stage_ = Stage::Idle;
    latest_ = true;
}

} // namespace host
