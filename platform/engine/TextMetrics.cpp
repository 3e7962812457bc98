#include "platform/engine/TextMetrics.h"

#include <algorithm>

namespace engine {
namespace {

const TextMeasurer*& installed() {
    static const TextMeasurer* m = nullptr;
    return m;
}

// Length in bytes of the UTF-8 sequence at the start of `s`, and whether it is ASCII.
std::size_t sequenceLength(std::string_view s, bool& narrow) {
    const auto lead = static_cast<unsigned char>(s[0]);
    narrow = lead < 0x80;
    std::size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = lead < 0xF0 ? 3 : 1;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    if (length > s.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

} // namespace

Size FixedTextMetrics::measure(std::string_view utf8, std::string_view, double fontSize,
                               double wrapWidth) const {
    double widest = 0;
    double line = 0;
    int lines = 1;
    bool lineEmpty = true;
    while (!utf8.empty()) {
        if (utf8.front() == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            lineEmpty = true;
            utf8.remove_prefix(1);
            continue;
        }
        bool narrow = false;
        const std::size_t length = sequenceLength(utf8, narrow);
        const double advance = narrow ? fontSize / 2 : fontSize;
        if (wrapWidth > 0 && !lineEmpty && line + advance > wrapWidth) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += advance;
        lineEmpty = false;
        utf8.remove_prefix(length);
    }
    widest = std::max(widest, line);
    return {widest, lines * fontSize};
}

std::size_t utf8SequenceLength(std::string_view s) {
    bool narrow = false;
    return sequenceLength(s, narrow);
}

const TextMeasurer& textMeasurer() {
    static const FixedTextMetrics headless;
    return installed() != nullptr ? *installed() : headless;
}

void setTextMeasurer(const TextMeasurer* measurer) {
    installed() = measurer;
}

} // namespace engine
