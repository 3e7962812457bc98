/*
 * Returns valid UTF-8 text unchanged; otherwise logs which text was bad and returns a copy with
 * the bytes replaced.
 */
#include "client/packetHandler/ServerText.h"

#include "common/json/Utf8.h"
#include "platform/host/core/Log.h"

std::string serverText(std::string_view text, std::string_view what) {
    if (isValidUtf8(text)) {
        return std::string(text);
    }
    host::logLine("server text: " + std::string(what) + " is not UTF-8; its bad bytes are replaced");
    return replaceInvalidUtf8(text);
}
