#pragma once

// Secrets are overwritten before their memory goes back, so a later dump holds no copy.

#include <string>

namespace bridge {

void wipe(std::string& secret);

} // namespace bridge
