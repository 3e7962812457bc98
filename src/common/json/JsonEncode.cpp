/*
 * Turns a Value tree into JSON text by recursive descent. jsonEncode() makes a fresh Encoder for
 * each call, and encode() picks the conversion by kind, with table() calling back into it for
 * nested values. Along the way a path such as "$.bag.3" grows with the depth, so an error can name
 * the place that failed. Failures travel as EncodeError up to jsonEncode(), which turns them into
 * the error text of the result, so callers test the result and catch nothing.
 */
#include "common/json/Json.h"
#include "common/json/JsonLimits.h"
#include "common/json/Utf8.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

namespace {

using ordered_json = nlohmann::ordered_json;

struct EncodeError {
    std::string message;
};

class Encoder {
public:
    ordered_json encode(const Value& value, const std::string& path) {
        switch (value.kind()) {
        case Value::Kind::Nil:
            return nullptr;
        case Value::Kind::Bool:
            return value.asBool();
        case Value::Kind::Number:
            return number(value.asNumber(), path);
        case Value::Kind::Text:
            return text(value.asText(), path);
        case Value::Kind::Table:
            return table(*value.asTable(), path);
        case Value::Kind::Function:
            throw EncodeError{"cannot encode a function at " + path};
        }
        return nullptr;
    }

private:
    static ordered_json number(double n, const std::string& path) {
        if (!std::isfinite(n)) {
            throw EncodeError{"cannot encode the number " + std::to_string(n) + " at " + path};
        }
        // Whole values become integers, so 3.0 is written as 3 and not as 3.0, while 3.5 stays a
        // double. The upper bound is exclusive because 2^63 itself does not fit an int64.
        if (isWholeInt64(n)) {
            return static_cast<std::int64_t>(n);
        }
        return n;
    }

    // Whole and inside the int64 range, where the cast is exact.
    static bool isWholeInt64(double n) { return n == std::floor(n) && n >= -0x1p63 && n < 0x1p63; }

    // Checked here because the library would otherwise throw only in dump(), where the path is no
    // longer known. The result refers to the argument and copies nothing.
    static const std::string& text(const std::string& s, const std::string& path) {
        if (!isValidUtf8(s)) {
            throw EncodeError{"cannot encode a text that is not UTF-8 at " + path};
        }
        return s;
    }

    // JSON names are text, so a number key is written the way the number itself would be: 1 gives
    // "1" and 1.5 gives "1.5". A key that is not finite fails as such a value does.
    static std::string keyText(const Value& key, const std::string& path) {
        if (key.isText()) {
            return text(key.asText(), path);
        }
        if (key.isNumber()) {
            return number(key.asNumber(), path).dump();
        }
        throw EncodeError{std::string("cannot encode a ") + key.typeName() + " key at " + path};
    }

    ordered_json table(const Table& t, const std::string& path) {
        // Only the tables on the current branch are compared, by address. A table reachable twice
        // without a cycle is therefore accepted and written out twice.
        for (const Table* open : openTables_) {
            if (open == &t) {
                throw EncodeError{"cannot encode a table that contains itself at " + path};
            }
        }
        // The outermost table counts as level one: 512 open tables are accepted and the 513th is
        // refused.
        if (openTables_.size() >= kJsonMaxDepth) {
            throw EncodeError{"tables nested deeper than " + std::to_string(kJsonMaxDepth) + " levels at " +
                              path};
        }
        // A throw below skips the matching pop. That does no harm, since the Encoder is dropped
        // with the failed call.
        openTables_.push_back(&t);
        ordered_json out = isList(t) ? list(t, path) : object(t, path);
        openTables_.pop_back();
        return out;
    }

    // An empty table could be either shape; it goes to object() and is written as {}.
    static bool isList(const Table& t) { return !t.empty() && t.length() == t.size(); }

    ordered_json list(const Table& t, const std::string& path) {
        ordered_json out = ordered_json::array();
        auto& items = out.get_ref<ordered_json::array_t&>();
        items.reserve(t.length());
        for (std::size_t i = 1; i <= t.length(); ++i) {
            items.push_back(encode(t.rawGet(Value(static_cast<double>(i))), path + "." + std::to_string(i)));
        }
        return out;
    }

    // Only a table with both number and text keys can write one name twice.
    static bool hasMixedKeys(const Table& t) {
        bool numbers = false;
        bool texts = false;
        for (const auto& entry : t.entries()) {
            numbers = numbers || entry.first.isNumber();
            texts = texts || entry.first.isText();
        }
        return numbers && texts;
    }

    ordered_json object(const Table& t, const std::string& path) {
        ordered_json out = ordered_json::object();
        // Keys are distinct by construction, so append without the map's linear search.
        auto& members = out.get_ref<ordered_json::object_t&>();
        members.reserve(t.size());
        // Filled only for mixed keys, where the number 1 and the text "1" would both be written as
        // "1".
        std::unordered_set<std::string> seen;
        const bool mixed = hasMixedKeys(t);
        for (const auto& [key, value] : t.entries()) {
            std::string name = keyText(key, path);
            if (mixed && !seen.insert(name).second) {
                throw EncodeError{"two keys are both written as \"" + name + "\" at " + path};
            }
            // The path needs the name, so the value is encoded before the name is moved into the
            // member.
            ordered_json encoded = encode(value, path + "." + name);
            members.emplace_back(std::move(name), std::move(encoded));
        }
        return out;
    }

    std::vector<const Table*> openTables_;
};

} // namespace

JsonResult<std::string> jsonEncode(const Value& value) {
    try {
        return {Encoder().encode(value, "$").dump(), {}};
    } catch (const EncodeError& e) {
        return {{}, e.message};
    } catch (const nlohmann::json::exception& e) {
        return {{}, std::string("cannot encode: ") + e.what()};
    }
}
