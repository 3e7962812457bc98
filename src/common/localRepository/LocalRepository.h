#pragma once

// The persistent key-value store: one JSON document in one file, read on the first access
// and rewritten whole on every assignment of a top-level key. The client keeps "userdata"
// in its writable folder, the game server "battleRecord" in its working folder.
//
// Values are shared by reference: a record read from the store can be changed in place,
// and the change reaches the file at the next flush() or top-level assignment.

#include "common/base/Value.h"
#include "common/json/Json.h"

#include <filesystem>
#include <string_view>

class clsLocalRepository {
public:
    // The file name is chosen from g_isClient at this moment and kept.
    explicit clsLocalRepository(std::filesystem::path folder = ".");

    // The stored value, or nil.
    Value get(std::string_view key);
    // The table of the account logged in (the one `index` names), or nil. Changes made inside
    // it are written by flush().
    Value accountTable();
    // Stores the value (nil removes the key) and rewrites the file. A value that JSON cannot
    // hold anywhere inside (NaN, an infinity, a function, a cycle, a text that is not UTF-8)
    // is refused with a log line; the key keeps its previous value and nothing is written.
    void set(std::string_view key, Value value);
    // Rewrites the file from the document. A record changed in place into something JSON
    // cannot hold is written as the file last held it, with a log line; the others are
    // written as they are. A failed write is logged, the values in memory stay, and false
    // is returned.
    bool flush();
    // Reads the file into the document; the first access does it. A file that cannot be
    // read or does not hold a JSON record is kept aside under a fresh name and the store
    // starts empty, so the start-up defaults apply.
    void load();
    bool isloaded() const { return isloaded_; }

    const std::filesystem::path& path() const { return file_; }

private:
    void ensureLoaded();
    void keepAside(const std::string& reason);
    JsonResult<std::string> encodeDocument() const;
    // What the file holds now, or an empty record.
    Value savedDocument() const;

    std::filesystem::path file_;
    Value data_ = Value::table();
    bool isloaded_ = false;
    // Set when an unreadable file could not be moved aside: it is never overwritten.
    bool protectFile_ = false;
};

// The process's store. The start-up replaces it with one over the writable folder after it
// has set g_isClient; until then it is the working folder's store.
extern clsLocalRepository g_localRepository;
