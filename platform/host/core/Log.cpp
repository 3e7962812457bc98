#include "platform/host/core/Log.h"

#include <cstdio>
#include <utility>

namespace host {
namespace {

LogSink& sink() {
    static LogSink s;
    return s;
}

} // namespace

void logLine(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink setLogSink(LogSink s) {
    return std::exchange(sink(), std::move(s));
}

} // namespace host
