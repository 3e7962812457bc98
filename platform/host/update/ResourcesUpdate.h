#pragma once

// The resource updater. updateAssets fetches the version file, hands its JSON text to the
// remote-config handler (the client's fillRemoteConfig), and, when the version it names is
// not the one installed, downloads the files it lists into a staging folder beside the
// installed resources, checks each against its size and CRC-32, and swaps the staging folder
// in only when every file arrived whole. Nothing blocks: the caller's per-frame tick calls
// poll(). A failed pass leaves the installed resources as they were. One instance per
// process, reached with getInstance().

#include "platform/host/update/HttpTransfer.h"
#include "platform/host/update/VersionFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace host {

struct DownloadProgress {
    std::uint64_t done = 0;
    std::uint64_t total = 0;
};

class ResourcesUpdate {
public:
    // getError codes; 0 while nothing went wrong.
    enum Error : int {
        kNoError = 0,
        kVersionFileUnreachable = 1, // no answer from the version file's server
        kVersionFileStatus = 2,      // an answer other than 200 (404, ...)
        kVersionFileInvalid = 3,     // not JSON, or its resource fields malformed
        kDownloadFailed = 4,         // a resource file had no answer, or not 200
        kVerifyFailed = 5,           // a resource file of another size or CRC-32
        kInstallFailed = 6,          // the staging folder could not be filled or swapped in
    };
    // The largest version file taken.
    static constexpr std::uint64_t kVersionFileCap = 4u << 20;

    static ResourcesUpdate& getInstance();

    using RemoteConfigHandler = std::function<void(std::string_view json)>;
    void setRemoteConfigHandler(RemoteConfigHandler handler) { handler_ = std::move(handler); }

    // Starts an update pass against the version file at that address; a pass still running is
    // given up (its staging folder removed).
    void updateAssets(std::string_view versionFileAddress);
    // Moves the pass on; nothing when none runs.
    void poll();

    bool isRunning() const { return stage_ != Stage::Idle; }
    // The last pass ended with the installed resources at the version file's version.
    bool isLatestVersion() const { return latest_; }
    int getError() const { return error_; }
    // Bytes of the files to download: verified ones plus the one arriving, and their total.
    DownloadProgress getDownloadProgress() const;
    // The version of the installed resources; empty when none are installed.
    std::string installedVersion() const;

    // No pass, no handler (for tests).
    void reset();

private:
    enum class Stage { Idle, VersionFile, Files };

    void onVersionFile();
    void onFile();
    bool prepareStaging();
    void startNextFile();
    void install();
    void fail(Error code, const std::string& why);

    RemoteConfigHandler handler_;
    HttpTransfer transfer_;
    Stage stage_ = Stage::Idle;
    std::string address_;
    RemoteResources remote_;
    std::vector<const ResourceFile*> toFetch_;
    std::size_t next_ = 0;
    std::uint64_t done_ = 0;
    std::uint64_t total_ = 0;
    bool latest_ = false;
    int error_ = kNoError;
};

inline ResourcesUpdate& resourcesUpdate() {
    return ResourcesUpdate::getInstance();
}

} // namespace host
