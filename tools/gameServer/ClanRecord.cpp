/*
 * Turns the save's clans into JSON text and back. readClans parses the whole text and hands each
 * entry to readClan, which fills one Clan key by key and stops at the first problem, returned as a
 * message that starts with the path of the key. clansText writes the same six keys that readClan
 * accepts, so the two have to change together. The clan's protobuf message passes through
 * protobuf's own JSON conversion, and the picture through the base64 pair below.
 */
#include "tools/gameServer/ClanRecord.h"

#include <array>
#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>
#include <set>

namespace loopback {

namespace {

using nlohmann::json;

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four 6-bit letters. A short last group is
// filled up with '=': the two bytes "Ma" (77, 97) give the indexes 19, 22 and 4, so the text is
// "TWE=".
std::string base64(const std::string& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Without the unsigned cast, a byte above 127 could be sign-extended and set bits outside
        // its own place in the group.
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        if (i + 2 < bytes.size()) {
            group |= static_cast<unsigned char>(bytes[i + 2]);
        }
        text += kBase64[(group >> 18) & 63];
        text += kBase64[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? kBase64[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kBase64[group & 63] : '=';
    }
    return text;
}

// The strict inverse of base64: line breaks, spaces and a length that is not a multiple of four
// are refused rather than skipped.
std::optional<std::string> unbase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            std::uint32_t value = 0;
            // Padding counts only in the last two places of the last group. Once one '=' is seen,
            // the padding == 0 test below refuses a letter after it, as in "TQ=A".
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++padding;
            } else if (const auto at = kBase64.find(c); at != std::string_view::npos && padding == 0) {
                value = static_cast<std::uint32_t>(at);
            } else {
                return std::nullopt;
            }
            // A '=' shifts in six zero bits, so the real bytes keep their places in the 24 bits
            // whatever the padding.
            group = (group << 6) | value;
        }
        bytes += static_cast<char>((group >> 16) & 0xFF);
        // Each '=' stands for one byte less: "TWE=" yields two bytes, "TQ==" one.
        if (padding < 2) {
            bytes += static_cast<char>((group >> 8) & 0xFF);
        }
        if (padding < 1) {
            bytes += static_cast<char>(group & 0xFF);
        }
    }
    return bytes;
}

// Goes by the JSON type and not by the value, so 3 passes while 3.0, a string or null does not.
bool isWhole(const json& value) {
    return value.is_number_integer();
}

