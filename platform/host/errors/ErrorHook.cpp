/*
 * Passes the text of an exception that escapes the work to one process-wide handler, or to the log
 * when that handler is missing or throws itself, so the caller sees only a false return.
 */
#include "platform/host/errors/ErrorHook.h"

#include "platform/host/core/Log.h"

#include <exception>
#include <string>

namespace host {
namespace {

ErrorHandler& installed() {
    static ErrorHandler handler;
    return handler;
}

} // namespace

bool setErrorHandler(ErrorHandler handler) {
    installed() = std::move(handler);
    return static_cast<bool>(installed());
}

void reportError(std::string_view message) {
    // A copy, so a handler that installs another one while it runs does not destroy the function
    // being executed.
    const ErrorHandler handler = installed();
    if (!handler) {
        logLine("error: " + std::string(message));
        return;
    }
    try {
        handler(message);
    } catch (const std::exception& e) {
        logLine("error: " + std::string(message) + " (the error handler failed: " + e.what() + ")");
    } catch (...) {
        logLine("error: " + std::string(message) + " (the error handler failed)");
    }
}

bool runCatchingErrors(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        reportError(e.what());
    } catch (...) {
        reportError("unknown error");
    }
    return false;
}

} // namespace host
