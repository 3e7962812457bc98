/*
 * Sends lines to the installed sink or, without one, to standard error. logOnce checks a
 * mutex-guarded set of earlier lines and passes only new ones on to logLine.
 */
#include "platform/host/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace host {
namespace {

LogSink& sink() {
    static LogSink s;
    return s;
}

struct LoggedOnce {
    std::mutex mutex;
    std::set<std::string, std::less<>> lines;
};

LoggedOnce& loggedOnce() {
    static LoggedOnce logged;
    return logged;
}

} // namespace

void logLine(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    // The view need not end in a zero byte, so its length is given as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void logOnce(std::string_view line) {
    bool first = false;
    {
        const std::lock_guard lock(loggedOnce().mutex);
        first = loggedOnce().lines.emplace(line).second;
    }
    // The lock is already released, so a sink may itself call logOnce without deadlock.
    if (first) {
        logLine(line);
    }
}

void forgetLoggedOnce() {
    const std::lock_guard lock(loggedOnce().mutex);
    loggedOnce().lines.clear();
}

LogSink setLogSink(LogSink s) {
    return std::exchange(sink(), std::move(s));
}

} // namespace host
