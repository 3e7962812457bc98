#pragma once

// The forbidden-word checks of player names and chat (client and server). Role creation and
// the chat input refuse a failing text with tip 1030; incoming chat lines that fail are dropped.

#include <string_view>

// True when some word of the forbidden-word list occurs in the text (raw bytes).
bool ch_isBanText(std::string_view text);
// True when some reserved name token or some forbidden word occurs in the name.
bool ch_isBanName(std::string_view name);
