#pragma once

// The line layout of a configuration text. The server cuts lines the same way, so text it
// does not see as a line is dropped here too; the warnings tell the designer why.

#include <string_view>
#include <vector>

// The lines of a text: each piece ending in CR LF, read from after its last CR, LF or "^".
// Warns, naming the file, when text follows the last CR LF or the line ends are LF only.
std::vector<std::string_view> cutConfigLines(std::string_view text, std::string_view fileName);

// The entries of a type or name line: the first is what follows the first "#" up to the next
// comma, then the text after each comma; empty entries are no column.
std::vector<std::string_view> headerEntries(std::string_view line);
