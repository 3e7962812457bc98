/*
 * Names and looks up the columns of a table and builds the text of load errors. A type-line entry
 * becomes a ColumnType through columnTypeNamed, and fieldKindOf then tells which kind of value
 * such a column yields. Column lookup favours the last match, while element lookup favours the
 * first.
 */
#include "common/dataLoader/ConfigSchema.h"

#include <algorithm>

namespace {

// "file:line: message", or "file: message" when no line is meant.
std::string locatedMessage(const std::string& fileName, std::size_t line, const std::string& message) {
    std::string out = fileName;
    if (line != 0) {
        out.append(":").append(std::to_string(line));
    }
    out.append(": ").append(message);
    return out;
}

} // namespace

// The match is exact: "Int" or "vector< int >" gives no type.
std::optional<ColumnType> columnTypeNamed(std::string_view name) {
    if (name == "int") {
        return ColumnType::Int;
    }
    if (name == "bool") {
        return ColumnType::Bool;
    }
    if (name == "string") {
        return ColumnType::String;
    }
    if (name == "vector<int>") {
        return ColumnType::VInt;
    }
    if (name == "vector<string>") {
        return ColumnType::VString;
    }
    if (name == "vector<vector<int>>") {
        return ColumnType::VVInt;
    }
    return std::nullopt;
}

FieldKind fieldKindOf(ColumnType type) {
    switch (type) {
    case ColumnType::Int:
    case ColumnType::Bool:
        return FieldKind::Number;
    case ColumnType::String:
        return FieldKind::Text;
    case ColumnType::VInt:
        return FieldKind::Numbers;
    case ColumnType::VString:
        return FieldKind::Texts;
    case ColumnType::VVInt:
        return FieldKind::NumberLists;
    }
    // Not reached for the listed types, which all return inside the switch.
    return FieldKind::Number;
}

bool isListType(ColumnType type) {
    return type == ColumnType::VInt || type == ColumnType::VString || type == ColumnType::VVInt;
}

std::optional<std::size_t> ConfigColumn::elementIndex(std::string_view elementName) const {
    for (std::size_t i = 0; i < elementNames.size(); ++i) {
        if (elementNames[i] == elementName) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<ColumnIndex> ConfigSchema::find(std::string_view name, std::size_t reached) const {
    // Going backwards makes the later duplicate win. With columns id, name, name, a reach of 3
    // finds name at 2 and a reach of 2 finds it at 1. The min keeps a larger reach inside the
    // columns.
    for (std::size_t i = std::min(reached, columns.size()); i-- > 0;) {
        if (columns[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

// The base class is built first, so the message is made from fileName before the member
// initializer moves it away.
ConfigLoadError::ConfigLoadError(std::string fileName, std::size_t line, const std::string& message)
    : std::runtime_error(locatedMessage(fileName, line, message)), fileName_(std::move(fileName)),
      line_(line) {}
