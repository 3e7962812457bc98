#pragma once

// Collects the log lines printed while it lives, so a test can check the messages. It starts
// a fresh run of the log: each once-only line (host::logOnce) shows again at its first
// occurrence.

#include "platform/host/core/Log.h"

#include <string>
#include <vector>

namespace test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    // The lines in which the engine or the client reports a picture or frame it could not find.
    std::vector<std::string> missingPictures() const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    host::LogSink previous_;
};

} // namespace test
