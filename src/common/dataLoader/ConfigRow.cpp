/*
 * Reads typed fields out of the shared Storage; a row is only a pointer to it and a row index, so
 * copying one is cheap. The typed reads go through field(), which turns a column past the row's
 * end into the shared absent field, and then check the kind before touching the payload. Lists
 * come back as spans over the table's pools, so a span taken while fields are still being added
 * can dangle when a pool grows.
 */
#include "common/dataLoader/ConfigRow.h"

#include "common/dataLoader/ConfigStorage.h"

using configDetail::absentField;
using configDetail::Field;
using configDetail::Slice;
using configDetail::textOf;

// There is no range check: i must be below size(). With lists_ at offset 4, i = 1 reads
// storage_->lists[5], whose slice then selects the numbers.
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

// Passing the row's own field count makes a short row skip a later column of the same name that it
// does not reach.
std::optional<ColumnIndex> ConfigRow::column(std::string_view name) const {
    return storage_->schema.find(name, fieldCount());
}

// A row's fields lie side by side from firstField. Without the bound, a short row would read the
// first fields of the row after it.
const Field& ConfigRow::field(ColumnIndex column) const {
    const configDetail::RowRecord& row = storage_->rows[index_];
    return column < row.fieldCount ? storage_->fields[row.firstField + column] : absentField();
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
    // Reached only if the kind holds a value outside the enum.
    return std::nullopt;
}

std::optional<double> ConfigRow::number(ColumnIndex column) const {
    const Field& f = field(column);
    // number and slice share a union, so the kind must be known before either is read.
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
    // The list test comes first: a list that is present proves the column is within the row, and
    // so within schema.columns.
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
    // Both bounds are tested here because neither operator[] below checks its index.
    if (!lists || innerList >= lists->size() || storage_->schema.columns[column].elementNames.empty()) {
        return std::nullopt;
    }
    // The inner span points into the table's number pool, not into the local view, so it stays
    // good after the return.
    return NamedElements<double>(storage_->schema.columns[column].elementNames, (*lists)[innerList]);
}
