#pragma once

// The lines battle cards speak in the prologue battle when their skill gauge fills.

#include <optional>
#include <string_view>

// The card's line (possibly empty); nothing for a card without an entry.
std::optional<std::string_view> ch_getPrologContent(int battleCardId);
