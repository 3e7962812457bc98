#pragma once

// The dynamic record of the shared code: nil, boolean, number, text, table (shared by
// reference) and function. Tables keep their keys in insertion order, so nothing that walks
// a record depends on hashes or addresses.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

class Table;
class Value;

using TableRef = std::shared_ptr<Table>;
using NativeFunction = std::function<Value(const std::vector<Value>& args)>;
using FunctionRef = std::shared_ptr<const NativeFunction>;

// Raised by a table operation the record refuses (a write to a read-only row, a nil key).
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Value {
public:
    enum class Kind { Nil, Bool, Number, Text, Table, Function };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(double n) : data_(n) {}
    Value(int n) : data_(static_cast<double>(n)) {}
    Value(long n) : data_(static_cast<double>(n)) {}
    Value(long long n) : data_(static_cast<double>(n)) {}
    Value(unsigned n) : data_(static_cast<double>(n)) {}
    Value(unsigned long n) : data_(static_cast<double>(n)) {}
    Value(unsigned long long n) : data_(static_cast<double>(n)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(TableRef t);
    Value(FunctionRef f);

    // A new empty table, and a list (keys 1..n) of the given values.
    static Value table();
    static Value list(std::vector<Value> items);
    static Value function(NativeFunction f);

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNil() const { return kind() == Kind::Nil; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isTable() const { return kind() == Kind::Table; }
    bool isFunction() const { return kind() == Kind::Function; }

    // Typed reads; each throws ValueError when the value is of another kind.
    bool asBool() const;
    double asNumber() const;
    const std::string& asText() const;
    const TableRef& asTable() const;
    const FunctionRef& asFunction() const;

    // Truth as the game's scripts see it: only nil and false are false.
    bool truthy() const { return !isNil() && !(isBool() && !asBool()); }

    // Field access on tables; reading from a non-table gives nil.
    Value get(const Value& key) const;
    Value operator[](const Value& key) const { return get(key); }
    // Writes into the table this value refers to; throws ValueError on a non-table.
    void set(const Value& key, Value value) const;

    Value call(const std::vector<Value>& args = {}) const;

    const char* typeName() const;

    // Numbers compare by value, texts by content, tables and functions by identity.
    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, double, std::string, TableRef, FunctionRef> data_;
};

// A short readable form for logs and test failures ("nil", 3, "text", table: n entries).
std::ostream& operator<<(std::ostream& out, const Value& v);

struct ValueHash {
    std::size_t operator()(const Value& v) const;
};

class Table : public std::enable_shared_from_this<Table> {
public:
    using Entry = std::pair<Value, Value>;

    // Own field only, no fallback.
    Value rawGet(const Value& key) const;
    // Own field, then the fallback chain (a class for instances, the row for a read-only guard).
    Value get(const Value& key) const;
    // Setting nil removes the key. A read-only table refuses every key but "___raw".
    void set(const Value& key, Value value);
    // Bypasses the read-only guard; used when building rows and guards.
    void rawSet(const Value& key, Value value);

    bool has(const Value& key) const { return index_.count(key) != 0; }
    // Border of the list part: the largest n with keys 1..n all present.
    std::size_t length() const { return listLength_; }
    // Appends at length() + 1.
    void push(Value value);
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Own entries in insertion order.
    const std::vector<Entry>& entries() const { return entries_; }

    const TableRef& fallback() const { return fallback_; }
    void setFallback(TableRef fallback) { fallback_ = std::move(fallback); }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<Value, std::size_t, ValueHash> index_;
    std::size_t listLength_ = 0;
    TableRef fallback_;
    bool readOnly_ = false;
};
