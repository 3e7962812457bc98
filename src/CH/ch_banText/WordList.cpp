/*
 * Cuts list text into words, one a line, and keeps the shipped list parsed for the whole run. An
 * empty line makes the first banWords call throw.
 */
#include "CH/ch_banText/WordList.h"

#include <cstddef>
#include <stdexcept>

std::vector<std::string> parseWordList(std::string_view data) {
    std::vector<std::string> words;
    std::size_t lineNumber = 0;
    while (!data.empty()) {
        ++lineNumber;
        const std::size_t end = data.find('\n');
        std::string_view line = data.substr(0, end);
        // A final line break leaves no data behind it, so "a\nb\n" and "a\nb" both give two words.
        data = end == std::string_view::npos ? std::string_view{} : data.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // Tested after the CR is dropped, so a line holding only CR LF also counts as empty.
        if (line.empty()) {
            throw std::invalid_argument("forbidden-word list: line " + std::to_string(lineNumber) +
                                        " is empty");
        }
        words.emplace_back(line);
    }
    return words;
}

const std::vector<std::string>& banWords() {
    static const std::vector<std::string> words = parseWordList(kBanWordsData);
    return words;
}
