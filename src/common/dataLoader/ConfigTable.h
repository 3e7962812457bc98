#pragma once

// A configuration table as read from its text: a column schema shared by all rows, the rows
// with their fields by column index, an index from `id` to row, and the rows without `id`
// kept apart (never mixed with the numeric ids). The table owns a copy of its text and pools
// of list elements; its rows are views into them (moving the table keeps them valid).

#include "common/dataLoader/ConfigRow.h"
#include "common/dataLoader/ConfigSchema.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Key of the list of rows without `id` in a table record (ConfigValue.h). The rows without id
// are kept apart from the id keys, so a row without id never takes the place of the row with
// id 1; a row whose text id is this key is refused.
inline constexpr std::string_view kNoIdRowsKey = "___noid";
// Key of the row count in a table record; a row whose text id is this key is refused too.
inline constexpr std::string_view kSizeKey = "size";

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
    // row's end, which files it under its id: the field of the last `id` column the row
    // reaches. ConfigLoadError on an id seen before, a list id or the id kNoIdRowsKey or kSizeKey.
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
