#include "platform/engine/TextMetrics.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

const TextMeasurer*& installed() {
    static const TextMeasurer* m = nullptr;
    return m;
}

constexpr char32_t kReplacement = 0xFFFD;

// Scripts written without spaces between words: a line may break next to any of their
// characters (CJK from the radicals on, and the full-width forms).
bool breaksAround(char32_t c) {
    return c >= 0x2E80 && c != kReplacement;
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

// Closing marks stay with the text before them: no line begins with one.
bool closesText(char32_t c) {
    constexpr std::u32string_view kClosing = U"。，、．！？；：）」』】》〉…”’,.!?;:)]}";
    return kClosing.find(c) != std::u32string_view::npos;
}

// The end of the last word of line[0, fits), or 0 when the first word passes it.
std::size_t lastWordEnd(std::string_view line, std::size_t fits) {
    std::size_t end = 0;
    char32_t previous = 0;
    for (std::size_t at = 0; at < fits;) {
        const Utf8Sequence seq = utf8Decode(line.substr(at));
        if (at > 0 && (isSpace(seq.codePoint) || breaksAround(seq.codePoint) || breaksAround(previous)) &&
            !isSpace(previous) && !closesText(seq.codePoint)) {
            end = at;
        }
        previous = seq.codePoint;
        at += seq.length;
    }
    // The piece that fits ends a word when a space or a break follows it.
    if (fits < line.size()) {
        const char32_t next = utf8Decode(line.substr(fits)).codePoint;
        if ((isSpace(next) || breaksAround(next) || breaksAround(previous)) && !isSpace(previous) &&
            !closesText(next)) {
            end = fits;
        }
    }
    return end;
}

std::size_t skipSpaces(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && isSpace(static_cast<unsigned char>(line[at]))) {
        ++at;
    }
    return at;
}

} // namespace

std::vector<std::string_view> wrapLines(std::string_view utf8, double wrapWidth,
                                        const std::function<double(std::string_view)>& width) {
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t newline = utf8.find('\n');
        std::string_view line = utf8.substr(0, newline);
        bool wrapped = false;
        while (wrapWidth > 0 && !line.empty() && width(line) > wrapWidth) {
            wrapped = true;
            // The longest prefix of whole code points that fits, at least one.
            std::size_t fits = utf8SequenceLength(line);
            for (std::size_t at = fits; at < line.size();) {
                const std::size_t next = at + utf8SequenceLength(line.substr(at));
                if (width(line.substr(0, next)) > wrapWidth) {
                    break;
                }
                fits = at = next;
            }
            const std::size_t end = lastWordEnd(line, fits);
            const std::size_t cut = end > 0 ? end : fits;
            out.push_back(line.substr(0, cut));
            line.remove_prefix(cut);
            line.remove_prefix(skipSpaces(line));
        }
        // A wrap that took the whole rest leaves no empty line behind.
        if (!wrapped || !line.empty()) {
            out.push_back(line);
        }
        if (newline == std::string_view::npos) {
            break;
        }
        utf8.remove_prefix(newline + 1);
    }
    return out;
}

Size FixedTextMetrics::measure(std::string_view utf8, std::string_view, double fontSize,
                               double wrapWidth) const {
    const auto width = [fontSize](std::string_view piece) {
        double sum = 0;
        while (!piece.empty()) {
            const Utf8Sequence seq = utf8Decode(piece);
            sum += seq.codePoint < 0x80 ? fontSize / 2 : fontSize;
            piece.remove_prefix(seq.length);
        }
        return sum;
    };
    const std::vector<std::string_view> lines = wrapLines(utf8, wrapWidth, width);
    double widest = 0;
    for (std::string_view line : lines) {
        widest = std::max(widest, width(line));
    }
    return {widest, static_cast<double>(lines.size()) * fontSize};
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
