#pragma once

// Parsers log every problem they find; at fuzzing speed that is only noise.

#include "platform/host/core/Log.h"

#include <string_view>

namespace fuzz {

inline void quietLog() {
    static const bool quiet = [] {
        host::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
}

} // namespace fuzz
