/*
 * Turns the cells of a parsed table into checked C++ values. A TableReader first resolves column
 * names to TableColumn handles, then wraps each row in a RowReader, whose getters take those
 * handles and treat an absent column like an empty field. Whole numbers in row fields pass through
 * wholeValue and loot entries through lootTriple, so the range and shape rules sit in one place.
 * Both fail methods end in the same throw, so reading stops at the first bad value.
 */
#include "common/logic/config/TableReader.h"

#include <charconv>
#include <cmath>

namespace {

const char* kindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Number:
        return "a number";
    case FieldKind::Text:
        return "a text";
    case FieldKind::Numbers:
        return "a number list";
    case FieldKind::Texts:
        return "a text list";
    case FieldKind::NumberLists:
        return "a list of number lists";
    }
    return "a value";
}

// Shortest text that reads back as the same double, so 2.5 appears in a message as "2.5" and not
// with padded decimals. The text has no terminating zero, hence the explicit end pointer.
std::string numberText(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Status words hold bits 1 to 31.
constexpr std::size_t kHighestFlagBit = 31;

} // namespace

TableReader::TableReader(const configTable& table) : table_(&table) {
    // Checked up front because rowId dereferences the id column without testing it.
    if (!table.column("id")) {
        fail(std::nullopt, "id", "the table has no id column");
    }
}

TableColumn TableReader::column(std::string_view name, FieldKind kind, bool required) const {
    std::optional<ColumnIndex> index = table_->column(name);
    if (!index) {
        if (required) {
            fail(std::nullopt, name, "the column is missing");
        }
        // A handle without an index is how an optional column stays usable: the getters see no
        // index and return their empty value. The handle keeps only a view of the name, so the
        // characters behind it must outlive the handle.
        return {name, std::nullopt};
    }
    // The kind is checked for optional columns too, once here, so the getters can read by index
    // without testing the type on each row.
    if (fieldKindOf(table_->schema().columns[*index].type) != kind) {
        fail(std::nullopt, name, std::string("the column must hold ") + kindName(kind));
    }
    return {name, index};
}

void TableReader::fail(std::optional<int> rowId, std::string_view column, const std::string& problem) const {
    throw GameDataError(fileName(), rowId, std::string(column), problem);
}

int TableReader::rowId(const ConfigRow& row) const {
    std::optional<double> id = row.number(*row.column("id"));
    // Written as a negated equality so that NaN, which equals nothing, is rejected too; infinity
    // falls to the range test. The message gives the line because there is no valid row id to name
    // yet.
    if (!id || !(std::floor(*id) == *id) || std::fabs(*id) > 2147483647.0) {
        fail(std::nullopt, "id", "line " + std::to_string(row.line()) + ": the id must be a whole number");
    }
    return static_cast<int>(*id);
}

std::optional<double> RowReader::maybeNumber(const TableColumn& column) const {
    return column.index ? row_.number(*column.index) : std::nullopt;
}

int RowReader::wholeValue(const TableColumn& column, double value) const {
    if (!(std::floor(value) == value) || std::fabs(value) > 2147483647.0) {
        fail(column, numberText(value) + " is not a whole number");
    }
    // The cast is defined only because the test above has limited the value to whole numbers
    // within plus or minus 2147483647; 3.0 gives 3, while 3.5 and 3000000000 raise an error.
    return static_cast<int>(value);
}

int RowReader::whole(const TableColumn& column) const {
    std::optional<double> value = maybeNumber(column);
    return value ? wholeValue(column, *value) : 0;
}

std::string RowReader::text(const TableColumn& column) const {
    if (!column.index) {
        return {};
    }
    return std::string(row_.text(*column.index).value_or(std::string_view()));
}

std::vector<double> RowReader::numbers(const TableColumn& column) const {
    std::optional<NumberSpan> list = column.index ? row_.numbers(*column.index) : std::nullopt;
    return list ? std::vector<double>(list->begin(), list->end()) : std::vector<double>();
}

