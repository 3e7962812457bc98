/*
 * Redirects the host log into a list of lines and hands the earlier sink back at the end, so
 * captures that overlap must end in reverse order.
 */
#include "support/LogCapture.h"

#include <algorithm>
#include <iterator>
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

// Matches by substring, with case counting, because the reports come in three wordings. A line
// stays whole and in log order, and a repeated report appears again.
std::vector<std::string> LogCapture::missingPictures() const {
    std::vector<std::string> missing;
    std::copy_if(lines_.begin(), lines_.end(), std::back_inserter(missing), [](const std::string& line) {
        return line.find("image not found") != std::string::npos ||
               line.find("sprite frame not found") != std::string::npos ||
               line.find("SpriteFrame is not found") != std::string::npos;
    });
    return missing;
}

} // namespace test
