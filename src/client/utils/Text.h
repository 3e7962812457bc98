#pragma once

// Texts of the configuration tables are GBK; everything shown is UTF-8.

#include <string>
#include <string_view>

// A text that does not convert is kept as it is, with a console line.
std::string toUTF8(std::string_view gbk);
std::string toGBK(std::string_view utf8);
