#pragma once

// Conversion of texts between "GBK" (the configuration tables) and "UTF-8" (everything shown).
// GBK is the one of Python's "gbk" codec, which the table tools check texts against: the
// byte 0x80 is no character and the euro sign U+20AC has no GBK form (code page 936 and
// glibc's GBK map them to each other).

#include <optional>
#include <string>
#include <string_view>

namespace host {

// `from` and `to` are each "GBK" or "UTF-8". Nothing for another encoding name, and for a
// text that is not valid in `from` or has no form in `to`: never a partly converted text.
std::optional<std::string> iconv(std::string_view text, std::string_view from, std::string_view to);

} // namespace host
