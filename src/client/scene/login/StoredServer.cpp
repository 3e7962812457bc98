/*
 * Reads and writes the last server as a loosely typed record, gathers the servers on offer and
 * picks one of them. Values from the record pass through the small field readers, which turn a
 * wrong type into none, so storedServer() can refuse a record that lacks an essential field. The
 * stored entry serves selectServer() mainly as an id: the returned data comes from the candidate
 * list. serverCandidates() uses the first source that yields an entry and does not mix sources.
 */
#include "client/scene/login/StoredServer.h"

#include "CH/ch_serverList/ServerList.h"
#include "CH/services/RuleServices.h"
#include "client/config/BuildConfig.h"
#include "common/localRepository/LocalRepository.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kKey = "lastServerInfo";

std::optional<std::string> textField(const Value& record, const char* key) {
    const Value value = record.get(key);
    return value.isText() ? std::optional<std::string>(value.asText()) : std::nullopt;
}

// Accepts whole numbers only: 3.0 gives 3, while 3.5, NaN and infinity give none. The bound of
// 2147483647 on either side keeps the cast to int in range.
std::optional<int> wholeField(const Value& record, const char* key) {
    const Value value = record.get(key);
    if (!value.isNumber() || !std::isfinite(value.asNumber()) ||
        std::floor(value.asNumber()) != value.asNumber() || std::abs(value.asNumber()) > 2147483647.0) {
        return std::nullopt;
    }
    return static_cast<int>(value.asNumber());
}

// The port may be a number or a text: 7001 and "7001" both give "7001". A number of 0 or below
// falls through to the text check and fails there, as it is no text.
std::optional<std::string> portField(const Value& record) {
    if (std::optional<int> number = wholeField(record, "ServerPort"); number && *number > 0) {
        return std::to_string(*number);
    }
    std::optional<std::string> text = textField(record, "ServerPort");
    if (!text || text->empty() ||
        !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return text;
}

} // namespace

std::optional<ServerInfo> storedServer() {
    const Value record = g_localRepository.get(kKey);
    // Nothing stored is a normal state and passes silently; only a record with unusable content
    // reaches the log line below.
    if (record.isNil() || (record.isTable() && record.asTable()->empty())) {
        return std::nullopt;
    }
    ServerInfo server;
    const std::optional<std::string> address =
        record.isTable() ? textField(record, "ServerAddress") : std::nullopt;
    const std::optional<std::string> port = record.isTable() ? portField(record) : std::nullopt;
    const std::optional<int> id = record.isTable() ? wholeField(record, "ServerID") : std::nullopt;
    if (!address || address->empty() || !port || !id) {
        host::logLine("userdata: lastServerInfo is no server entry (address, port and id), ignored");
        return std::nullopt;
    }
    server.ServerAddress = *address;
    server.ServerPort = *port;
    server.ServerID = *id;
    // These fields are optional: a missing or mistyped one takes a default and does not cost the
    // whole entry.
    server.ServerName = textField(record, "ServerName").value_or("");
    server.ServerState = wholeField(record, "ServerState").value_or(0);
    server.defaultServer = wholeField(record, "defaultServer").value_or(0);
    server.channel = textField(record, "channel");
    return server;
}

void storeServer(const std::optional<ServerInfo>& server) {
    if (!server) {
        g_localRepository.set(kKey, Value());
        return;
    }
    Value record = Value::table();
    record.set("ServerAddress", server->ServerAddress);
    record.set("ServerPort", server->ServerPort);
    record.set("ServerID", server->ServerID);
    record.set("ServerName", server->ServerName);
    record.set("ServerState", server->ServerState);
    record.set("defaultServer", server->defaultServer);
    // Left out when absent, so that storedServer() reads it back as none and not as an empty text.
    if (server->channel) {
        record.set("channel", *server->channel);
    }
    g_localRepository.set(kKey, record);
}

std::vector<ServerInfo> serverCandidates() {
    std::vector<ServerInfo> candidates;
    // Test entries count only when the running channel is set; otherwise an entry without a
    // channel would compare equal to the unset one.
    if (g_appChannel) {
        for (const ServerInfo& entry : g_config.TestServerList) {
            if (entry.channel == g_appChannel) {
                candidates.push_back(entry);
            }
        }
    }
    if (candidates.empty()) {
        if (const std::vector<ServerInfo>* builtIn = ch_getServerList(g_appChannel)) {
            candidates = *builtIn;
        }
    }
    if (candidates.empty() && !g_config.ServerList.empty()) {
        candidates = g_config.ServerList;
    }
    return candidates;
}

// Take the list 3 (default), 5, 7 (default). Stored 5 gives the list's 5; nothing stored gives 3;
// stored 9 is not listed, so found stays false and the answer is 7. If the stored id is listed
// twice, the later entry wins.
std::optional<ServerInfo> selectServer(const std::vector<ServerInfo>& candidates,
                                       const std::optional<ServerInfo>& stored) {
    std::optional<ServerInfo> selected = stored;
    std::optional<ServerInfo> lastDefault;
    bool found = false;
    for (const ServerInfo& entry : candidates) {
        if (stored && entry.ServerID == stored->ServerID) {
            selected = entry;
            found = true;
        }
        if (entry.defaultServer == 1) {
            // True only when nothing was stored and no default has been seen yet, because selected
            // starts as the stored entry.
            if (!selected) {
                selected = entry;
                found = true;
            }
            lastDefault = entry;
        }
    }
    return found ? selected : lastDefault;
}

ServerInfo loopbackServer() {
    ServerInfo server;
    server.ServerAddress = "127.0.0.1";
    server.ServerPort = "7001";
    return server;
}
