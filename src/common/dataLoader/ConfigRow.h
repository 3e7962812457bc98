#pragma once

// One data row of a configuration table: typed reads of its fields by column index. Rows,
// and the texts and lists they give, are views into their table, valid while it lives.

#include "common/dataLoader/ConfigSchema.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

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
    // The column whose field the row holds under `name`: of the columns so named, the last
    // one the row reaches.
    std::optional<ColumnIndex> column(std::string_view name) const;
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
