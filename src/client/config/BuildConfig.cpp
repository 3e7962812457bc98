/*
 * Holds the process's configuration and fills it from a remote JSON text. fillRemoteConfig decodes
 * the text, lets a Reader turn the server lists into ServerInfo entries, checks two further
 * fields, and replaces g_config in one move at the end. A failure on the way leaves g_config as it
 * was, and the first one is logged with its place.
 */
#include "client/config/BuildConfig.h"

#include "common/json/Json.h"
#include "platform/host/core/Log.h"

#include <cmath>
#include <limits>
#include <string>

clsBuildConfig g_config = buildVariantConfig();

clsBuildConfig buildVariantConfig() {
    clsBuildConfig config;
    config.remoteConfigUrl = kRemoteConfigUrl;
    return config;
}

std::string getAppVersion() {
    return g_config.AppVersion;
}

namespace {

// A whole number from `least` to `most`; nothing for another number (converting one out of
// range is undefined).
template <class Whole>
std::optional<Whole> wholeNumber(const Value& value, Whole least = std::numeric_limits<Whole>::min(),
                                 Whole most = std::numeric_limits<Whole>::max()) {
    // A text made of digits gives nothing here; callers that accept texts test for them first.
    if (!value.isNumber()) {
        return std::nullopt;
    }
    const double number = value.asNumber();
    // The bounds used here are exact as doubles, so the comparisons are too.
    if (!std::isfinite(number) || number != std::floor(number) || number < static_cast<double>(least) ||
        number > static_cast<double>(most)) {
        return std::nullopt;
    }
    return static_cast<Whole>(number);
}

// A whole number (at most 2^53, where doubles stop counting one by one) in its digits, or a
// text as it is.
std::optional<std::string> digitsOrText(const Value& value) {
    constexpr long long kExact = 1LL << 53;
    if (value.isText()) {
        return value.asText();
    }
    if (const std::optional<long long> whole = wholeNumber<long long>(value, -kExact, kExact)) {
        return std::to_string(*whole);
    }
    return std::nullopt;
}

// Reads server entries and remembers the first failure. An empty where means that nothing has
// failed, which fillRemoteConfig relies on at its end.
struct Reader {
    std::string where;

    // Returns false so that a caller can fail and return in one statement; later failures do not
    // overwrite the first.
    bool fail(const std::string& place, const std::string& why) {
        if (where.empty()) {
            where = place + " " + why;
        }
        return false;
    }

    bool server(const Value& entry, const std::string& place, ServerInfo& out) {
        if (!entry.isTable()) {
            return fail(place, "is not an object");
        }
        const auto address = entry["ServerAddress"];
        const Value port = entry["ServerPort"];
        if (!address.isText() || port.isNil()) {
            return fail(place, "needs ServerAddress and ServerPort");
        }
        // A text port is taken as it is, while a number has to be in range and is turned into
        // text: 7001 becomes the text 7001.
        if (port.isText()) {
            out.ServerPort = port.asText();
        } else if (const std::optional<int> number = wholeNumber<int>(port, 1, 65535)) {
            out.ServerPort = std::to_string(*number);
        } else {
            return fail(place + ".ServerPort", "is not a port (a whole number from 1 to 65535, or a text)");
        }
        out.ServerAddress = address.asText();
        // These three are optional: a missing one keeps the value already in out, and anything
        // else but a 32-bit whole number fails the entry.
        for (auto [key, field] :
             {std::pair{"ServerID", &out.ServerID}, std::pair{"ServerState", &out.ServerState},
              std::pair{"defaultServer", &out.defaultServer}}) {
            const Value value = entry[key];
            if (const std::optional<int> number = wholeNumber<int>(value)) {
                *field = *number;
            } else if (!value.isNil()) {
                return fail(place + "." + key, "is not a whole number of 32 bits");
            }
        }
        // A name or channel that is not a text is passed over without a failure, unlike the
        // numbers above.
        if (const Value name = entry["ServerName"]; name.isText()) {
            out.ServerName = name.asText();
        }
        if (const Value channel = entry["channel"]; channel.isText()) {
            out.channel = channel.asText();
        }
        return true;
    }

    bool servers(const Value& document, const char* key, std::vector<ServerInfo>& out) {
        const Value list = document[key];
        if (list.isNil()) {
            return true;
        }
        // Equal length and size mean that the keys are just 1..n; an object with named keys has
        // more entries than its length.
        if (!list.isTable() || list.asTable()->length() != list.asTable()->size()) {
            return fail(key, "is not a list");
        }
        for (std::size_t i = 1; i <= list.asTable()->length(); ++i) {
            ServerInfo server;
            // Table keys start at 1 but the reported place counts from 0, so the first entry reads
            // ServerList[0].
            if (!this->server(list[Value(i)], std::string(key) + "[" + std::to_string(i - 1) + "]", server)) {
                return false;
            }
            out.push_back(std::move(server));
        }
        return true;
    }
};

} // namespace

bool fillRemoteConfig(std::string_view json) {
    JsonResult<Value> decoded = jsonDecode(json);
    Reader reader;
    // Starts from the current configuration, so fields that are not read here keep their values.
    clsBuildConfig filled = g_config;
    // The copy brings the old lists along and servers() appends, so they are emptied first.
    filled.ServerList.clear();
    filled.TestServerList.clear();
    // A list decodes to a table too: keys 1..n.
    if (!decoded.ok() || !decoded.value.isTable() || decoded.value.asTable()->length() != 0) {
        reader.fail("text", decoded.ok() ? "is not a JSON object" : decoded.error);
    } else if (reader.servers(decoded.value, "ServerList", filled.ServerList) &&
               reader.servers(decoded.value, "TestServerList", filled.TestServerList)) {
        const Value newest = decoded.value["GongGaoList"];
        const Value current = decoded.value["Current_Version"];
        if (!newest.isNil() && !newest.isText()) {
            reader.fail("GongGaoList", "is not a text");
        } else if (!current.isNil() && !digitsOrText(current)) {
            reader.fail("Current_Version", "is neither a whole number (at most 2^53) nor a text");
        } else {
            // Both fields follow the file: a missing one is reset instead of keeping its old
            // value.
            filled.GongGaoList = newest.isText() ? std::optional(newest.asText()) : std::nullopt;
            filled.Current_Version = digitsOrText(current);
        }
    }
    if (!reader.where.empty()) {
        host::logLine("fillRemoteConfig: version file " + reader.where);
        return false;
    }
    filled.rawValue = decoded.value;
    g_config = std::move(filled);
    return true;
}
