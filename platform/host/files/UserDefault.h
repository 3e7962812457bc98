#pragma once

// User defaults: a small key-value file ("UserDefault.json") in the writable folder. Every
// change is written through at once (atomically), so nothing is lost when the program stops.
// A file that does not parse is kept aside as "UserDefault.json.corrupt" with a log line,
// and the defaults start empty. One instance per process, reached with userDefault().

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace host {

class UserDefault {
public:
    static UserDefault& instance();

    // Each getter gives the fallback when the key is absent or holds another kind of value.
    std::string getStringForKey(std::string_view key, std::string_view fallback = "");
    bool getBoolForKey(std::string_view key, bool fallback = false);
    int getIntegerForKey(std::string_view key, int fallback = 0);
    double getDoubleForKey(std::string_view key, double fallback = 0);
    bool hasKey(std::string_view key);

    void setStringForKey(std::string_view key, std::string_view value);
    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setDoubleForKey(std::string_view key, double value);
    void deleteValueForKey(std::string_view key);

    // The file in the current writable folder.
    std::string filePath() const;
    // Forgets what was read; the next access reads the file again (for tests).
    void reload();

private:
    const nlohmann::ordered_json* find(std::string_view key);
    void set(std::string_view key, nlohmann::ordered_json value);
    void load();
    void save();

    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    std::string loadedFrom_;
    bool loaded_ = false;
};

inline UserDefault& userDefault() {
    return UserDefault::instance();
}

} // namespace host
