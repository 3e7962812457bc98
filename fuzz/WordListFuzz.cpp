// Feeds arbitrary bytes to the forbidden-word list reader: words without line ends, or the
// documented std::invalid_argument for an empty line; the words then build the matcher,
// which checks the input itself (every word of it occurs there).

#include "CH/ch_banText/WordList.h"
#include "CH/ch_banText/WordMatcher.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    try {
        words = parseWordList(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    for (const std::string& word : words) {
        if (word.empty() || word.find('\n') != std::string::npos) {
            __builtin_trap();
        }
    }
    const WordMatcher matcher(words);
    if (!words.empty() && !matcher.containsAny(text)) {
        __builtin_trap();
    }
    return 0;
}
