#pragma once

// Reading the typed rows out of a parsed table. Columns are looked up once per table; every
// value that does not fit its row type raises GameDataError naming the file, the row id and
// the column. Empty fields read as 0, "" or an empty list.

#include "common/dataLoader/ConfigTable.h"
#include "common/logic/config/GameDataError.h"
#include "common/logic/config/RowTable.h"
#include "common/logic/shapes/Shapes.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TableColumn {
    std::string_view name;
    std::optional<ColumnIndex> index; // absent when the file lacks the column
};

class TableReader {
public:
    explicit TableReader(const configTable& table);

    const std::string& fileName() const { return table_->fileName(); }
    std::size_t rowCount() const { return table_->rowsWithId().size(); }

    // A column of the given kind; a column of another kind is an error, and so is a missing
    // one when `required`.
    TableColumn column(std::string_view name, FieldKind kind, bool required = false) const;

    // Calls read(row) for every row in file order; rows need a whole-number `id`.
    template <class Read>
    void forEachRow(Read&& read) const;

    [[noreturn]] void fail(std::optional<int> rowId, std::string_view column,
                           const std::string& problem) const;

private:
    int rowId(const ConfigRow& row) const;

    const configTable* table_;
};

// One row being read.
class RowReader {
public:
    RowReader(const TableReader& table, const ConfigRow& row, int id) : table_(&table), row_(row), id_(id) {}

    int id() const { return id_; }

    std::optional<double> maybeNumber(const TableColumn& column) const;
    double number(const TableColumn& column) const { return maybeNumber(column).value_or(0); }
    int whole(const TableColumn& column) const;
    std::string text(const TableColumn& column) const;
    std::vector<double> numbers(const TableColumn& column) const;
    std::vector<int> wholes(const TableColumn& column) const;
    std::vector<std::string> texts(const TableColumn& column) const;
    std::vector<std::vector<int>> wholeLists(const TableColumn& column) const;
    // A "vector<int>" column of (loot type, id, count); an empty field gives a zero triple.
    LootTriple loot(const TableColumn& column) const;
    // A "vector<vector<int>>" column of (loot type, id, count) triples; an empty field gives
    // an empty list.
    LootList lootList(const TableColumn& column) const;
    // A bit list folded into `accumulator`: element i equal to 1 sets bit i.
    std::uint32_t foldFlags(const TableColumn& column, std::uint32_t accumulator) const;

    int wholeValue(const TableColumn& column, double value) const;
    Enum_LootType lootType(const TableColumn& column, double value) const;
    LootTriple lootTriple(const TableColumn& column, std::span<const double> entry) const;

    [[noreturn]] void fail(const TableColumn& column, const std::string& problem) const;

private:
    const TableReader* table_;
    ConfigRow row_;
    int id_;
};

template <class Read>
void TableReader::forEachRow(Read&& read) const {
    if (!table_->rowsWithoutId().empty()) {
        fail(std::nullopt, "id", "line " + std::to_string(table_->rowsWithoutId()[0].line()) + " has no id");
    }
    for (ConfigRow row : table_->rowsWithId()) {
        read(RowReader(*this, row, rowId(row)));
    }
}

// A link that must resolve: the row of `target` whose id the column holds; `problem` is the
// message when the field is empty or names no row.
template <class Row>
const Row* requireLink(const RowReader& row, const TableColumn& column, const RowTable<Row>& target,
                       const std::string& problem) {
    std::optional<double> id = row.maybeNumber(column);
    const Row* linked = id ? target.find(row.wholeValue(column, *id)) : nullptr;
    if (linked == nullptr) {
        row.fail(column, problem);
    }
    return linked;
}
