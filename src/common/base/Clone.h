#pragma once

#include "common/base/Value.h"

// Deep copy of x. Each table is copied once per call, so parts that are shared or cyclic in x
// are shared or cyclic in the copy; keys are copied like values. Unless `plain`, every copy
// keeps its source's behaviour: the same fallback (an instance stays of its class) and the
// read-only flag, so a copy of a read-only row still reads through to the row it was copied
// from and refuses writes. With `plain` every copy is a bare table; copy a row's "___raw" that
// way to get a writable record. Values that are not tables are returned as they are.
Value clone(const Value& x, bool plain = false);
