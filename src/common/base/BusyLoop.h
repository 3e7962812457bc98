#pragma once

#include "common/base/Value.h"

// A callable that does nothing, whatever the count; kept for tooling that expects it.
Value _busyloop(double count = 1000);
