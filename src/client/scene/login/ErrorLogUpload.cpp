/*
 * Sends the saved error log to the web service and removes from the file only what the server
 * confirmed. uploadErrorLog hands path and text to the reply callback, and dropSent then compares
 * that text with the file as it is by then.
 */
#include "client/scene/login/ErrorLogUpload.h"

#include "client/scene/login/StoredAccount.h"
#include "client/scene/login/WebService.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

#include <filesystem>

namespace {

constexpr const char* kLogFile = "error.txt";

void dropSent(const std::string& path, const std::string& sent) {
    const std::optional<std::string> now = host::readFile(path);
    if (!now) {
        return;
    }
    // The sent text must still be the start of the file. With "AB" sent, "ABC" is cut to "C"; a
    // shorter or different file is kept.
    if (now->compare(0, sent.size(), sent) != 0) {
        host::logLine("error log: " + path + " changed while it was sent, kept");
        return;
    }
    if (now->size() == sent.size()) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return;
    }
    if (const std::string failed = host::writeFileAtomically(path, now->substr(sent.size()));
        !failed.empty()) {
        host::logLine("error log: " + path + ": " + failed);
    }
}

} // namespace

void uploadErrorLog() {
    const std::string path = host::fileUtils().writablePathFor(kLogFile);
    if (!std::filesystem::exists(path)) {
        return;
    }
    const std::optional<std::string> text = host::readFile(path);
    if (!text) {
        host::logLine("error log: " + path + " cannot be read");
        return;
    }
    if (text->empty()) {
        return;
    }
    WebService* service = webService();
    if (service == nullptr) {
        host::logLine("error log: no web service, the log stays");
        return;
    }
    const std::string form = "content=" + formEscape(*text) + "&name=" + formEscape(storedAccount().name);
    // The callback owns its copy of the text, as the reply may come after this function returns.
    // An absent reply does not equal "ok".
    service->post("/errorLog", form, [path, sent = *text](std::optional<std::string> reply) {
        if (reply == "ok") {
            dropSent(path, sent);
        }
    });
}
