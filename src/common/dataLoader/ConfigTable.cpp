#include "common/dataLoader/ConfigTable.h"

#include "common/dataLoader/FieldScanning.h"
#include "common/dataLoader/NumberIdIndex.h"

#include <charconv>
#include <limits>
#include <unordered_map>

namespace configDetail {

struct RowRecord {
    std::uint32_t firstField;
    std::uint32_t fieldCount;
    std::uint32_t line;
};

struct Storage {
    std::string fileName;
    ConfigSchema schema;
    std::optional<ColumnIndex> idColumn;
    std::vector<char> text;
    std::vector<Field> fields;
    std::vector<double> numbers;
    std::vector<std::string_view> texts;
    std::vector<Slice> lists; // inner lists of "vector<vector<int>>" fields, slices of `numbers`
    std::vector<RowRecord> rows;
    std::vector<std::uint32_t> withId;
    std::vector<std::uint32_t> withoutId;
    NumberIdIndex numberIds;
    std::unordered_map<std::string_view, std::uint32_t> textIds;
    std::size_t rowStart = 0; // first field of the row being built
};

} // namespace configDetail

using configDetail::Field;
using configDetail::Slice;
using configDetail::Storage;

namespace {

const Field kAbsent{};
constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();

std::string_view textOf(const Storage& s, const Field& f) {
    return std::string_view(s.text.data() + f.slice.offset, f.slice.count);
}

// An id for a message: 7, or "key" for a text id.
std::string describeId(const Storage& s, const Field& id) {
    if (id.kind == Field::Kind::Number) {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, id.number);
        return std::string(buffer, result.ptr);
    }
    std::string quoted = "\"";
    quoted.append(textOf(s, id)).append("\"");
    return quoted;
}

// "file:line: message", or "file: message" when no line is meant.
std::string locatedMessage(const std::string& fileName, std::size_t line, const std::string& message) {
    std::string out = fileName;
    if (line != 0) {
        out.append(":").append(std::to_string(line));
    }
    out.append(": ").append(message);
    return out;
}

Slice sliceFrom(std::size_t begin, std::size_t end) {
    return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin)};
}

} // namespace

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

