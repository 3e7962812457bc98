#pragma once

// Lenient reads of a field of a descriptor object (atlas, armature): a missing field, a field
// of another type, or a value that is not an object gives the fallback. None of them throws.

#include <nlohmann/json.hpp>
#include <string>

namespace engine::descriptor {

inline double number(const nlohmann::json& j, const char* key, double fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

inline std::string text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline bool flag(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

} // namespace engine::descriptor
