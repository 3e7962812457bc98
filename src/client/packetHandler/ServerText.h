#pragma once

// Texts from the server are kept only as UTF-8: the stores write them as JSON, and a byte that
// starts no UTF-8 sequence would make the write fail.

#include <string>
#include <string_view>

// The text, each byte that starts no UTF-8 sequence replaced by U+FFFD; a replacement is
// logged with what the text is (e.g. "loginResponse.username").
std::string serverText(std::string_view text, std::string_view what);
