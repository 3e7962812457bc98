/*
 * Builds tagged lines and hands them to the host's log; LogToFile goes past the tagging and
 * appends raw bytes to a file.
 */
#include "client/utils/Console.h"

#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

#include <cctype>
#include <string>

namespace {

std::string tagged(std::string_view tag, std::string_view message) {
    std::string line = "[";
    for (char c : tag) {
        // std::toupper is undefined for negative values, which a plain char can hold, hence the
        // step through unsigned char.
        line += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    line += "] ";
    line += message;
    return line;
}

} // namespace

void echoLog(std::string_view tag, std::string_view message) {
    host::logLine(tagged(tag, message));
}

void echoError(std::string_view message) {
    echoLog("ERR", message);
}

void echoErrorOnce(std::string_view message) {
    // Tags the line itself, since echoLog would send it to logLine and repeat it.
    host::logOnce(tagged("ERR", message));
}

void echoInfo(std::string_view message) {
    echoLog("INFO", message);
}

void LogToFile(std::initializer_list<std::string_view> parts) {
    std::string bytes;
    for (std::string_view part : parts) {
        bytes += part;
    }
    // appendFile names the file and the reason on failure.
    host::fileUtils().appendFile("error.txt", bytes);
}
