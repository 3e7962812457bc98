/*
 * Keeps the key-value pairs in memory as one JSON object and mirrors them to a file. Each read or
 * change first goes through load(), which reads the file only the first time, after reload() or
 * when the path has changed. A change then rewrites the whole file through save(), and a failed
 * write leaves the new value in memory for this run.
 */
#include "platform/host/files/UserDefault.h"

#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

namespace host {

UserDefault& UserDefault::instance() {
    static UserDefault u;
    return u;
}

std::string UserDefault::filePath() const {
    return fileUtils().writablePath() + "UserDefault.json";
}

void UserDefault::reload() {
    loaded_ = false;
}

void UserDefault::load() {
    const std::string path = filePath();
    // A new writable folder (tests set one) means another file.
    if (loaded_ && loadedFrom_ == path) {
        return;
    }
    // Set before reading, so a missing or unreadable file is not tried again on each access.
    loaded_ = true;
    loadedFrom_ = path;
    values_ = nlohmann::ordered_json::object();
    std::optional<std::string> bytes = fileUtils().getFileData(path);
    if (!bytes) {
        return;
    }
    // With exceptions off, bad text gives a discarded value, which is no object. Valid JSON of
    // another kind, such as an array, is set aside the same way.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(*bytes, nullptr, false);
    if (parsed.is_object()) {
        values_ = std::move(parsed);
        return;
    }
    // Kept aside rather than overwritten, so whatever it held can still be recovered.
    std::error_code ec;
    std::filesystem::rename(path, path + ".corrupt", ec);
    logLine("user defaults: " + path + " does not parse; kept as " + path + ".corrupt, starting empty");
}

void UserDefault::save() {
    if (!fileUtils().writeFile(filePath(), values_.dump(1))) {
        logLine("user defaults: the change is kept in memory only");
    }
}

// The pointer leads into values_, so it is to be used before the next change or load.
const nlohmann::ordered_json* UserDefault::find(std::string_view key) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

void UserDefault::set(std::string_view key, nlohmann::ordered_json value) {
    load();
    values_[std::string(key)] = std::move(value);
    save();
}

std::string UserDefault::getStringForKey(std::string_view key, std::string_view fallback) {
    const auto* v = find(key);
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

bool UserDefault::getBoolForKey(std::string_view key, bool fallback) {
    const auto* v = find(key);
    return v != nullptr && v->is_boolean() ? v->get<bool>() : fallback;
}

int UserDefault::getIntegerForKey(std::string_view key, int fallback) {
    const auto* v = find(key);
    if (v == nullptr || !v->is_number()) {
        return fallback;
    }
    if (v->is_number_integer()) {
        const auto n = v->get<long long>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            return static_cast<int>(n);
        }
        // A whole number beyond int, such as 3000000000, gives the fallback rather than a cut-off
        // value.
        return fallback;
    }
    const double d = v->get<double>();
    // Only whole numbers in range convert; anything else would be an undefined cast.
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max()) {
        // 3.0 arrives here and gives 3, while 3.5 has already failed the test.
        return static_cast<int>(d);
    }
    return fallback;
}

double UserDefault::getDoubleForKey(std::string_view key, double fallback) {
    const auto* v = find(key);
    return v != nullptr && v->is_number() ? v->get<double>() : fallback;
}

bool UserDefault::hasKey(std::string_view key) {
    return find(key) != nullptr;
}

void UserDefault::setStringForKey(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}
void UserDefault::setBoolForKey(std::string_view key, bool value) {
    set(key, value);
}
void UserDefault::setIntegerForKey(std::string_view key, int value) {
    set(key, value);
}

void UserDefault::setDoubleForKey(std::string_view key, double value) {
    // JSON has no NaN or infinity: the library would write null, and the getter would then give
    // its fallback.
    if (!std::isfinite(value)) {
        logLine("user defaults: refused a non-finite number for " + std::string(key));
        return;
    }
    set(key, value);
}

void UserDefault::deleteValueForKey(std::string_view key) {
    load();
    // An absent key erases nothing, so the file is not rewritten.
    if (values_.erase(std::string(key)) > 0) {
        save();
    }
}

} // namespace host
