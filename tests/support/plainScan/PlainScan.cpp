/*
 * Looks for the words in turn; an empty word matches any text, an empty list none.
 */
#include "support/plainScan/PlainScan.h"

bool containsAnyWordPlain(std::span<const std::string> words, std::string_view text) {
    for (const std::string& word : words) {
        if (text.find(word) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}
