#pragma once

// Console lines and the error log. Callers format their messages themselves.

#include <initializer_list>
#include <string_view>

// "[TAG] message", the tag in upper case.
void echoLog(std::string_view tag, std::string_view message);
void echoError(std::string_view message);
// The same line once per run (host::logOnce): for what is reported each time it is looked up.
void echoErrorOnce(std::string_view message);
void echoInfo(std::string_view message);

// Appends the parts, unchanged and without a separator, to "error.txt" in the writable
// folder. A file that cannot be written gives a console line with the reason.
void LogToFile(std::initializer_list<std::string_view> parts);
