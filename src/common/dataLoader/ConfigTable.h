#pragma once

// A configuration table as read from its text: a column schema shared by all rows, the rows
// with their fields by column index, an index from `id` to row, and the rows without `id`
// kept apart (never mixed with the numeric ids). Rows are read-only views into the table.

#include "common/dataLoader/FieldReaders.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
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
    std::optional<ColumnIndex> find(std::string_view name) const;
};

// Absent (monostate), number, text, or one of the three lists.
using ConfigField = std::variant<std::monostate, double, std::string, NumberList, TextList, NumberListList>;

// Raised when a table cannot be used: a broken row (first column without a name, a repeated
// id), or a column that the caller requires and the file lacks. The load stops there.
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

// The elements of a named list column, reached by element name.
template <class T>
class NamedElements {
public:
    NamedElements(const std::vector<std::string>& names, const std::vector<T>& values)
        : names_(&names), values_(&values) {}

    // Absent when there is no such name or the list is shorter.
    const T* get(std::string_view name) const {
        for (std::size_t i = 0; i < names_->size() && i < values_->size(); ++i) {
            if ((*names_)[i] == name) {
                return &(*values_)[i];
            }
        }
        return nullptr;
    }

private:
    const std::vector<std::string>* names_;
    const std::vector<T>* values_;
};

// One data row. Typed reads give absent (nullopt or nullptr) when the row lacks the field
// or the column holds another kind.
class ConfigRow {
public:
    ConfigRow(const ConfigSchema& schema, const ConfigField* fields, std::size_t fieldCount, std::size_t line)
        : schema_(&schema), fields_(fields), fieldCount_(fieldCount), line_(line) {}

    const ConfigSchema& schema() const { return *schema_; }
    // The 1-based line of the text the row was read from.
    std::size_t line() const { return line_; }
    // Fields read from the line; a short line lacks the trailing columns.
    std::size_t fieldCount() const { return fieldCount_; }
    const ConfigField& field(ColumnIndex column) const;
    bool has(ColumnIndex column) const { return !std::holds_alternative<std::monostate>(field(column)); }

    std::optional<double> number(ColumnIndex column) const;
    const std::string* text(ColumnIndex column) const;
    const NumberList* numbers(ColumnIndex column) const;
    const TextList* texts(ColumnIndex column) const;
    const NumberListList* numberLists(ColumnIndex column) const;
    // A list column read through its element names (absent without names).
    std::optional<NamedElements<double>> namedNumbers(ColumnIndex column) const;
    std::optional<NamedElements<std::string>> namedTexts(ColumnIndex column) const;
    // Each inner list of a "vector<vector<int>>" column read through the element names.
    std::vector<NamedElements<double>> namedNumberLists(ColumnIndex column) const;

private:
    const ConfigSchema* schema_;
    const ConfigField* fields_;
    std::size_t fieldCount_;
    std::size_t line_;
};

class configTable {
public:
    using RowId = std::variant<double, std::string>;

    class RowRange; // rows in file order

    configTable(std::string fileName, ConfigSchema schema);
    configTable(configTable&&) noexcept = default;
    configTable& operator=(configTable&&) noexcept = default;
    configTable(const configTable&) = delete;
    configTable& operator=(const configTable&) = delete;

    const std::string& fileName() const { return fileName_; }
    const ConfigSchema& schema() const { return *schema_; }
    // Data rows read, with and without `id`.
    std::size_t size() const { return rows_.size(); }

    std::optional<ConfigRow> find(double id) const;
    std::optional<ConfigRow> find(std::string_view id) const;
    RowRange rowsWithId() const;
    RowRange rowsWithoutId() const;

    std::optional<ColumnIndex> column(std::string_view name) const { return schema_->find(name); }
    // The column a converter needs: raises ConfigLoadError naming the file and the column
    // when it is missing or holds another kind.
    ColumnIndex requireColumn(std::string_view name, FieldKind kind) const;

    // Building, used by the loader: appends a row of fields and files it under its id.
    // Raises ConfigLoadError on an id seen before.
    void addRow(std::vector<ConfigField>& fields, std::size_t line);

private:
    struct RowRecord {
        std::uint32_t firstField;
        std::uint32_t fieldCount;
        std::uint32_t line;
    };

    ConfigRow rowAt(std::size_t index) const;

    std::string fileName_;
    std::shared_ptr<const ConfigSchema> schema_;
    std::optional<ColumnIndex> idColumn_;
    std::vector<ConfigField> fields_;
    std::vector<RowRecord> rows_;
    std::vector<std::uint32_t> withId_;
    std::vector<std::uint32_t> withoutId_;
    std::unordered_map<double, std::uint32_t> numberIds_;
    std::unordered_map<std::string, std::uint32_t> textIds_;
};

class configTable::RowRange {
public:
    class iterator {
    public:
        using value_type = ConfigRow;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        iterator(const configTable* table, const std::uint32_t* at) : table_(table), at_(at) {}
        ConfigRow operator*() const { return table_->rowAt(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

    private:
        const configTable* table_ = nullptr;
        const std::uint32_t* at_ = nullptr;
    };

    RowRange(const configTable& table, const std::vector<std::uint32_t>& indexes)
        : table_(&table), indexes_(&indexes) {}
    iterator begin() const { return {table_, indexes_->data()}; }
    iterator end() const { return {table_, indexes_->data() + indexes_->size()}; }
    std::size_t size() const { return indexes_->size(); }
    bool empty() const { return indexes_->empty(); }
    ConfigRow operator[](std::size_t i) const { return table_->rowAt((*indexes_)[i]); }

private:
    const configTable* table_;
    const std::vector<std::uint32_t>* indexes_;
};
