#include "common/dataLoader/ConfigTable.h"

#include <charconv>
#include <limits>

namespace {

const ConfigField kAbsent;

std::string describeId(const configTable::RowId& id) {
    if (const double* n = std::get_if<double>(&id)) {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, *n);
        return std::string(buffer, result.ptr);
    }
    return "\"" + std::get<std::string>(id) + "\"";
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
    : std::runtime_error(fileName + (line ? ":" + std::to_string(line) : std::string()) + ": " + message),
      fileName_(std::move(fileName)), line_(line) {}

const ConfigField& ConfigRow::field(ColumnIndex column) const {
    return column < fieldCount_ ? fields_[column] : kAbsent;
}

std::optional<double> ConfigRow::number(ColumnIndex column) const {
    const double* n = std::get_if<double>(&field(column));
    return n ? std::optional<double>(*n) : std::nullopt;
}

const std::string* ConfigRow::text(ColumnIndex column) const {
    return std::get_if<std::string>(&field(column));
}

const NumberList* ConfigRow::numbers(ColumnIndex column) const {
    return std::get_if<NumberList>(&field(column));
}

const TextList* ConfigRow::texts(ColumnIndex column) const {
    return std::get_if<TextList>(&field(column));
}

const NumberListList* ConfigRow::numberLists(ColumnIndex column) const {
    return std::get_if<NumberListList>(&field(column));
}

std::optional<NamedElements<double>> ConfigRow::namedNumbers(ColumnIndex column) const {
    const NumberList* list = numbers(column);
    if (!list || schema_->columns[column].elementNames.empty()) {
        return std::nullopt;
    }
    return NamedElements<double>(schema_->columns[column].elementNames, *list);
}

std::optional<NamedElements<std::string>> ConfigRow::namedTexts(ColumnIndex column) const {
    const TextList* list = texts(column);
    if (!list || schema_->columns[column].elementNames.empty()) {
        return std::nullopt;
    }
    return NamedElements<std::string>(schema_->columns[column].elementNames, *list);
}

std::vector<NamedElements<double>> ConfigRow::namedNumberLists(ColumnIndex column) const {
    std::vector<NamedElements<double>> out;
    const NumberListList* lists = numberLists(column);
    if (!lists || schema_->columns[column].elementNames.empty()) {
        return out;
    }
    out.reserve(lists->size());
    for (const NumberList& inner : *lists) {
        out.emplace_back(schema_->columns[column].elementNames, inner);
    }
    return out;
}

configTable::configTable(std::string fileName, ConfigSchema schema)
    : fileName_(std::move(fileName)), schema_(std::make_shared<const ConfigSchema>(std::move(schema))),
      idColumn_(schema_->find("id")) {
    if (idColumn_ && isListType(schema_->columns[*idColumn_].type)) {
        throw ConfigLoadError(fileName_, 0, "the id column is a list column; ids must be numbers or texts");
    }
}

std::optional<ConfigRow> configTable::find(double id) const {
    auto it = numberIds_.find(id == 0.0 ? 0.0 : id);
    return it == numberIds_.end() ? std::nullopt : std::optional<ConfigRow>(rowAt(it->second));
}

std::optional<ConfigRow> configTable::find(std::string_view id) const {
    auto it = textIds_.find(std::string(id));
    return it == textIds_.end() ? std::nullopt : std::optional<ConfigRow>(rowAt(it->second));
}

configTable::RowRange configTable::rowsWithId() const {
    return RowRange(*this, withId_);
}

configTable::RowRange configTable::rowsWithoutId() const {
    return RowRange(*this, withoutId_);
}

ColumnIndex configTable::requireColumn(std::string_view name, FieldKind kind) const {
    std::optional<ColumnIndex> index = column(name);
    if (!index) {
        throw ConfigLoadError(fileName_, 0, "no column \"" + std::string(name) + "\"");
    }
    if (fieldKindOf(schema_->columns[*index].type) != kind) {
        throw ConfigLoadError(fileName_, 0, "column \"" + std::string(name) + "\" has an unexpected type");
    }
    return *index;
}

void configTable::addRow(std::vector<ConfigField>& fields, std::size_t line) {
    constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
    if (fields_.size() + fields.size() > kLimit || rows_.size() >= kLimit || line > kLimit) {
        throw ConfigLoadError(fileName_, line, "the table is too large");
    }
    auto rowIndex = static_cast<std::uint32_t>(rows_.size());
    std::optional<RowId> id;
    if (idColumn_ && *idColumn_ < fields.size()) {
        if (const double* n = std::get_if<double>(&fields[*idColumn_])) {
            id = *n == 0.0 ? 0.0 : *n;
        } else if (const std::string* s = std::get_if<std::string>(&fields[*idColumn_])) {
            id = *s;
        }
    }
    if (id) {
        bool fresh = std::holds_alternative<double>(*id)
                         ? numberIds_.emplace(std::get<double>(*id), rowIndex).second
                         : textIds_.emplace(std::get<std::string>(*id), rowIndex).second;
        if (!fresh) {
            std::optional<ConfigRow> first = std::holds_alternative<double>(*id)
                                                 ? find(std::get<double>(*id))
                                                 : find(std::get<std::string>(*id));
            throw ConfigLoadError(fileName_, line,
                                  "duplicate id " + describeId(*id) + " (first on line " +
                                      std::to_string(first->line()) + ")");
        }
        withId_.push_back(rowIndex);
    } else {
        withoutId_.push_back(rowIndex);
    }
    rows_.push_back({static_cast<std::uint32_t>(fields_.size()), static_cast<std::uint32_t>(fields.size()),
                     static_cast<std::uint32_t>(line)});
    for (ConfigField& f : fields) {
        fields_.push_back(std::move(f));
    }
    fields.clear();
}

ConfigRow configTable::rowAt(std::size_t index) const {
    const RowRecord& r = rows_[index];
    return ConfigRow(*schema_, fields_.data() + r.firstField, r.fieldCount, r.line);
}