// One clan; the first problem, naming its key.
std::optional<std::string> readClan(const json& entry, const std::string& path, Clan& clan) {
    if (!entry.is_object()) {
        return path + " is not an object";
    }
    for (const auto& [key, value] : entry.items()) {
        const std::string at = path + "." + key;
        if (key == "info") {
            // Protobuf parses from text, hence the dump of the value already parsed. It takes
            // field names both as the .proto spells them and in lowerCamelCase, and by default an
            // unknown field is an error.
            const auto status = google::protobuf::util::JsonStringToMessage(value.dump(), &clan.info);
            if (!status.ok()) {
                return at + ": " + std::string(status.message());
            }
        } else if (key == "icon") {
            // A value that is no string ends up as nullopt too, so wrong type, bad base64 and
            // excess size share one message. The limit is on the decoded bytes: 65536 of them take
            // 87384 characters of text.
            std::optional<std::string> bytes =
                value.is_string() ? unbase64(value.get<std::string>()) : std::nullopt;
            if (!bytes || bytes->size() > kClanIconMaxBytes) {
                return at + " is not a picture in base64 of at most " + std::to_string(kClanIconMaxBytes) +
                       " bytes";
            }
            clan.icon = std::move(*bytes);
        } else if (key == "contributionDay") {
            if (!isWhole(value)) {
                return at + " is not a whole number";
            }
            clan.contributionDay = value.get<std::int64_t>();
        } else if (key == "chestClaims") {
            if (!value.is_object()) {
                return at + " is not an object of counts by player id";
            }
            // JSON object keys are strings, so the player ids have to be parsed back. stoll throws
            // both for text that does not start with a number and for one too large for 64 bits;
            // the catch turns either into a message.
            for (const auto& [player, count] : value.items()) {
                std::int64_t id = 0;
                try {
                    id = std::stoll(player);
                } catch (const std::exception&) {
                    return at + "." + player + " is no player id";
                }
                if (!isWhole(count)) {
                    return at + "." + player + " is not a whole number";
                }
                clan.chestClaims[id] = count.get<int>();
            }
        } else if (key == "donations") {
            if (!value.is_array()) {
                return at + " is not a list";
            }
            for (const json& row : value) {
                // value() throws on anything but an object, so is_object has to come first. A
                // missing key yields the null default, which fails the type test just as a wrong
                // type does.
                if (!row.is_object() || !isWhole(row.value("time", json())) ||
                    !isWhole(row.value("playerID", json())) || !row.value("content", json()).is_string()) {
                    return at + " holds a row without a whole time and playerID and a text content";
                }
                clan.donations.push_back({row["time"].get<std::int64_t>(),
                                          row["playerID"].get<std::int64_t>(),
                                          row["content"].get<std::string>()});
            }
        } else if (key == "bossHarms") {
            if (!value.is_array()) {
                return at + " is not a list";
            }
            for (const json& row : value) {
                // Unlike the two ids, harm may be any number, whole or fractional, and is stored
                // as a double.
                if (!row.is_object() || !isWhole(row.value("bossID", json())) ||
                    !isWhole(row.value("playerID", json())) || !row.value("harm", json()).is_number()) {
                    return at + " holds a row without a whole bossID and playerID and a harm";
                }
                clan.bossHarms.push_back({row["bossID"].get<int>(), row["playerID"].get<std::int64_t>(),
                                          row["harm"].get<double>()});
            }
        } else {
            // An unknown key fails the read instead of being dropped. A field newly written by
            // clansText therefore needs a branch here, or the saved text will not load again.
            return at + " is no clan field (info, icon, contributionDay, chestClaims, donations, bossHarms)";
        }
    }
    // Checked only after the loop, because info may stand anywhere in the entry or be absent.
    if (clan.id() <= 0) {
        return path + ".info.factionData needs a factionID above 0";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> readClans(const std::string& text, std::vector<Clan>& into) {
    // With exceptions switched off, broken text gives a discarded value. That is no array either,
    // so it is reported by the same message.
    const json list = json::parse(text, nullptr, false);
    if (!list.is_array()) {
        return "clans is not a list";
    }
    // The clans are gathered aside and moved into the caller's vector at the end, so a failed read
    // leaves that vector as it was.
    std::vector<Clan> clans;
    std::set<std::int64_t> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = "clans[" + std::to_string(i) + "]";
        Clan& clan = clans.emplace_back();
        if (std::optional<std::string> problem = readClan(list[i], path, clan)) {
            return problem;
        }
        // findClan returns the first clan with an id, so a second one with the same id could not
        // be reached by it.
        if (!ids.insert(clan.id()).second) {
            return path + " takes clan id " + std::to_string(clan.id()) + ", which is taken";
        }
    }
    into = std::move(clans);
    return std::nullopt;
}

std::string clansText(const std::vector<Clan>& clans) {
    json list = json::array();
    for (const Clan& clan : clans) {
        json entry = json::object();
        std::string info;
        google::protobuf::util::JsonPrintOptions options;
        // Keeps the field names as the .proto spells them instead of converting them to
        // lowerCamelCase.
        options.preserve_proto_field_names = true;
        (void)google::protobuf::util::MessageToJsonString(clan.info, &info, options);
        // Parsed again so that info is nested as an object and not as one quoted string.
        entry["info"] = json::parse(info);
        if (!clan.icon.empty()) {
            // dump throws on strings that are not valid UTF-8, so raw picture bytes could not be
            // stored directly. Without a picture the key is left out, and readClan then leaves the
            // icon empty.
            entry["icon"] = base64(clan.icon);
        }
        entry["contributionDay"] = clan.contributionDay;
        json claims = json::object();
        for (const auto& [player, count] : clan.chestClaims) {
            claims[std::to_string(player)] = count;
        }
        entry["chestClaims"] = claims;
        entry["donations"] = json::array();
        for (const ClanDonation& donation : clan.donations) {
            // A braced list of pairs that each start with a string becomes a JSON object, so each
            // donation is one row with named keys.
            entry["donations"].push_back(
                {{"time", donation.time}, {"playerID", donation.playerID}, {"content", donation.content}});
        }
        entry["bossHarms"] = json::array();
        for (const ClanBossHarm& harm : clan.bossHarms) {
            entry["bossHarms"].push_back(
                {{"bossID", harm.bossID}, {"playerID", harm.playerID}, {"harm", harm.harm}});
        }
        list.push_back(std::move(entry));
    }
    return list.dump();
}

} // namespace loopback
