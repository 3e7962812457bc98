#pragma once

// The forbidden-word list and the reserved name tokens.
//
// The list is data: res/CH/banWords.txt, UTF-8, one word per line (LF or CR LF line ends),
// compiled into the library (embed_text), so client and server carry the same list
// without reading a file at start-up. Words are taken byte for byte: nothing is
// trimmed, and an empty line is an error rather than a word that would ban every text.

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Splits list data into its words. Throws std::invalid_argument naming the line of an empty
// word.
std::vector<std::string> parseWordList(std::string_view data);

// The shipped list in its order (repeats included), parsed once.
const std::vector<std::string>& banWords();

// Names may not hold these: the system, the four letter cases of GM, customer service,
// technical staff, administrator, and the lenticular brackets.
inline constexpr std::array<std::string_view, 10> kReservedNameTokens = {
    "系统", "GM", "客服", "技术", "管理员", "gm", "Gm", "gM", "【", "】"};

// The text of res/CH/banWords.txt.
extern const std::string_view kBanWordsData;
