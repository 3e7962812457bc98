#pragma once

// What the shopkeeper of the mystery and soul stores says.

#include <optional>
#include <string>
#include <vector>

// The six lines (the greeting first) for kStoreActionMystery and kStoreActionSoul; nothing
// for any other store kind, whose page then hides the speech bubble.
std::optional<std::vector<std::string>> ch_storeTalk(int storeKind);
