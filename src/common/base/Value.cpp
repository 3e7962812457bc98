/*
 * Implements a dynamically typed value and the table it can hold. A table keeps its entries in
 * insertion order in entries_, finds them through index_, which maps a key to its position there,
 * and tracks in listLength_ how far the keys 1, 2, 3 and so on run without a gap. Changes to
 * entries end in rawSet, which keeps these three in step. Reads through a Value are forgiving and
 * give nil, while writes and the typed accessors throw ValueError on the wrong kind.
 */
#include "common/base/Value.h"

#include "platform/host/core/Log.h"

#include <cmath>
#include <ostream>

namespace {

constexpr std::string_view kRawKey = "___raw";
// Deep enough for any class chain the game builds, shallow enough to stop a cycle.
constexpr int kMaxFallbackDepth = 64;

[[noreturn]] void wrongKind(const Value& v, const char* wanted) {
    throw ValueError(std::string("expected ") + wanted + ", got " + v.typeName());
}

// NaN is unequal to itself, so an entry stored under it could never be found again.
void checkKey(const Value& key) {
    if (key.isNil()) {
        throw ValueError("table key is nil");
    }
    if (key.isNumber() && std::isnan(key.asNumber())) {
        throw ValueError("table key is NaN");
    }
}

// -0 and 0 are one key.
Value normaliseKey(const Value& key) {
    // The comparison is true for -0 as well, and both are stored as plain 0.
    if (key.isNumber() && key.asNumber() == 0.0) {
        return Value(0.0);
    }
    return key;
}

} // namespace

Value::Value(TableRef t) {
    // A null pointer leaves the value nil, so a value of kind table or function can be
    // dereferenced without a null test.
    if (t) {
        data_ = std::move(t);
    }
}

Value::Value(FunctionRef f) {
    if (f) {
        data_ = std::move(f);
    }
}

Value Value::table() {
    return Value(std::make_shared<Table>());
}

Value Value::list(std::vector<Value> items) {
    auto t = std::make_shared<Table>();
    for (auto& item : items) {
        // Pushing nil adds nothing, so the next item takes its place: {a, nil, b} becomes a at 1
        // and b at 2.
        t->push(std::move(item));
    }
    return Value(std::move(t));
}

Value Value::function(NativeFunction f) {
    // Each call allocates a new object, so two values made from the same callable are not equal.
    return Value(std::make_shared<const NativeFunction>(std::move(f)));
}

bool Value::asBool() const {
    if (!isBool()) {
        wrongKind(*this, "boolean");
    }
    return std::get<bool>(data_);
}

double Value::asNumber() const {
    if (!isNumber()) {
        wrongKind(*this, "number");
    }
    return std::get<double>(data_);
}

const std::string& Value::asText() const {
    if (!isText()) {
        wrongKind(*this, "text");
    }
    return std::get<std::string>(data_);
}

const TableRef& Value::asTable() const {
    if (!isTable()) {
        wrongKind(*this, "table");
    }
    return std::get<TableRef>(data_);
}

const FunctionRef& Value::asFunction() const {
    if (!isFunction()) {
        wrongKind(*this, "function");
    }
    return std::get<FunctionRef>(data_);
}

Value Value::get(const Value& key) const {
    if (!isTable() || key.isNil()) {
        return {};
    }
    return asTable()->get(key);
}

// const because only the shared table changes, not this handle; other values holding the same
// table see the write.
void Value::set(const Value& key, Value value) const {
    asTable()->set(key, std::move(value));
}

Value Value::call(const std::vector<Value>& args) const {
    return (*asFunction())(args);
}

const char* Value::typeName() const {
    switch (kind()) {
    case Kind::Nil:
        return "nil";
    case Kind::Bool:
        return "boolean";
    case Kind::Number:
        return "number";
    case Kind::Text:
        return "string";
    case Kind::Table:
        return "table";
    case Kind::Function:
        return "function";
    }
    return "?";
}

bool operator==(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) {
        return a.asNumber() == b.asNumber();
    }
    // The variant compares the kind first, so 1 and "1" differ; tables and functions compare by
    // pointer.
    return a.data_ == b.data_;
}

