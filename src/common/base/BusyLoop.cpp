/*
 * Returns a callable that ignores its arguments and does no work.
 */
#include "common/base/BusyLoop.h"

#include <vector>

Value _busyloop(double /*count*/) {
    return Value::function([](const std::vector<Value>&) { return Value(); });
}
