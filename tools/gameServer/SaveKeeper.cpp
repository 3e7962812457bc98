/*
 * Finds changes by comparing the player's serialized text with the text last written, so callers
 * need not flag what they touched. The first difference starts a timer, and later ones join the
 * same write, which takes the save as it stands then. A failed write keeps the old text as the
 * baseline, so the next noteChanges starts the timer again.
 */
#include "tools/gameServer/SaveKeeper.h"

#include "platform/host/core/Log.h"

#include <system_error>

namespace loopback {

namespace {

// The temporary files an atomic write makes beside the save and renames over it; one left
// behind was cut short by a kill.
void removeLeftovers(const std::filesystem::path& path) {
    std::error_code error;
    // A bare file name has an empty parent path, which cannot be listed, so the current folder
    // stands in.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const std::string prefix = path.filename().string() + ".tmp";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with(prefix) && entry.is_regular_file(error)) {
            std::filesystem::remove(entry.path(), error);
            host::logLine("loopback game server: removed " + entry.path().string() +
                          ", left by a write cut short");
        }
    }
}

} // namespace

SaveKeeper::SaveKeeper(std::optional<std::filesystem::path> path, const PlayerSave& save)
    : path_(std::move(path)) {
    if (path_) {
        removeLeftovers(*path_);
        written_ = saveText(save);
    }
}

void SaveKeeper::noteChanges(const PlayerSave& save, double now) {
    // The first change's time is kept: changes at 10.0 and 10.15 both fall due at 10.2, so steady
    // requests cannot postpone the write.
    if (!path_ || changedAt_) {
        return;
    }
    if (saveText(save) != written_) {
        changedAt_ = now;
    }
}

void SaveKeeper::writeIfDue(const PlayerSave& save, double now) {
    if (changedAt_ && now - *changedAt_ >= kWriteInterval) {
        write(save);
    }
}

void SaveKeeper::flush(const PlayerSave& save) {
    if (changedAt_) {
        write(save);
    }
}

std::optional<double> SaveKeeper::dueAt() const {
    if (!changedAt_) {
        return std::nullopt;
    }
    return *changedAt_ + kWriteInterval;
}

void SaveKeeper::write(const PlayerSave& save) {
    changedAt_.reset();
    std::string text = saveText(save);
    if (text == written_) {
        return; // changed and changed back
    }
    if (writeSave(*path_, save)) {
        written_ = std::move(text);
        ++writes_;
    }
}

} // namespace loopback
