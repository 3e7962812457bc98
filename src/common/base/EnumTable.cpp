/*
 * Walks a list upward and inverts it, so {"a", "b", "a"} becomes a = 3 and b = 2, the later write
 * winning.
 */
#include "common/base/EnumTable.h"

#include <string>

Value CreateEnumTable(const Value& names) {
    if (!names.isTable()) {
        throw ValueError(std::string("CreateEnumTable: expected a list of names, got ") + names.typeName());
    }
    const Table& list = *names.asTable();
    Value result = Value::table();
    for (std::size_t i = 1; i <= list.length(); ++i) {
        result.set(list.rawGet(static_cast<double>(i)), static_cast<double>(i));
    }
    return result;
}
