#include "support/LogCapture.h"

#include <algorithm>
#include <utility>

namespace test {

LogCapture::LogCapture() {
    host::forgetLoggedOnce();
    previous_ = host::setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    host::setLogSink(std::move(previous_));
}

bool LogCapture::contains(const std::string& fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

} // namespace test
