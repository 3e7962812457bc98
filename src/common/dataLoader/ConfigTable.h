#pragma once

// A configuration table as read from its text: a column schema shared by all rows, the rows
// with their fields by column index, an index from `id` to row, and the rows without `id`
// kept apart (never mixed with the numeric ids). The table owns a copy of its text and pools
// of list elements; rows and the texts and lists they give are read-only views into it,
// valid while the table lives (moving the table keeps them valid).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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
    std::optional<ColumnIndex> find(std::string_view name) const;
};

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

using NumberSpan = std::span<const double>;
using TextSpan = std::span<const std::string_view>;

// The elements of a named list, reached by element name.
template <class T>
class NamedElements {
public:
    NamedElements(const std::vector<std::string>& names, std::span<const T> values)
        : names_(&names), values_(values) {}

    // Absent when there is no such name or the list is shorter.
    const T* get(std::string_view name) const {
        for (std::size_t i = 0; i < names_->size() && i < values_.size(); ++i) {
            if ((*names_)[i] == name) {
                return &values_[i];
            }
        }
        return nullptr;
    }

private:
    const std::vector<std::string>* names_;
    std::span<const T> values_;
};

namespace configDetail {

struct Slice {
    std::uint32_t offset;
    std::uint32_t count;
};

// One field: absent, a number, a text (a slice of the table's text), or a list (a slice of
// one of the table's pools).
struct Field {
    enum class Kind : std::uint8_t { Absent, Number, Text, Numbers, Texts, NumberLists };
    union {
        double number = 0; // Kind::Number
        Slice slice;       // the other kinds
    };
    Kind kind = Kind::Absent;
};

struct Storage;

} // namespace configDetail

// The inner lists of a "vector<vector<int>>" field.
class NumberListsView {
public:
    NumberListsView(const configDetail::Storage& storage, configDetail::Slice lists)
        : storage_(&storage), lists_(lists) {}
    std::size_t size() const { return lists_.count; }
    bool empty() const { return lists_.count == 0; }
    NumberSpan operator[](std::size_t i) const;

private:
    const configDetail::Storage* storage_;
    configDetail::Slice lists_;
};

// One data row. Typed reads give absent when the row lacks the field or the column holds
// another kind; an absent number is not 0.
class ConfigRow {
public:
    ConfigRow(const configDetail::Storage& storage, std::size_t index) : storage_(&storage), index_(index) {}

    const ConfigSchema& schema() const;
    // The 1-based line of the text the row was read from.
    std::size_t line() const;
    // Fields read from the line; a short line lacks the trailing columns.
    std::size_t fieldCount() const;
    bool has(ColumnIndex column) const { return field(column).kind != configDetail::Field::Kind::Absent; }
    // What the field holds, absent when the row lacks it.
    std::optional<FieldKind> kind(ColumnIndex column) const;

    std::optional<double> number(ColumnIndex column) const;
    std::optional<std::string_view> text(ColumnIndex column) const;
    std::optional<NumberSpan> numbers(ColumnIndex column) const;
    std::optional<TextSpan> texts(ColumnIndex column) const;
    std::optional<NumberListsView> numberLists(ColumnIndex column) const;
    // A list column read through its element names (absent without names); for a
    // "vector<vector<int>>" column, each inner list is read through them.
    std::optional<NamedElements<double>> namedNumbers(ColumnIndex column) const;
    std::optional<NamedElements<std::string_view>> namedTexts(ColumnIndex column) const;
    std::optional<NamedElements<double>> namedNumbers(ColumnIndex column, std::size_t innerList) const;

private:
    const configDetail::Field& field(ColumnIndex column) const;

    const configDetail::Storage* storage_;
    std::size_t index_;
};

class configTable {
public:
    class RowRange; // rows in file order

    // An empty table over its text (which must not change size or place: the rows' texts
    // are views into it).
    configTable(std::string fileName, ConfigSchema schema, std::vector<char> text);
    configTable(configTable&&) noexcept;
    configTable& operator=(configTable&&) noexcept;
    ~configTable();

    const std::string& fileName() const;
    const ConfigSchema& schema() const;
    // Data rows read, with and without `id`.
    std::size_t size() const;

    std::optional<ConfigRow> find(double id) const;
    std::optional<ConfigRow> find(std::string_view id) const;
    RowRange rowsWithId() const;
    RowRange rowsWithoutId() const;

    std::optional<ColumnIndex> column(std::string_view name) const { return schema().find(name); }
    // The column a converter needs: raises ConfigLoadError naming the file and the column
    // when it is missing or holds another kind.
    ColumnIndex requireColumn(std::string_view name, FieldKind kind) const;

    // Building, used by the loader: room for the expected rows, then each row's fields in
    // column order (a view into the table's text, read by the column's reader), then the
    // row's end, which files it under its id (ConfigLoadError on an id seen before).
    void reserve(std::size_t rows);
    void addField(std::string_view text);
    std::size_t fieldsInRow() const;
    void endRow(std::size_t line);

private:
    std::unique_ptr<configDetail::Storage> storage_;
};

class configTable::RowRange {
public:
    class iterator {
    public:
        using value_type = ConfigRow;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        iterator(const configDetail::Storage* storage, const std::uint32_t* at)
            : storage_(storage), at_(at) {}
        ConfigRow operator*() const { return ConfigRow(*storage_, *at_); }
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
        const configDetail::Storage* storage_ = nullptr;
        const std::uint32_t* at_ = nullptr;
    };

    RowRange(const configDetail::Storage& storage, std::span<const std::uint32_t> rows)
        : storage_(&storage), rows_(rows) {}
    iterator begin() const { return {storage_, rows_.data()}; }
    iterator end() const { return {storage_, rows_.data() + rows_.size()}; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    ConfigRow operator[](std::size_t i) const { return ConfigRow(*storage_, rows_[i]); }

private:
    const configDetail::Storage* storage_;
    std::span<const std::uint32_t> rows_;
};
