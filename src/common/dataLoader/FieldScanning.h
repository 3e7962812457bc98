#pragma once

// The element scans behind the list readers, shared by the readers that return lists and by
// the table, which stores the elements in its own pools. Each scan calls `sink` per element.

#include "common/dataLoader/FieldReaders.h"

#include <optional>
#include <string_view>

namespace fieldScan {

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool isDigitOrBar(char c) {
    return isDigit(c) || c == '|';
}

// "vector<int>": with no digit run directly followed by "|", the whole field as one number
// (or nothing); else that first run, then every digit run directly after a "|". A run is read
// as a number field reads it, so a run too long for a number is no element.
template <class Sink>
void numbers(std::string_view field, Sink&& sink) {
    std::size_t i = 0;
    std::size_t firstStart = std::string_view::npos;
    std::size_t firstEnd = 0;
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
            firstStart = start;
            firstEnd = i;
            break;
        }
    }
    if (firstStart == std::string_view::npos) {
        if (std::optional<double> n = readInt(field)) {
            sink(*n);
        }
        return;
    }
    auto element = [&sink](std::string_view run) {
        if (std::optional<double> n = readInt(run)) {
            sink(*n);
        }
    };
    element(field.substr(firstStart, firstEnd - firstStart));
    for (i = 0; i < field.size();) {
        if (field[i] != '|' || i + 1 >= field.size() || !isDigit(field[i + 1])) {
            ++i;
            continue;
        }
        std::size_t start = ++i;
        while (i < field.size() && isDigit(field[i])) {
            ++i;
        }
        element(field.substr(start, i - start));
    }
}

// "vector<string>": the same with runs of characters other than "|".
template <class Sink>
void texts(std::string_view field, Sink&& sink) {
    std::size_t firstBar = field.find('|');
    std::size_t start = field.find_first_not_of('|');
    std::size_t end = start == std::string_view::npos ? start : field.find('|', start);
    if (firstBar == std::string_view::npos || end == std::string_view::npos) {
        sink(field); // no run is followed by a bar
        return;
    }
    sink(field.substr(start, end - start));
    for (std::size_t bar = firstBar; bar != std::string_view::npos;) {
        std::size_t next = field.find('|', bar + 1);
        std::size_t stop = next == std::string_view::npos ? field.size() : next;
        if (stop > bar + 1) {
            sink(field.substr(bar + 1, stop - bar - 1));
        }
        bar = next;
    }
}

// "vector<vector<int>>": with no "<digits and bars>" group directly followed by "%", the
// whole field as one list; else that first group, then every group directly after a "%".
// `sink` gets the text of each inner list.
template <class Sink>
void groups(std::string_view field, Sink&& sink) {
    std::size_t first = std::string_view::npos;
    std::size_t firstEnd = 0;
    for (std::size_t i = 0; i < field.size() && first == std::string_view::npos; ++i) {
        if (field[i] != '<') {
            continue;
        }
        std::size_t j = i + 1;
        while (j < field.size() && isDigitOrBar(field[j])) {
            ++j;
        }
        if (j > i + 1 && j + 1 < field.size() && field[j] == '>' && field[j + 1] == '%') {
            first = i + 1;
            firstEnd = j;
        }
    }
    if (first == std::string_view::npos) {
        sink(field);
        return;
    }
    sink(field.substr(first, firstEnd - first));
    for (std::size_t i = 0; i + 1 < field.size();) {
        if (field[i] != '%' || field[i + 1] != '<') {
            ++i;
            continue;
        }
        std::size_t j = i + 2;
        while (j < field.size() && isDigitOrBar(field[j])) {
            ++j;
        }
        if (j > i + 2 && j < field.size() && field[j] == '>') {
            sink(field.substr(i + 2, j - i - 2));
            i = j + 1; // a match resumes after its '>'
        } else {
            ++i;
        }
    }
}

} // namespace fieldScan
