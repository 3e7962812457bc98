#pragma once

// Answers whether any of a fixed set of words occurs in a text, as plain byte substrings: no
// case folding, no normalisation, no pattern syntax. The words are compiled once into a
// deterministic automaton (Aho-Corasick with every transition resolved), so a check reads
// each byte of the text once, whatever the number of words.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class WordMatcher {
public:
    // Throws std::invalid_argument for an empty word, which would occur in every text.
    explicit WordMatcher(std::span<const std::string> words);

    bool containsAny(std::string_view text) const;

private:
    // A transition into a state where some word ends: the scan stops there.
    static constexpr std::uint32_t kMatch = UINT32_MAX;

    // Bytes that no word holds share class 0; the others have a class each.
    std::array<std::uint16_t, 256> byteClass_{};
    std::uint32_t classCount_ = 1;
    // Row of each state (state * classCount_) by byte class; entries are the next state's row
    // offset or kMatch.
    std::vector<std::uint32_t> next_;
};
