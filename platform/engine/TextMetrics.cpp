#include "platform/engine/TextMetrics.h"

#include <algorithm>

namespace engine {
namespace {

const TextMeasurer*& installed() {
    static const TextMeasurer* m = nullptr;
    return m;
}

constexpr char32_t kReplacement = 0xFFFD;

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
        const Utf8Sequence seq = utf8Decode(utf8);
        const double advance = seq.codePoint < 0x80 ? fontSize / 2 : fontSize;
        if (wrapWidth > 0 && !lineEmpty && line + advance > wrapWidth) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += advance;
        lineEmpty = false;
        utf8.remove_prefix(seq.length);
    }
    widest = std::max(widest, line);
    return {widest, lines * fontSize};
}

Utf8Sequence utf8Decode(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t length = 1;
    char32_t value = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        value = lead & 0x07;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0x80) {
        return {kReplacement, 1};
    }
    if (length > s.size()) {
        return {kReplacement, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[i]);
        if ((next & 0xC0) != 0x80) {
            return {kReplacement, 1};
        }
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length};
}

std::size_t utf8SequenceLength(std::string_view s) {
    return utf8Decode(s).length;
}

const TextMeasurer& textMeasurer() {
    static const FixedTextMetrics headless;
    return installed() != nullptr ? *installed() : headless;
}

void setTextMeasurer(const TextMeasurer* measurer) {
    installed() = measurer;
}

} // namespace engine
