/*
 * Fills a table's Storage row by row and finds rows by number or text id. The text is stored at
 * construction, and text fields and text ids refer to it by offset or view, so it must not change
 * afterwards. Loading then calls addField for the fields of a line in column order and endRow to
 * close the line; until endRow runs, the new fields belong to no row. endRow also checks sizes and
 * ids, and throws ConfigLoadError on the first problem.
 */
#include "common/dataLoader/ConfigTable.h"

#include "common/dataLoader/ConfigStorage.h"
#include "common/dataLoader/FieldScanning.h"

#include <charconv>

using configDetail::absentField;
using configDetail::Field;
using configDetail::kStorageLimit;
using configDetail::Slice;
using configDetail::Storage;
using configDetail::textOf;

namespace {

// An id for a message: 7, or "key" for a text id.
std::string describeId(const Storage& s, const Field& id) {
    if (id.kind == Field::Kind::Number) {
        char buffer[32];
        // to_chars gives the shortest form that reads back as the same number, so 7 prints as "7";
        // 32 characters hold any double in that form.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, id.number);
        return std::string(buffer, result.ptr);
    }
    std::string quoted = "\"";
    quoted.append(textOf(s, id)).append("\"");
    return quoted;
}

// The casts may cut off large values. endRow compares the pool sizes with kStorageLimit before the
// row is recorded, so a cut slice is never reachable through a row.
Slice sliceFrom(std::size_t begin, std::size_t end) {
    return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin)};
}

} // namespace

configTable::configTable(std::string fileName, ConfigSchema schema, std::vector<char> text)
    : storage_(std::make_unique<Storage>()) {
    Storage& s = *storage_;
    s.fileName = std::move(fileName);
    s.schema = std::move(schema);
    s.text = std::move(text);
    if (s.text.size() > kStorageLimit) {
        throw ConfigLoadError(s.fileName, 0, "the table is too large");
    }
}

// Defaulted here, where Storage is a complete type. A move hands over the same heap Storage, so
// rows taken earlier still point to it.
configTable::configTable(configTable&&) noexcept = default;
configTable& configTable::operator=(configTable&&) noexcept = default;
configTable::~configTable() = default;

const std::string& configTable::fileName() const {
    return storage_->fileName;
}

const ConfigSchema& configTable::schema() const {
    return storage_->schema;
}

std::size_t configTable::size() const {
    return storage_->rows.size();
}

// Number ids and text ids have separate indexes: the number 7 and the text "7" are different ids
// and can both exist.
std::optional<ConfigRow> configTable::find(double id) const {
    std::optional<std::uint32_t> row = storage_->numberIds.find(id);
    return row ? std::optional<ConfigRow>(ConfigRow(*storage_, *row)) : std::nullopt;
}

std::optional<ConfigRow> configTable::find(std::string_view id) const {
    auto it = storage_->textIds.find(id);
    return it == storage_->textIds.end() ? std::nullopt
                                         : std::optional<ConfigRow>(ConfigRow(*storage_, it->second));
}

configTable::RowRange configTable::rowsWithId() const {
    return RowRange(*storage_, storage_->withId);
}

configTable::RowRange configTable::rowsWithoutId() const {
    return RowRange(*storage_, storage_->withoutId);
}

ColumnIndex configTable::requireColumn(std::string_view name, FieldKind kind) const {
    std::optional<ColumnIndex> index = column(name);
    if (!index) {
        throw ConfigLoadError(fileName(), 0, "no column \"" + std::string(name) + "\"");
    }
    // Kinds are compared, not column types, so an int and a bool column both satisfy
    // FieldKind::Number.
    if (fieldKindOf(schema().columns[*index].type) != kind) {
        throw ConfigLoadError(fileName(), 0, "column \"" + std::string(name) + "\" has an unexpected type");
    }
    return *index;
}

void configTable::reserve(std::size_t rows) {
    Storage& s = *storage_;
    // Enough for rows that fill every column; short rows leave some of it unused.
    s.fields.reserve(rows * s.schema.columns.size());
    s.rows.reserve(rows);
    if (s.schema.find("id")) {
        s.withId.reserve(rows);
        s.numberIds.reserve(rows);
    }
}