std::ostream& operator<<(std::ostream& out, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Nil:
        return out << "nil";
    case Value::Kind::Bool:
        return out << (v.asBool() ? "true" : "false");
    case Value::Kind::Number:
        return out << v.asNumber();
    case Value::Kind::Text:
        return out << '"' << v.asText() << '"';
    case Value::Kind::Table:
        // Printing the count instead of the contents keeps the output finite for a table that
        // contains itself.
        return out << "table: " << v.asTable()->size() << " entries";
    case Value::Kind::Function:
        return out << "function";
    }
    return out;
}

std::size_t ValueHash::operator()(const Value& v) const {
    switch (v.kind()) {
    case Value::Kind::Nil:
        return 0;
    case Value::Kind::Bool:
        return std::hash<bool>{}(v.asBool());
    case Value::Kind::Number:
        // Keys that compare equal must hash alike, so -0 is hashed as 0. This also lets rawGet
        // look up -0 without normalising it.
        return std::hash<double>{}(v.asNumber() == 0.0 ? 0.0 : v.asNumber());
    case Value::Kind::Text:
        return std::hash<std::string>{}(v.asText());
    case Value::Kind::Table:
        return std::hash<const void*>{}(v.asTable().get());
    case Value::Kind::Function:
        return std::hash<const void*>{}(v.asFunction().get());
    }
    return 0;
}

Value Table::rawGet(const Value& key) const {
    if (key.isNil()) {
        return {};
    }
    auto it = index_.find(key);
    return it == index_.end() ? Value() : entries_[it->second].second;
}

Value Table::get(const Value& key) const {
    const Table* t = this;
    // The first table in the chain with a value wins. This table counts as the first of the 64,
    // and a longer or cyclic chain ends in nil.
    for (int depth = 0; t && depth < kMaxFallbackDepth; ++depth) {
        Value v = t->rawGet(key);
        if (!v.isNil()) {
            return v;
        }
        t = t->fallback_.get();
    }
    return {};
}

void Table::set(const Value& key, Value value) {
    // Only the kRawKey entry of a read-only table can be set this way. rawSet and push do not make
    // this test.
    if (readOnly_ && !(key.isText() && key.asText() == kRawKey)) {
        host::logLine(".............");
        throw ValueError("cann't modify config");
    }
    rawSet(key, std::move(value));
}

void Table::rawSet(const Value& key, Value value) {
    checkKey(key);
    Value k = normaliseKey(key);
    auto it = index_.find(k);
    if (value.isNil()) {
        if (it == index_.end()) {
            return;
        }
        // The position is saved because erasing invalidates the iterator.
        std::size_t pos = it->second;
        index_.erase(it);
        if (k.isNumber() && k.asNumber() >= 1 && k.asNumber() <= static_cast<double>(listLength_) &&
            k.asNumber() == std::floor(k.asNumber())) {
            // A removed list entry ends the list just before it: taking 3 out of 1 to 5 leaves
            // length 2, while 4 and 5 remain as ordinary entries.
            listLength_ = static_cast<std::size_t>(k.asNumber()) - 1;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        // Entries behind the gap have moved down by one, so their indexes are rewritten. Removal
        // therefore takes time in proportion to the entries that follow, but keeps insertion
        // order.
        for (std::size_t i = pos; i < entries_.size(); ++i) {
            index_[entries_[i].first] = i;
        }
        return;
    }
    if (it != index_.end()) {
        entries_[it->second].second = std::move(value);
        return;
    }
    bool extendsList = k.isNumber() && k.asNumber() == static_cast<double>(listLength_ + 1);
    // The index must be filled first: entries_.size() is the new entry's position only before it
    // is added, and k is moved from on the next line.
    index_.emplace(k, entries_.size());
    entries_.emplace_back(std::move(k), std::move(value));
    if (extendsList) {
        do {
            // Later keys may already be waiting: with 1, 2, 4 and 5 present the length is 2, and
            // setting 3 carries it on to 5.
            ++listLength_;
        } while (index_.count(Value(static_cast<double>(listLength_ + 1))) != 0);
    }
}

void Table::push(Value value) {
    rawSet(Value(static_cast<double>(length() + 1)), std::move(value));
}
