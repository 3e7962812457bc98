#pragma once

// Conversion between `Value` and JSON text.
//
// Encoding: a table whose keys are exactly 1..n (n >= 1) becomes an array; any other table,
// the empty one included, becomes an object ("{}"). Object keys are texts; number keys are
// written as their text (50001 -> "50001", 1.5 -> "1.5"). Whole numbers are written without
// a fraction. Only a table's own entries are written, never its fallback. Functions, NaN,
// infinities, boolean or table keys, a key that two entries share once written as text,
// texts that are not UTF-8 and cycles are refused with an error naming the place ("$.a.1").
//
// Decoding: arrays become lists 1..n and objects tables with text keys, both in document
// order; null becomes nil (an object key with null is absent, a null array element leaves
// a hole). "[]" and "{}" both give an empty table. Text that is not JSON gives an error that
// names the line and column.
//
// Neither direction throws; the error text is empty on success.

#include "common/base/Value.h"

#include <string>
#include <string_view>

template <class T>
struct JsonResult {
    T value{};
    std::string error;

    bool ok() const { return error.empty(); }
};

JsonResult<std::string> jsonEncode(const Value& value);
JsonResult<Value> jsonDecode(std::string_view text);
