/*
 * Keeps one table in memory as the image of one JSON file. Reads and writes go through
 * ensureLoaded(), so the file is read once, on first use; set() tests a value before storing it
 * and then calls flush(), which rewrites the whole file. A file that cannot be used is renamed by
 * keepAside(), and if that fails protectFile_ blocks later writes. data_ holds a table at all
 * times, which encodeDocument() relies on when it walks the entries.
 */
#include "common/localRepository/LocalRepository.h"

#include "common/json/Json.h"
#include "common/logic/define/IsClient.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/core/Log.h"

#include <optional>
#include <system_error>

namespace fs = std::filesystem;

clsLocalRepository g_localRepository;

namespace {

const char* storeFileName() {
    return g_isClient ? "userdata" : "battleRecord";
}

// "userdata.corrupt", or the first of "userdata.corrupt.1", ".2", ... that is free.
fs::path freeAsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt";
    fs::path candidate = base;
    std::error_code ec;
    // symlink_status() does not follow links, so a dangling link also counts as a taken name.
    for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
        candidate = base + '.' + std::to_string(n);
    }
    return candidate;
}

// Why JSON cannot hold the entry (the encoder's words, naming the place as "$.key..."), or
// empty when it can.
std::string unstorable(const Value& key, const Value& value) {
    // The entry is wrapped in a table of its own, so it sits as deep as it will in the document
    // and the nesting limit counts the same: a value of 511 levels passes, one of 512 does not.
    Value entry = Value::table();
    entry.set(key, value);
    return jsonEncode(entry).error;
}

} // namespace

clsLocalRepository::clsLocalRepository(fs::path folder) : file_(std::move(folder) / storeFileName()) {}

Value clsLocalRepository::get(std::string_view key) {
    ensureLoaded();
    return data_.get(Value(key));
}

Value clsLocalRepository::accountTable() {
    // The lookup takes two steps: "index" holds the key under which the account's table is stored.
    const Value index = get("index");
    if (!index.isText()) {
        return {};
    }
    Value account = get(index.asText());
    return account.isTable() ? account : Value();
}

void clsLocalRepository::set(std::string_view key, Value value) {
    ensureLoaded();
    // Tested before data_ is touched, so a refusal leaves both memory and file unchanged.
    if (std::string why = unstorable(Value(key), value); !why.empty()) {
        host::logLine("local store " + file_.string() + " refused \"" + std::string(key) + "\": " + why +
                      "; the previous value is kept");
        return;
    }
    data_.set(Value(key), std::move(value));
    flush();
}

void clsLocalRepository::ensureLoaded() {
    if (!isloaded_) {
        load();
    }
}

void clsLocalRepository::load() {
    // Set whatever the outcome, so a failed read is not tried again on the next access.
    isloaded_ = true;
    std::error_code ec;
    // Only a file known to be missing means a new store. Another status error goes on to the read,
    // whose failure leads to keepAside() and not to silently overwriting the file.
    if (fs::status(file_, ec).type() == fs::file_type::not_found) {
        return;
    }
    std::optional<std::string> content = host::readFile(file_);
    if (!content) {
        keepAside("cannot be read");
        return;
    }
    // A file of zero bytes is taken as an empty store and is not set aside as corrupt.
    if (content->empty()) {
        data_ = Value::table();
        return;
    }
    JsonResult<Value> decoded = jsonDecode(*content);
    if (!decoded.ok()) {
        keepAside("is " + decoded.error);
        return;
    }
    if (!decoded.value.isTable()) {
        keepAside(std::string("holds a ") + decoded.value.typeName() + ", not a record");
        return;
    }
    data_ = std::move(decoded.value);
}

void clsLocalRepository::keepAside(const std::string& reason) {
    data_ = Value::table();
    fs::path aside = freeAsideName(file_);
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        // Nothing clears this again, so flush() returns false from here on while get() and set()
        // still work in memory.
        protectFile_ = true;
        host::logLine("local store " + file_.string() + " " + reason + "; it cannot be kept aside (" +
                      ec.message() + "), so it is left alone and nothing is saved this run");
        return;
    }
    host::logLine("local store " + file_.string() + " " + reason + "; kept as " + aside.string() +
                  ", starting from the defaults");
}

bool clsLocalRepository::flush() {
    // Writing before the file was read would replace it with an empty document.
    ensureLoaded();
    if (protectFile_) {
        host::logLine("local store " + file_.string() + " not written: the unreadable file is kept");
        return false;
    }
    JsonResult<std::string> encoded = encodeDocument();
    if (!encoded.ok()) {
        host::logLine("local store " + file_.string() + " not written: " + encoded.error);
        return false;
    }
    std::string error = host::writeFileAtomically(file_, encoded.value);
    if (!error.empty()) {
        host::logLine("local store " + file_.string() + " not written: " + error);
        return false;
    }
    return true;
}

JsonResult<std::string> clsLocalRepository::encodeDocument() const {
    // The usual case encodes once. Entries are tested one by one only after the whole document has
    // failed.
    JsonResult<std::string> whole = jsonEncode(data_);
    if (whole.ok()) {
        return whole;
    }
    // A record changed in place into something JSON cannot hold must not block the others:
    // it is written as the file last held it.
    Value saved = savedDocument();
    Value document = Value::table();
    for (const auto& [key, value] : data_.asTable()->entries()) {
        if (std::string why = unstorable(key, value); !why.empty()) {
            host::logLine("local store " + file_.string() + " keeps the saved \"" + key.asText() +
                          "\": " + why);
            document.set(key, saved.get(key));
        } else {
            document.set(key, value);
        }
    }
    return jsonEncode(document);
}

Value clsLocalRepository::savedDocument() const {
    std::optional<std::string> content = host::readFile(file_);
    JsonResult<Value> decoded = jsonDecode(content ? *content : std::string());
    return decoded.ok() && decoded.value.isTable() ? decoded.value : Value::table();
}
