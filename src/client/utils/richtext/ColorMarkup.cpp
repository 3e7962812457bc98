/*
 * Splits colour markup into runs in one pass from "#" to "#", and escapes foreign text so that it
 * cannot add runs of its own. shownMarkupRuns builds on parseColorMarkup, which leaves out
 * whatever is not a complete run.
 */
#include "client/utils/richtext/ColorMarkup.h"

namespace {

constexpr std::size_t kCodeDigits = 8;
constexpr std::string_view kEscapedHash = "＃";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<ColorCode> parseColorCode(std::string_view digits) {
    if (digits.size() != kCodeDigits) {
        return std::nullopt;
    }
    unsigned char bytes[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const int high = hexDigit(digits[2 * i]);
        const int low = hexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    // The first byte is the alpha: "80FF0000" gives 128, 255, 0, 0, which is red at opacity 128.
    return ColorCode{{bytes[1], bytes[2], bytes[3]}, static_cast<double>(bytes[0])};
}

std::vector<MarkupRun> parseColorMarkup(std::string_view markup) {
    std::vector<MarkupRun> runs;
    std::size_t hash = markup.find('#');
    while (hash != std::string_view::npos) {
        const std::size_t next = markup.find('#', hash + 1);
        const std::string_view piece = markup.substr(
            hash + 1, next == std::string_view::npos ? std::string_view::npos : next - hash - 1);
        // Longer than the code, not equal, so a code without text makes no run. In
        // "ab#FFFFFF00Hi#x#FF00FF00" the one run is "Hi" in yellow: "ab" precedes the first "#",
        // "x" is too short and the last code has no text.
        if (piece.size() > kCodeDigits) {
            if (auto code = parseColorCode(piece.substr(0, kCodeDigits))) {
                runs.push_back({*code, std::string(piece.substr(kCodeDigits))});
            }
        }
        hash = next;
    }
    return runs;
}

std::vector<MarkupRun> shownMarkupRuns(std::string_view markup) {
    std::vector<MarkupRun> runs = parseColorMarkup(markup);
    if (runs.empty()) {
        runs.push_back({ColorCode{}, std::string(markup)});
    }
    return runs;
}

std::string escapeColorMarkup(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Going byte by byte is enough, because in UTF-8 the byte of "#" does not occur inside a
    // longer character.
    for (char c : text) {
        if (c == '#') {
            escaped += kEscapedHash;
        } else {
            escaped += c;
        }
    }
    return escaped;
}
