#pragma once

#include "common/base/Value.h"

// Maps each name of the list `names` to its position, 1 to n; a name listed twice keeps its
// last position. Throws ValueError when `names` is not a table.
Value CreateEnumTable(const Value& names);
