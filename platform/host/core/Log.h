#pragma once

// The log of the process. Lines go to standard error unless a sink is installed (tests
// install one to read what was printed).

#include <functional>
#include <string_view>

namespace host {

using LogSink = std::function<void(std::string_view line)>;

void logLine(std::string_view line);
// Logs a line the first time it is given in this run and drops its later copies: for what a
// lookup reports each time it is asked (a missing image is asked for by every frame that
// draws it).
void logOnce(std::string_view line);
// Forgets the lines logOnce has given, so each is logged again at its next occurrence (a test
// that reads the log starts from a fresh run).
void forgetLoggedOnce();
// Installs a sink and returns the previous one; an empty sink restores standard error.
LogSink setLogSink(LogSink sink);

} // namespace host
