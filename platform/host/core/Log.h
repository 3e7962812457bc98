#pragma once

// The log of the process. Lines go to standard error unless a sink is installed (tests
// install one to read what was printed).

#include <functional>
#include <string_view>

namespace host {

using LogSink = std::function<void(std::string_view line)>;

void logLine(std::string_view line);
// Installs a sink and returns the previous one; an empty sink restores standard error.
LogSink setLogSink(LogSink sink);

} // namespace host
