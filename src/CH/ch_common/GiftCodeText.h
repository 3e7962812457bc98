#pragma once

// The explanation on the gift-code page, by distribution channel (g_appChannel).

#include <string>

// Lines separated by line breaks; the page shows the text when it is not empty.
std::string ch_getGiftInterfaceInfo();
