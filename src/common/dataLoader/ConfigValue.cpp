#include "common/dataLoader/ConfigValue.h"

#include <string>

namespace {

constexpr std::string_view kSizeKey = "size";

Value element(double n) {
    return Value(n);
}
Value element(const std::string& s) {
    return Value(s);
}

template <class T>
Value namedOrList(const std::vector<T>& values, const std::vector<std::string>& names) {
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

Value fieldValue(const ConfigField& field, const ConfigColumn& column) {
    const std::vector<std::string>& names = column.elementNames;
    if (const double* n = std::get_if<double>(&field)) {
        return Value(*n);
    }
    if (const std::string* s = std::get_if<std::string>(&field)) {
        return Value(*s);
    }
    if (const NumberList* list = std::get_if<NumberList>(&field)) {
        return namedOrList(*list, names);
    }
    if (const TextList* list = std::get_if<TextList>(&field)) {
        return namedOrList(*list, names);
    }
    if (const NumberListList* lists = std::get_if<NumberListList>(&field)) {
        Value out = Value::table();
        for (const NumberList& inner : *lists) {
            out.asTable()->push(namedOrList(inner, names));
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
        const ConfigColumn& column = row.schema().columns[i];
        // An absent field clears what an earlier column of the same name left.
        t.rawSet(Value(column.name), fieldValue(row.field(i), column));
    }
    return out;
}

Value configValue(const configTable& table) {
    Value out = Value::table();
    Table& t = *out.asTable();
    std::optional<ColumnIndex> id = table.column("id");
    for (ConfigRow row : table.rowsWithId()) {
        const ConfigField& key = row.field(*id);
        Value keyValue = std::holds_alternative<double>(key) ? Value(std::get<double>(key))
                                                             : Value(std::get<std::string>(key));
        t.rawSet(keyValue, rowValue(row));
    }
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
    auto guard = std::make_shared<Table>();
    guard->rawSet(Value("___raw"), record);
    guard->setFallback(record.asTable());
    guard->setReadOnly(true);
    return Value(std::move(guard));
}

void readOnlyConfig(const Value& config) {
    Table& t = *config.asTable();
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
