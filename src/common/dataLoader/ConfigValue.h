#pragma once

// The dynamic view of a configuration table: rows as `Value` records keyed by column name,
// and the read-only guard whose `___raw` field is the plain row.

#include "common/base/Value.h"
#include "common/dataLoader/ConfigTable.h"

#include <string_view>

// A plain row record: each field under its column's name, a named list column as a record of
// its element names (elements beyond the names stay at their positions).
Value rowValue(const ConfigRow& row);

// The table as a record: each row with id under its id, `size`, and the rows without id as a
// list under kNoIdRowsKey (present only when there are such rows). The rows are plain.
Value configValue(const configTable& table);

// A new read-only guard over a record: reads go through to it, `___raw` is the record
// itself, and a write to any other field prints "............." and raises ValueError.
Value readonly_table(const Value& record);

// Replaces every row of a table record by its read-only guard (`size` stays as it is; the
// rows without id are guarded inside their list). The record itself stays writable.
void readOnlyConfig(const Value& config);
