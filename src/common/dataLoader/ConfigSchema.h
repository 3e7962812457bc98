#pragma once

// The columns of a configuration table: name, type and element names, shared by its rows.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class ColumnType { Int, Bool, String, VInt, VString, VVInt };

// What a field holds once read: "int" and "bool" columns both hold numbers.
enum class FieldKind { Number, Text, Numbers, Texts, NumberLists };

// The column type named by a type-line entry ("int", "vector<int>", ...), or absent.
std::optional<ColumnType> columnTypeNamed(std::string_view name);
FieldKind fieldKindOf(ColumnType type);
bool isListType(ColumnType type);

using ColumnIndex = std::size_t;

struct ConfigColumn {
    std::string name;
    ColumnType type = ColumnType::Int;
    // base$a|b|c on a list column: the list reads as a record of a, b, c.
    std::vector<std::string> elementNames;

    // Position of an element name in a row's list, or absent.
    std::optional<std::size_t> elementIndex(std::string_view elementName) const;
};

struct ConfigSchema {
    std::vector<ConfigColumn> columns;

    // The column of that name; when two columns share a name the later one wins, as it
    // overwrites the earlier in the row.
    std::optional<ColumnIndex> find(std::string_view name) const { return find(name, columns.size()); }
    // The same among the first `reached` columns: a row with that many fields holds the
    // field of this column under the name (a short row never reaches the later one).
    std::optional<ColumnIndex> find(std::string_view name, std::size_t reached) const;
};

// Raised when a table cannot be used: a broken row (first column without a name, a repeated,
// list or reserved id), or a column that the caller requires and the file lacks. The load
// stops there.
class ConfigLoadError : public std::runtime_error {
public:
    ConfigLoadError(std::string fileName, std::size_t line, const std::string& message);

    const std::string& fileName() const { return fileName_; }
    // The 1-based line of the text, 0 when the error is not about one line.
    std::size_t line() const { return line_; }

private:
    std::string fileName_;
    std::size_t line_;
};