std::optional<ColumnIndex> ConfigSchema::find(std::string_view name) const {
    for (std::size_t i = columns.size(); i-- > 0;) {
        if (columns[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

ConfigLoadError::ConfigLoadError(std::string fileName, std::size_t line, const std::string& message)
    : std::runtime_error(locatedMessage(fileName, line, message)), fileName_(std::move(fileName)),
      line_(line) {}

NumberSpan NumberListsView::operator[](std::size_t i) const {
    Slice inner = storage_->lists[lists_.offset + i];
    return NumberSpan(storage_->numbers).subspan(inner.offset, inner.count);
}

const ConfigSchema& ConfigRow::schema() const {
    return storage_->schema;
}

std::size_t ConfigRow::line() const {
    return storage_->rows[index_].line;
}

std::size_t ConfigRow::fieldCount() const {
    return storage_->rows[index_].fieldCount;
}

const Field& ConfigRow::field(ColumnIndex column) const {
    const configDetail::RowRecord& row = storage_->rows[index_];
    return column < row.fieldCount ? storage_->fields[row.firstField + column] : kAbsent;
}

std::optional<FieldKind> ConfigRow::kind(ColumnIndex column) const {
    switch (field(column).kind) {
    case Field::Kind::Absent:
        return std::nullopt;
    case Field::Kind::Number:
        return FieldKind::Number;
    case Field::Kind::Text:
        return FieldKind::Text;
    case Field::Kind::Numbers:
        return FieldKind::Numbers;
    case Field::Kind::Texts:
        return FieldKind::Texts;
    case Field::Kind::NumberLists:
        return FieldKind::NumberLists;
    }
    return std::nullopt;
}

std::optional<double> ConfigRow::number(ColumnIndex column) const {
    const Field& f = field(column);
    return f.kind == Field::Kind::Number ? std::optional<double>(f.number) : std::nullopt;
}

std::optional<std::string_view> ConfigRow::text(ColumnIndex column) const {
    const Field& f = field(column);
    if (f.kind != Field::Kind::Text) {
        return std::nullopt;
    }
    return textOf(*storage_, f);
}

std::optional<NumberSpan> ConfigRow::numbers(ColumnIndex column) const {
    const Field& f = field(column);
    if (f.kind != Field::Kind::Numbers) {
        return std::nullopt;
    }
    return NumberSpan(storage_->numbers).subspan(f.slice.offset, f.slice.count);
}

std::optional<TextSpan> ConfigRow::texts(ColumnIndex column) const {
    const Field& f = field(column);
    if (f.kind != Field::Kind::Texts) {
        return std::nullopt;
    }
    return TextSpan(storage_->texts).subspan(f.slice.offset, f.slice.count);
}

std::optional<NumberListsView> ConfigRow::numberLists(ColumnIndex column) const {
    const Field& f = field(column);
    if (f.kind != Field::Kind::NumberLists) {
        return std::nullopt;
    }
    return NumberListsView(*storage_, f.slice);
}

std::optional<NamedElements<double>> ConfigRow::namedNumbers(ColumnIndex column) const {
    std::optional<NumberSpan> list = numbers(column);
    if (!list || storage_->schema.columns[column].elementNames.empty()) {
        return std::nullopt;
    }
    return NamedElements<double>(storage_->schema.columns[column].elementNames, *list);
}

std::optional<NamedElements<std::string_view>> ConfigRow::namedTexts(ColumnIndex column) const {
    std::optional<TextSpan> list = texts(column);
    if (!list || storage_->schema.columns[column].elementNames.empty()) {
        return std::nullopt;
    }
    return NamedElements<std::string_view>(storage_->schema.columns[column].elementNames, *list);
}

std::optional<NamedElements<double>> ConfigRow::namedNumbers(ColumnIndex column,
                                                             std::size_t innerList) const {
    std::optional<NumberListsView> lists = numberLists(column);
    if (!lists || innerList >= lists->size() || storage_->schema.columns[column].elementNames.empty()) {
        return std::nullopt;
    }
    return NamedElements<double>(storage_->schema.columns[column].elementNames, (*lists)[innerList]);
}

configTable::configTable(std::string fileName, ConfigSchema schema, std::vector<char> text)
    : storage_(std::make_unique<Storage>()) {
    Storage& s = *storage_;
    s.fileName = std::move(fileName);
    s.schema = std::move(schema);
    s.text = std::move(text);
    s.idColumn = s.schema.find("id");
    if (s.text.size() > kLimit) {
        throw ConfigLoadError(s.fileName, 0, "the table is too large");
    }
    if (s.idColumn && isListType(s.schema.columns[*s.idColumn].type)) {
        throw ConfigLoadError(s.fileName, 0, "the id column is a list column; ids must be numbers or texts");
    }
}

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
    if (fieldKindOf(schema().columns[*index].type) != kind) {
        throw ConfigLoadError(fileName(), 0, "column \"" + std::string(name) + "\" has an unexpected type");
    }
    return *index;
}

void configTable::reserve(std::size_t rows) {
    Storage& s = *storage_;
    s.fields.reserve(rows * s.schema.columns.size());
    s.rows.reserve(rows);
    if (s.idColumn) {
        s.withId.reserve(rows);
        s.numberIds.reserve(rows);
    }
}

void configTable::addField(std::string_view text) {
    Storage& s = *storage_;
    const ConfigColumn& column = s.schema.columns[fieldsInRow()];
    Field f;
    switch (column.type) {
    case ColumnType::Int:
    case ColumnType::Bool:
        if (std::optional<double> n = readInt(text)) {
            f.kind = Field::Kind::Number;
            f.number = *n;
        }
        break;
    case ColumnType::String:
        f.kind = Field::Kind::Text;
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
            std::size_t first = s.numbers.size();
            fieldScan::numbers(group, [&s](double n) { s.numbers.push_back(n); });
            s.lists.push_back(sliceFrom(first, s.numbers.size()));
        });
        f.kind = Field::Kind::NumberLists;
        f.slice = sliceFrom(begin, s.lists.size());
        break;
    }
    }
    s.fields.push_back(f);
}

std::size_t configTable::fieldsInRow() const {
    return storage_->fields.size() - storage_->rowStart;
}

void configTable::endRow(std::size_t line) {
    Storage& s = *storage_;
    if (s.fields.size() > kLimit || s.numbers.size() > kLimit || s.texts.size() > kLimit ||
        s.lists.size() > kLimit || s.rows.size() >= kLimit || line > kLimit) {
        throw ConfigLoadError(s.fileName, line, "the table is too large");
    }
    auto rowIndex = static_cast<std::uint32_t>(s.rows.size());
    std::size_t fieldCount = fieldsInRow();
    const Field& idField =
        s.idColumn && *s.idColumn < fieldCount ? s.fields[s.rowStart + *s.idColumn] : kAbsent;
    std::optional<std::uint32_t> earlier;
    if (idField.kind == Field::Kind::Number) {
        earlier = s.numberIds.insert(idField.number, rowIndex);
    } else if (idField.kind == Field::Kind::Text) {
        auto [it, fresh] = s.textIds.emplace(textOf(s, idField), rowIndex);
        if (!fresh) {
            earlier = it->second;
        }
    }
    if (earlier) {
        throw ConfigLoadError(s.fileName, line,
                              "duplicate id " + describeId(s, idField) + " (first on line " +
                                  std::to_string(s.rows[*earlier].line) + ")");
    }
    (idField.kind == Field::Kind::Absent ? s.withoutId : s.withId).push_back(rowIndex);
    s.rows.push_back({static_cast<std::uint32_t>(s.rowStart), static_cast<std::uint32_t>(fieldCount),
                      static_cast<std::uint32_t>(line)});
    s.rowStart = s.fields.size();
}
