#pragma once

// Conversion of texts between "GBK" (the configuration tables) and "UTF-8" (everything shown).

#include <optional>
#include <string>
#include <string_view>

namespace host {

// `from` and `to` are each "GBK" or "UTF-8". Nothing for another encoding name, and for a
// text that is not valid in `from` or has no form in `to`: never a partly converted text.
std::optional<std::string> iconv(std::string_view text, std::string_view from, std::string_view to);

} // namespace host
