#pragma once

// The coding of marked configuration files. A marked file is `kMarkedFileMarker` followed by
// `encodeStr` of the plain content.
//
// Coded form: the plain bytes XOR-ed with a key stream, then the CRC-32 of the plain bytes
// (4 bytes, least significant first). The key stream is the little-endian bytes of the
// outputs of `Random` seeded with the CRC-32 of the build's key (IC_MARKED_FILE_KEY). The
// coding only keeps the tables from being read or edited by accident; the check makes a
// damaged file, or one coded under another key, fail to decode instead of giving garbage.

#include <optional>
#include <string>
#include <string_view>

namespace host {

inline constexpr std::string_view kMarkedFileMarker = "DovranTechCo";
static_assert(kMarkedFileMarker.size() == 12);

std::string encodeStr(std::string_view plain);
// Nothing when the coded text is too short for its check or the check does not match.
std::optional<std::string> decodeStr(std::string_view coded);

} // namespace host