std::vector<int> RowReader::wholes(const TableColumn& column) const {
    std::vector<int> result;
    std::optional<NumberSpan> list = column.index ? row_.numbers(*column.index) : std::nullopt;
    if (list) {
        result.reserve(list->size());
        for (double value : *list) {
            result.push_back(wholeValue(column, value));
        }
    }
    return result;
}

std::vector<std::string> RowReader::texts(const TableColumn& column) const {
    std::vector<std::string> result;
    std::optional<TextSpan> list = column.index ? row_.texts(*column.index) : std::nullopt;
    if (list) {
        result.assign(list->begin(), list->end());
    }
    return result;
}

std::vector<std::vector<int>> RowReader::wholeLists(const TableColumn& column) const {
    std::vector<std::vector<int>> result;
    std::optional<NumberListsView> lists = column.index ? row_.numberLists(*column.index) : std::nullopt;
    if (lists) {
        result.reserve(lists->size());
        for (std::size_t i = 0; i < lists->size(); ++i) {
            std::vector<int>& inner = result.emplace_back();
            inner.reserve((*lists)[i].size());
            for (double value : (*lists)[i]) {
                inner.push_back(wholeValue(column, value));
            }
        }
    }
    return result;
}

Enum_LootType RowReader::lootType(const TableColumn& column, double value) const {
    int type = wholeValue(column, value);
    // The range test must come before the cast back to the enum, and it relies on Soul and
    // Contribution being the lowest and highest accepted types.
    if (type < static_cast<int>(Enum_LootType::Soul) ||
        type > static_cast<int>(Enum_LootType::Contribution)) {
        fail(column, "loot type " + std::to_string(type) + " is unknown");
    }
    return static_cast<Enum_LootType>(type);
}

LootTriple RowReader::lootTriple(const TableColumn& column, std::span<const double> entry) const {
    if (entry.size() != 3) {
        fail(column, "a loot entry holds a loot type, an id and a count");
    }
    return {lootType(column, entry[0]), wholeValue(column, entry[1]), wholeValue(column, entry[2])};
}

LootTriple RowReader::loot(const TableColumn& column) const {
    std::optional<NumberSpan> entry = column.index ? row_.numbers(*column.index) : std::nullopt;
    if (!entry || entry->empty()) {
        return {};
    }
    return lootTriple(column, *entry);
}

LootList RowReader::lootList(const TableColumn& column) const {
    LootList result;
    std::optional<NumberListsView> lists = column.index ? row_.numberLists(*column.index) : std::nullopt;
    if (lists) {
        for (std::size_t i = 0; i < lists->size(); ++i) {
            // Empty inner lists are dropped, so the result can be shorter than the field: three
            // inner lists with one empty give two triples. A non-empty list of any length but 3 is
            // an error.
            if (!(*lists)[i].empty()) {
                result.push_back(lootTriple(column, (*lists)[i]));
            }
        }
    }
    return result;
}

std::uint32_t RowReader::foldFlags(const TableColumn& column, std::uint32_t accumulator) const {
    std::optional<NumberSpan> list = column.index ? row_.numbers(*column.index) : std::nullopt;
    if (!list) {
        return accumulator;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Positions count from 1, so bit 0 is never set here: the list 1, 0, 1 adds bits 1 and 3,
        // which is 2 + 8 = 10. Elements past 31 are accepted as long as they are not 1.
        std::size_t bit = i + 1;
        if ((*list)[i] != 1) {
            continue;
        }
        if (bit > kHighestFlagBit) {
            fail(column, "element " + std::to_string(bit) + " sets a bit beyond 31");
        }
        accumulator |= std::uint32_t{1} << bit;
    }
    return accumulator;
}

void RowReader::fail(const TableColumn& column, const std::string& problem) const {
    table_->fail(id_, column.name, problem);
}
