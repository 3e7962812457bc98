/*
 * Turns the compiled-in tip document into a map from tip id to text and kind. readMessageTips
 * checks the document and then each row, and a bad row costs only itself. builtInTips keeps the
 * resulting table for the whole run, and g_messageTips refers to it.
 */
#include "client/utils/tips/MessageTips.h"

#include "platform/host/core/Log.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

extern const std::string_view kMessageTipsData;

namespace {

constexpr std::string_view kDataFile = "res/client/messageTips.json";

void refuse(std::string_view file, std::size_t row, std::string_view why) {
    host::logLine(std::string(file) + ": row " + std::to_string(row) + ": " + std::string(why));
}

const MessageTips& builtInTips() {
    static const MessageTips tips = readMessageTips(kMessageTipsData, kDataFile);
    return tips;
}

} // namespace

MessageTips readMessageTips(std::string_view json, std::string_view fileName) {
    MessageTips tips;
    // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
    // check catches.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    // The order matters: "tips" may be read from a const object only once it is known to exist.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("tips") || !doc["tips"].is_array()) {
        host::logLine(std::string(fileName) + ": not a tip document {\"tips\": [...]}");
        return tips;
    }
    const nlohmann::json& rows = doc["tips"];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        // Log lines count rows from 1.
        const std::size_t place = i + 1;
        if (!row.is_object() || !row.contains("id") || !row["id"].is_number_integer()) {
            refuse(fileName, place, "no whole-number \"id\"");
            continue;
        }
        const auto id = row["id"].get<std::int64_t>();
        // Checked as 64 bits before the cast to TipId, so a large id cannot wrap onto another
        // tip's id.
        if (id < 0 || id > std::numeric_limits<TipId>::max()) {
            refuse(fileName, place, "id out of range");
            continue;
        }
        // A missing "kind" becomes a null value and fails the integer check below. The reference
        // keeps the temporary alive.
        const nlohmann::json& kind = row.contains("kind") ? row["kind"] : nlohmann::json();
        if (!kind.is_number_integer() || (kind.get<int>() != 1 && kind.get<int>() != 2)) {
            refuse(fileName, place, "tip " + std::to_string(id) + ": \"kind\" is neither 1 nor 2");
            continue;
        }
        if (!row.contains("text") || !row["text"].is_string()) {
            refuse(fileName, place, "tip " + std::to_string(id) + ": no \"text\"");
            continue;
        }
        const TipEntry entry{row["text"].get<std::string>(), static_cast<TipKind>(kind.get<int>())};
        // emplace does not overwrite, so the first row with an id wins.
        if (!tips.emplace(static_cast<TipId>(id), entry).second) {
            refuse(fileName, place, "tip " + std::to_string(id) + " is given twice");
        }
    }
    return tips;
}

const MessageTips& g_messageTips = builtInTips();
