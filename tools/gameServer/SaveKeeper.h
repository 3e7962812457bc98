#pragma once

// The one way the loopback server's player reaches its file: after every answer the server
// hands the player here, which notes whether it changed; the changes are written together,
// atomically, at most once per interval (and at once on a clean stop), so a burst of requests
// costs one write, not one fsync each.

#include "tools/gameServer/SaveFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace loopback {

class SaveKeeper {
public:
    // The longest a change waits before it is written.
    static constexpr double kWriteInterval = 0.2;

    SaveKeeper() = default;
    // Keeps the save in that file (none: in memory only); removes what an interrupted write
    // left behind.
    SaveKeeper(std::optional<std::filesystem::path> path, const PlayerSave& save);

    const std::optional<std::filesystem::path>& path() const { return path_; }
    // Notes the player as it is after an answer; a change waits for the next write.
    void noteChanges(const PlayerSave& save, double now);
    // Writes the waiting changes when their interval is over.
    void writeIfDue(const PlayerSave& save, double now);
    // Writes the waiting changes now (a clean stop).
    void flush(const PlayerSave& save);
    // When waiting changes are due; nothing when none wait.
    std::optional<double> dueAt() const;
    int writes() const { return writes_; }

private:
    void write(const PlayerSave& save);

    std::optional<std::filesystem::path> path_;
    std::string written_; // the text in the file
    std::optional<double> changedAt_;
    int writes_ = 0;
};

} // namespace loopback
