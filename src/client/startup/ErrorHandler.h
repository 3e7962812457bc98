#pragma once

// The client's error handler (the scripts' `__G__TRACKBACK__`, a name C++ reserves): it prints
// the error between two rules of hyphens and appends the same text to "error.txt" in the
// writable folder, which the login scene uploads. The start-up installs it with the host's
// error hook, so every error the host catches comes here.

#include <string_view>

void G_TRACKBACK(std::string_view message);
