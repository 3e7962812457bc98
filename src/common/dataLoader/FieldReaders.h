#pragma once

// Readers of one field of a configuration table, one per column type. The game server reads
// the same files with the same rules, so the odd cases below are part of the format: a list
// element is a bare run of digits ("-3|4" gives 3, 4), and the first run before a bar is
// counted again when the field starts with a bar ("|3|4" gives 3, 3, 4).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using NumberList = std::vector<double>;
using TextList = std::vector<std::string>;
using NumberListList = std::vector<NumberList>;

// "int" and "bool": a decimal number (sign, fraction, exponent), independent of the locale;
// absent when the field is empty or not a number.
std::optional<double> readInt(std::string_view field);
// "string": the bytes unchanged.
std::string readString(std::string_view field);
// "vector<int>", "vector<string>" and "vector<vector<int>>".
NumberList readVInt(std::string_view field);
TextList readVString(std::string_view field);
NumberListList readVVInt(std::string_view field);
