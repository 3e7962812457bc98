#pragma once

// The error hook: the client installs one function (its error handler) and the host hands it
// the message of every error it catches. The host catches at one place, runCatchingErrors,
// which the run loop puts around each frame's callbacks, so an exception escaping a callback
// ends that callback, not the program.

#include <functional>
#include <string_view>

namespace host {

using ErrorHandler = std::function<void(std::string_view message)>;

// True when installed; an empty function takes the handler away and gives false.
bool setErrorHandler(ErrorHandler handler);
// Hands the message to the handler; with none installed, or when the handler itself throws,
// the message goes to the log.
void reportError(std::string_view message);
// Runs `work`; an exception escaping it is reported. False when one escaped.
bool runCatchingErrors(const std::function<void()>& work);

} // namespace host
