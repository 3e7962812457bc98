/*
 * Turns a loaded configTable into dynamic Value records and then puts write guards around the
 * rows. configValue builds the outer record and has rowValue make one record per row, converting
 * each field through fieldValue. readOnlyConfig works on that finished record and swaps its rows
 * for guards in place. Run it once per record: a second call would wrap the guards themselves.
 */
#include "common/dataLoader/ConfigValue.h"

#include <string>

namespace {

Value element(double n) {
    return Value(n);
}
Value element(std::string_view s) {
    return Value(s);
}

// Names are matched by position: with names a, b the values 5, 6, 7 give a = 5, b = 6 and 7 under
// key 3. Without names the result is a plain list from 1.
template <class T>
Value namedOrList(std::span<const T> values, const std::vector<std::string>& names) {
    Value out = Value::table();
    Table& t = *out.asTable();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i < names.size()) {
            t.rawSet(Value(names[i]), element(values[i]));
        } else {
            t.rawSet(Value(static_cast<double>(i + 1)), element(values[i]));
        }
    }
    return out;
}

Value fieldValue(const ConfigRow& row, ColumnIndex column) {
    const std::vector<std::string>& names = row.schema().columns[column].elementNames;
    if (auto n = row.number(column)) {
        return Value(*n);
    }
    if (auto s = row.text(column)) {
        return Value(*s);
    }
    if (auto list = row.numbers(column)) {
        return namedOrList(*list, names);
    }
    if (auto list = row.texts(column)) {
        return namedOrList(*list, names);
    }
    // The names label the elements inside each inner list; the outer list stays positional.
    if (auto lists = row.numberLists(column)) {
        Value out = Value::table();
        for (std::size_t i = 0; i < lists->size(); ++i) {
            out.asTable()->push(namedOrList((*lists)[i], names));
        }
        return out;
    }
    return {};
}

} // namespace

Value rowValue(const ConfigRow& row) {
    Value out = Value::table();
    Table& t = *out.asTable();
    for (std::size_t i = 0; i < row.fieldCount(); ++i) {
        // An absent field clears what an earlier column of the same name left.
        t.rawSet(Value(row.schema().columns[i].name), fieldValue(row, i));
    }
    return out;
}

Value configValue(const configTable& table) {
    Value out = Value::table();
    Table& t = *out.asTable();
    for (ConfigRow row : table.rowsWithId()) {
        ColumnIndex id = *row.column("id");
        std::optional<double> number = row.number(id);
        t.rawSet(number ? Value(*number) : Value(*row.text(id)), rowValue(row));
    }
    // The loader refuses the text ids `size` and kNoIdRowsKey, so neither this write nor the one
    // below can replace a row.
    t.rawSet(Value(kSizeKey), Value(static_cast<double>(table.size())));
    if (!table.rowsWithoutId().empty()) {
        Value list = Value::table();
        for (ConfigRow row : table.rowsWithoutId()) {
            list.asTable()->push(rowValue(row));
        }
        t.rawSet(Value(kNoIdRowsKey), list);
    }
    return out;
}

Value readonly_table(const Value& record) {
    // Fields are not copied into the guard, so later changes to the record show through it.
    auto guard = std::make_shared<Table>();
    guard->rawSet(Value("___raw"), record);
    guard->setFallback(record.asTable());
    guard->setReadOnly(true);
    return Value(std::move(guard));
}

void readOnlyConfig(const Value& config) {
    Table& t = *config.asTable();
    // Walks a copy of the entries, because the loop writes to the table itself.
    std::vector<Table::Entry> entries = t.entries();
    for (const auto& [key, value] : entries) {
        if (key == Value(kSizeKey)) {
            continue;
        }
        if (key == Value(kNoIdRowsKey)) {
            Table& list = *value.asTable();
            for (std::size_t i = 1; i <= list.length(); ++i) {
                Value position(static_cast<double>(i));
                list.rawSet(position, readonly_table(list.rawGet(position)));
            }
            continue;
        }
        t.rawSet(key, readonly_table(value));
    }
}
