#include "common/dataLoader/FieldReaders.h"

#include <charconv>
#include <cmath>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isDigitOrBar(char c) {
    return isDigit(c) || c == '|';
}

// A run of decimal digits; exact for any length.
double digitRunValue(std::string_view run) {
    double value = 0;
    std::from_chars(run.data(), run.data() + run.size(), value);
    return value;
}

// Index of the first run of digits directly followed by '|', or npos.
std::size_t firstDigitRunBeforeBar(std::string_view field, std::size_t& runEnd) {
    std::size_t i = 0;
    while (i < field.size()) {
        if (!isDigit(field[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < field.size() && isDigit(field[i])) {
            ++i;
        }
        if (i < field.size() && field[i] == '|') {
            runEnd = i;
            return start;
        }
    }
    return std::string_view::npos;
}

// Every run of digits that directly follows a '|', scanning from the start.
void appendDigitRunsAfterBars(std::string_view field, NumberList& out) {
    std::size_t i = 0;
    while (i < field.size()) {
        if (field[i] != '|' || i + 1 >= field.size() || !isDigit(field[i + 1])) {
            ++i;
            continue;
        }
        std::size_t start = ++i;
        while (i < field.size() && isDigit(field[i])) {
            ++i;
        }
        out.push_back(digitRunValue(field.substr(start, i - start)));
    }
}

// The first "<digits and bars>" group directly followed by '%': its content, or npos.
std::size_t firstGroupBeforePercent(std::string_view field, std::size_t& contentEnd) {
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '<') {
            continue;
        }
        std::size_t j = i + 1;
        while (j < field.size() && isDigitOrBar(field[j])) {
            ++j;
        }
        if (j > i + 1 && j + 1 < field.size() && field[j] == '>' && field[j + 1] == '%') {
            contentEnd = j;
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Every "%<digits and bars>" group, scanning from the start; a match resumes after its '>'.
void appendGroupsAfterPercents(std::string_view field, NumberListList& out) {
    std::size_t i = 0;
    while (i + 1 < field.size()) {
        if (field[i] != '%' || field[i + 1] != '<') {
            ++i;
            continue;
        }
        std::size_t j = i + 2;
        while (j < field.size() && isDigitOrBar(field[j])) {
            ++j;
        }
        if (j > i + 2 && j < field.size() && field[j] == '>') {
            out.push_back(readVInt(field.substr(i + 2, j - i - 2)));
            i = j + 1;
        } else {
            ++i;
        }
    }
}

} // namespace

std::optional<double> readInt(std::string_view field) {
    const char* first = field.data();
    const char* last = first + field.size();
    const char* body = first;
    if (body != last && *body == '+') {
        first = ++body; // from_chars takes no plus sign
    } else if (body != last && *body == '-') {
        ++body;
    }
    // Only digits or a point may start the number: no "inf", "nan" or a second sign.
    if (body == last || !(isDigit(*body) || *body == '.')) {
        return std::nullopt;
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string readString(std::string_view field) {
    return std::string(field);
}

NumberList readVInt(std::string_view field) {
    NumberList out;
    std::size_t runEnd = 0;
    std::size_t start = firstDigitRunBeforeBar(field, runEnd);
    if (start == std::string_view::npos) {
        if (auto n = readInt(field)) {
            out.push_back(*n);
        }
        return out;
    }
    out.push_back(digitRunValue(field.substr(start, runEnd - start)));
    appendDigitRunsAfterBars(field, out);
    return out;
}

TextList readVString(std::string_view field) {
    TextList out;
    std::size_t firstBar = field.find('|');
    // The first run of non-bars that a bar follows: at the start, or right after the leading bars.
    std::size_t start = field.find_first_not_of('|');
    if (firstBar == std::string_view::npos || start == std::string_view::npos) {
        out.emplace_back(field);
        return out;
    }
    std::size_t end = field.find('|', start);
    if (end == std::string_view::npos) {
        // Only leading bars, then a last run with no bar after it: no run is followed by a bar.
        out.emplace_back(field);
        return out;
    }
    out.emplace_back(field.substr(start, end - start));
    for (std::size_t bar = firstBar; bar != std::string_view::npos;) {
        std::size_t next = field.find('|', bar + 1);
        std::size_t stop = next == std::string_view::npos ? field.size() : next;
        if (stop > bar + 1) {
            out.emplace_back(field.substr(bar + 1, stop - bar - 1));
        }
        bar = next;
    }
    return out;
}

NumberListList readVVInt(std::string_view field) {
    NumberListList out;
    std::size_t contentEnd = 0;
    std::size_t start = firstGroupBeforePercent(field, contentEnd);
    if (start == std::string_view::npos) {
        out.push_back(readVInt(field));
        return out;
    }
    out.push_back(readVInt(field.substr(start, contentEnd - start)));
    appendGroupsAfterPercents(field, out);
    return out;
}
