/*
 * Decodes JSON text into a Value by reacting to parser events, without building a JSON document
 * first. Each opened array or object waits on the `open_` stack; scalars and closed containers
 * alike go through put, which stores them in the innermost open container or, with none open, as
 * the result. A handler that returns false stops the parse, and jsonDecode turns that into an
 * error text.
 */
#include "common/json/Json.h"
#include "common/json/JsonLimits.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace {

using json = nlohmann::json;

// "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> "parse error at ..."
std::string withoutExceptionId(const std::string& what) {
    std::size_t end = what.find("] ");
    return end == std::string::npos ? what : what.substr(end + 2);
}

// Builds the `Value` straight from the parser's events, so objects keep document order and
// no intermediate document is held.
class ValueBuilder : public nlohmann::json_sax<json> {
public:
    Value result;
    std::string error;

    bool null() override { return put(Value()); }
    bool boolean(bool b) override { return put(Value(b)); }
    // Numbers become doubles, so whole numbers beyond 2^53 may be rounded: 9007199254740993
    // becomes 9007199254740992.
    bool number_integer(number_integer_t n) override { return put(Value(static_cast<double>(n))); }
    bool number_unsigned(number_unsigned_t n) override { return put(Value(static_cast<double>(n))); }
    bool number_float(number_float_t n, const string_t&) override { return put(Value(n)); }
    bool string(string_t& s) override { return put(Value(std::move(s))); }
    bool binary(binary_t&) override { return put(Value()); } // JSON text has no binary values

    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& k) override {
        // The key waits here while its value is parsed; a nested object keeps its own keys in its
        // own stack entry.
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = withoutExceptionId(e.what());
        return false;
    }

private:
    struct Open {
        Value table;
        bool isArray;
        double nextIndex = 1;
        std::string key;
    };

    bool put(Value v) {
        if (open_.empty()) {
            result = std::move(v);
            return true;
        }
        Open& parent = open_.back();
        if (parent.isArray) {
            // A null element leaves a hole: the list ends before it.
            double index = parent.nextIndex++;
            // The index has advanced even for null, so [1,null,3] fills keys 1 and 3.
            if (!v.isNil()) {
                parent.table.set(index, std::move(v));
            }
        } else if (!v.isNil()) {
            // A null writes nothing, so a repeated key whose second value is null keeps the first
            // value.
            parent.table.set(parent.key, std::move(v));
        }
        return true;
    }

    bool open(bool isArray) {
        // Exactly kJsonMaxDepth containers may be open at once; the next one fails.
        if (open_.size() >= kJsonMaxDepth) {
            error = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
            return false;
        }
        open_.push_back({Value::table(), isArray, 1, {}});
        return true;
    }

    bool close() {
        // The finished table must leave the stack before put runs, so that put sees its parent, or
        // an empty stack for the outermost container.
        Value done = std::move(open_.back().table);
        open_.pop_back();
        return put(std::move(done));
    }

    std::vector<Open> open_;
};

} // namespace

JsonResult<Value> jsonDecode(std::string_view text) {
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const json::exception& e) {
        builder.error = withoutExceptionId(e.what());
    }
    // A partly built result is dropped. The fixed prefix keeps the error non-empty, which is how
    // JsonResult::ok recognises a failure.
    if (!ok) {
        return {{},
                "not valid JSON: " + (builder.error.empty() ? std::string("parse stopped") : builder.error)};
    }
    return {std::move(builder.result), {}};
}
