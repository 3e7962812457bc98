#include "client/startup/ErrorHandler.h"

#include "client/utils/Console.h"
#include "platform/host/core/Log.h"

#include <string>

namespace {
const std::string kRule(40, '-');
}

void G_TRACKBACK(std::string_view message) {
    const std::string line = "ERROR: " + std::string(message) + "\n";
    host::logLine(kRule);
    host::logLine(line.substr(0, line.size() - 1));
    host::logLine(kRule);
    // The writer adds no line breaks: the rules carry their own.
    LogToFile({kRule, "\n", line, kRule, "\n"});
}