void configTable::addField(std::string_view text) {
    Storage& s = *storage_;
    // The number of fields added so far picks the column, so the row must still have fewer fields
    // than the schema has columns; this is not checked.
    const ConfigColumn& column = s.schema.columns[fieldsInRow()];
    Field f;
    switch (column.type) {
    case ColumnType::Int:
    case ColumnType::Bool:
        // When no number can be read the field stays Absent, which readers can tell from 0.
        if (std::optional<double> n = readInt(text)) {
            f.kind = Field::Kind::Number;
            f.number = *n;
        }
        break;
    case ColumnType::String:
        f.kind = Field::Kind::Text;
        // The offset is a pointer difference, so text must be a view into s.text and not a copy. A
        // view of 5 characters starting at byte 120 gives the slice {120, 5}.
        f.slice = sliceFrom(static_cast<std::size_t>(text.data() - s.text.data()),
                            static_cast<std::size_t>(text.data() - s.text.data()) + text.size());
        break;
    case ColumnType::VInt: {
        std::size_t begin = s.numbers.size();
        fieldScan::numbers(text, [&s](double n) { s.numbers.push_back(n); });
        f.kind = Field::Kind::Numbers;
        f.slice = sliceFrom(begin, s.numbers.size());
        break;
    }
    case ColumnType::VString: {
        std::size_t begin = s.texts.size();
        fieldScan::texts(text, [&s](std::string_view t) { s.texts.push_back(t); });
        f.kind = Field::Kind::Texts;
        f.slice = sliceFrom(begin, s.texts.size());
        break;
    }
    case ColumnType::VVInt: {
        // The inner lists of one field are consecutive in `lists`: read them all first.
        std::size_t begin = s.lists.size();
        fieldScan::groups(text, [&s](std::string_view group) {
            // With 10 numbers in the pool, groups of 2 and 3 numbers add the slices {10, 2} and
            // {12, 3}; the field itself then covers those two entries of lists.
            std::size_t first = s.numbers.size();
            fieldScan::numbers(group, [&s](double n) { s.numbers.push_back(n); });
            s.lists.push_back(sliceFrom(first, s.numbers.size()));
        });
        f.kind = Field::Kind::NumberLists;
        f.slice = sliceFrom(begin, s.lists.size());
        break;
    }
    }
    // An absent field is stored too, as it holds the column's place and keeps later fields at
    // their own index.
    s.fields.push_back(f);
}

std::size_t configTable::fieldsInRow() const {
    return storage_->fields.size() - storage_->rowStart;
}

void configTable::endRow(std::size_t line) {
    Storage& s = *storage_;
    // This must precede the casts below. Rows use >= because one more is about to be added.
    if (s.fields.size() > kStorageLimit || s.numbers.size() > kStorageLimit ||
        s.texts.size() > kStorageLimit || s.lists.size() > kStorageLimit || s.rows.size() >= kStorageLimit ||
        line > kStorageLimit) {
        throw ConfigLoadError(s.fileName, line, "the table is too large");
    }
    auto rowIndex = static_cast<std::uint32_t>(s.rows.size());
    std::size_t fieldCount = fieldsInRow();
    // If several columns are called id, the last one this line reaches gives the id. A line too
    // short to reach one has no id.
    std::optional<ColumnIndex> idColumn = s.schema.find("id", fieldCount);
    const Field& idField = idColumn ? s.fields[s.rowStart + *idColumn] : absentField();
    std::optional<std::uint32_t> earlier;
    if (idField.kind == Field::Kind::Number) {
        earlier = s.numberIds.insert(idField.number, rowIndex);
    } else if (idField.kind == Field::Kind::Text) {
        if (std::string_view id = textOf(s, idField); id == kNoIdRowsKey || id == kSizeKey) {
            throw ConfigLoadError(s.fileName, line,
                                  "the id " + describeId(s, idField) + " is the key of the " +
                                      (id == kSizeKey ? "row count" : "rows without id"));
        }
        // emplace leaves an existing entry alone, so on a duplicate it->second is still the
        // earlier row. The key is a view into s.text and owns nothing.
        auto [it, fresh] = s.textIds.emplace(textOf(s, idField), rowIndex);
        if (!fresh) {
            earlier = it->second;
        }
    } else if (idField.kind != Field::Kind::Absent) {
        throw ConfigLoadError(s.fileName, line, "the id is a list; an id is a number or a text");
    }
    if (earlier) {
        // The earlier row is already in s.rows, so its line can be named; the current one is
        // pushed only after this check.
        throw ConfigLoadError(s.fileName, line,
                              "duplicate id " + describeId(s, idField) + " (first on line " +
                                  std::to_string(s.rows[*earlier].line) + ")");
    }
    (idField.kind == Field::Kind::Absent ? s.withoutId : s.withId).push_back(rowIndex);
    s.rows.push_back({static_cast<std::uint32_t>(s.rowStart), static_cast<std::uint32_t>(fieldCount),
                      static_cast<std::uint32_t>(line)});
    // Starts the next row: fieldsInRow() is 0 again and the next addField begins at the first
    // column.
    s.rowStart = s.fields.size();
}
