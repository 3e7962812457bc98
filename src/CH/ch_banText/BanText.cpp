/*
 * Runs both forbidden-word checks on two separate automata, each built at its first use and then
 * kept. The name automaton also holds every word of the text one, so a name that fails the text
 * check fails the name check too.
 */
#include "CH/ch_banText/BanText.h"

#include "CH/ch_banText/WordList.h"
#include "CH/ch_banText/WordMatcher.h"

#include <string>
#include <vector>

namespace {

const WordMatcher& textMatcher() {
    static const WordMatcher matcher(banWords());
    return matcher;
}

// Tokens and words in one automaton: a name is refused when either occurs.
const WordMatcher& nameMatcher() {
    static const WordMatcher matcher = [] {
        std::vector<std::string> all(kReservedNameTokens.begin(), kReservedNameTokens.end());
        all.insert(all.end(), banWords().begin(), banWords().end());
        // The joined list can go out of scope here, because the matcher keeps only its own tables.
        return WordMatcher(all);
    }();
    return matcher;
}

} // namespace

bool ch_isBanText(std::string_view text) {
    return textMatcher().containsAny(text);
}

bool ch_isBanName(std::string_view name) {
    return nameMatcher().containsAny(name);
}
